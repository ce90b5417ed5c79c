#pragma once

#include <QStandardPaths>
#include <QString>

namespace tovo {

// Where the history lives unless told otherwise:
// $XDG_DATA_HOME/tovotimer/history.sqlite3, whatever the program is called.
inline QString defaultHistoryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/tovotimer/history.sqlite3");
}

}  // namespace tovo
