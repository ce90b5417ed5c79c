#include "commandline/commandline.h"
#include "commandline/scramblesheetcommand.h"
#include "shell/mainwindow.h"
#include "shell/qttranslations.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTimer>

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
    // The whole command line is checked before anything needs a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto error = tovo::commandLineError(arguments))
        return tovo::refuseCommandLine(*error);
    // Help, version and scramble sheets print without a window, so they
    // need no display.
    if (tovo::wantsTextOnly(argc, argv)) {
        QCoreApplication app(argc, argv);
        return tovo::runTextOnly();
    }
    if (tovo::wantsScrambleSheet(argc, argv))
        return tovo::runScrambleSheet(argc, argv);
    QApplication app(argc, argv);
    const tovo::CommandLine line = tovo::parseWindowCommandLine();
    QApplication::setStyle(new ImmediateHintStyle);
    tovo::installQtTranslations(QLocale::system());
    QCoreApplication::setApplicationName(QStringLiteral("拓沃魔方计时器"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tovotimer"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tovotimer.svg")));
    if (line.userSettings) {
        // Without the folder the settings stay in the working directory.
        const QString error = tovo::enterUserSettingsFolder();
        if (!error.isEmpty())
            QMessageBox::warning(nullptr, QCoreApplication::applicationName(), error);
    }
    tovo::MainWindow window;
    window.show();
    // For timing the start-up: quit once the window has been shown.
    if (qEnvironmentVariableIsSet("TOVOTIMER_QUIT_AFTER_SHOW"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
