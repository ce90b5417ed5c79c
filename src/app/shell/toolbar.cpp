/*
 * Builds an icon-only tool bar from a fixed table. An entry without a name becomes a separator;
 * every other entry becomes an action whose object name lets MainWindow find it with action(). The
 * icon, tooltip and status tip come from the same entry. Every button has a fixed size and never
 * takes the keyboard focus.
 */
#include "toolbar.h"
#include "widgets/objectnames.h"

#include <QAction>
#include <QIcon>
#include <QToolButton>

#include <array>

namespace tovo {

namespace {

struct Button {
    const char *name;  // nullptr for a groove
    // hint is the text used as the label, tooltip, status tip and accessible name.
    const char16_t *hint;
    // icon is the base name of an SVG file in the :/icons resource folder.
    const char16_t *icon;
};

// The table has 14 actions and 4 separators.
constexpr std::array<Button, 18> Buttons{{
    {objectNames::SessionReportAction, u"全部成绩", u"total"},
    {objectNames::RoundReportAction, u"本轮成绩", u"round"},
    {objectNames::ClearResultsAction, u"清除成绩", u"clear"},
    {nullptr, nullptr, nullptr},
    {objectNames::NewScrambleAction, u"重新打乱", u"scramble"},
    {objectNames::DnfAction, u"DNF", u"dnf"},
    {objectNames::PopAction, u"POP", u"pop"},
    {objectNames::PlusTwoAction, u"+2", u"plustwo"},
    {nullptr, nullptr, nullptr},
    {objectNames::DefaultWidthsAction, u"默认列表宽度", u"defaultwidth"},
    {objectNames::FitWidthsAction, u"自适应成绩列表宽度", u"fitwidth"},
    {nullptr, nullptr, nullptr},
    {objectNames::CopyReportAction, u"复制成绩", u"copy"},
    {objectNames::SaveResultsAction, u"保存成绩", u"save"},
    {objectNames::SaveHistoryAction, u"保存历史记录", u"saveall"},
    {objectNames::ImportResultsAction, u"导入历史成绩", u"open"},
    {nullptr, nullptr, nullptr},
    {objectNames::ExitAction, u"退出", u"exit"},
}};

constexpr int ButtonWidth = 30;
constexpr int BarHeight = 29;

}  // namespace

ToolBar::ToolBar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QLatin1String(objectNames::ToolBar));
    setAccessibleName(QStringLiteral("工具栏"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(20, 20));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFixedHeight(BarHeight);
    // Grooves: a dark line beside a light one, seven pixels in all.
    setStyleSheet(QStringLiteral("QToolBar { border: none; background: transparent; spacing: 0px; padding: 0px; }"
                                 "QToolBar::separator { width: 0px; margin: 4px 2px 4px 3px;"
                                 " border-left: 1px solid #a0a0a0; border-right: 1px solid #ffffff; }"));

    for (const Button &button : Buttons) {
        if (!button.name) {
            addSeparator();
            continue;
        }
        const QString hint = QString::fromUtf16(button.hint);
        // For example, the icon "clear" is loaded from ":/icons/clear.svg".
        auto *action = new QAction(QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromUtf16(button.icon))),
                                   hint, this);
        action->setObjectName(QLatin1String(button.name));
        action->setToolTip(hint);
        action->setStatusTip(hint);
        addAction(action);
        if (QWidget *widget = widgetForAction(action)) {
            // The button gets the same object name as its action, so either one can be found by
            // name.
            widget->setObjectName(action->objectName());
            // The buttons are 2 pixels shorter than the bar.
            widget->setFixedSize(ButtonWidth, BarHeight - 2);
            widget->setAccessibleName(hint);
            // The keyboard belongs to the timer: a button never keeps the focus.
            widget->setFocusPolicy(Qt::NoFocus);
        }
    }
}

QAction *ToolBar::action(const QString &name) const
{
    // Actions are children of the tool bar, so the search looks only at direct children. It
    // returns null when no action has that name.
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

}  // namespace tovo
