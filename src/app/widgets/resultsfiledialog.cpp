/*
 * Asks for a results file to write through the given dialog callbacks.
 */
#include "resultsfiledialog.h"

#include <resultsfile/resultsfile.h>

#include <QDir>
#include <QFileInfo>

namespace tovo {

QString resultsFileFilter()
{
    return QStringLiteral("文本文件 (*.txt)");
}

QString chooseResultsFileToWrite(const QString &caption, const SaveDialog &saveFileName, const Question &ask)
{
    const QString chosen = saveFileName(caption, resultsFileFilter());
    if (chosen.isEmpty())
        return {};
    const QString path = resultsFileName(chosen);
    // Asks only when completion changed the name onto a file that already exists. Any answer but
    // Yes cancels.
    if (path != chosen && QFileInfo::exists(path)
        && ask(caption, QStringLiteral("%1 已经存在。\n要替换它吗？").arg(QDir::toNativeSeparators(path)),
               QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return {};
    return path;
}

}  // namespace tovo
