#pragma once

#include <QString>

namespace tovo {

// The question on closing while automatic saving is off and the history
// lacks some of the session.
inline QString unsavedHistoryQuestion()
{
    return QStringLiteral("成绩尚未保存到历史记录，是否保存？");
}

// What the status bar says after 保存历史记录.
inline QString historySavedText(int attempts)
{
    return QStringLiteral("已保存到历史记录：本次共 %1 次成绩").arg(attempts);
}
inline QString historyUpToDateText(int attempts)
{
    return QStringLiteral("历史记录里已有本次全部 %1 次成绩").arg(attempts);
}
inline QString historySaveFailedText(const QString &error)
{
    return QStringLiteral("未能保存历史记录：%1").arg(error);
}
inline QString noHistoryText()
{
    return QStringLiteral("没有可用的历史记录");
}

}  // namespace tovo
