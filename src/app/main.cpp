#include "mainwindow.h"
#include "scramblesheetcommand.h"

#include <QApplication>
#include <QProxyStyle>

namespace {

// Hints appear at once: they name the tool bar's buttons.
class ImmediateHintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    // A scramble sheet is printed without a window or a display.
    if (tovo::WantsScrambleSheet(argc, argv))
        return tovo::RunScrambleSheet(argc, argv);
    QApplication app(argc, argv);
    QApplication::setStyle(new ImmediateHintStyle);
    QCoreApplication::setApplicationName(QStringLiteral("拓沃魔方计时器"));
    tovo::TFormMain1 window;
    window.show();
    return QApplication::exec();
}
