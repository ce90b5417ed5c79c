#pragma once

#include <QString>
#include <QStringList>

// The value after `name` on a measuring tool's command line, or `fallback`
// when the option is not given.
inline QString optionValue(const QStringList &args, const QString &name, const QString &fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}
