/*
 * Describes the command line to a QCommandLineParser and acts on it in two ways. wantsTextOnly
 * scans raw argv for help or version flags before any application object exists. runTextOnly then
 * parses with the same option set and prints the help, the version or the parse error.
 * parseWindowCommandLine reads a window run's arguments and keeps only whether the settings go in
 * the user's configuration folder, which enterUserSettingsFolder creates and makes the working
 * directory.
 */
#include "commandline.h"

#include <tovo/version.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace tovo {

namespace {

const QString UserSettingsOption = QStringLiteral("user-settings");

// Converts to the local 8-bit encoding and flushes, so the text is out of the buffer before
// returning.
void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "TovoTimer (拓沃魔方计时器): a keyboard stopwatch for speed-solving twisty puzzles."));
    // These add the help and version flags that wantsTextOnly matches in raw argv.
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        UserSettingsOption,
        QStringLiteral("Keep the settings file TovoTimer.ini in $XDG_CONFIG_HOME/tovotimer "
                       "(created when missing) instead of the working directory.")));
    // A scramble sheet: printed one scramble a line, with no window.
    parser.addOptions({
        QCommandLineOption(QStringLiteral("scramble"),
                           QStringLiteral("Print a scramble sheet for the event 222, 333, 444 or 555 "
                                          "instead of opening the window."),
                           QStringLiteral("event")),
        QCommandLineOption(QStringLiteral("count"),
                           QStringLiteral("How many scrambles the sheet holds (1 by default)."),
                           QStringLiteral("n"), QStringLiteral("1")),
        QCommandLineOption(QStringLiteral("random-state"),
                           QStringLiteral("Random-state scrambles for 222 and 333.")),
        QCommandLineOption(QStringLiteral("seed"),
                           QStringLiteral("The same seed prints the same sheet."), QStringLiteral("N")),
        QCommandLineOption(QStringLiteral("length"),
                           QStringLiteral("Moves of a random-move scramble, 15 to 90 (25 by default)."),
                           QStringLiteral("L"), QStringLiteral("25")),
    });
}

bool wantsTextOnly(int argc, const char *const *argv)
{
    // Only whole arguments match, so "--help=x" or a joined short flag such as "-hv" is not a
    // text-only request.
    static const char *const textOnly[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};
    for (int i = 1; i < argc; ++i) {
        // A bare "--" ends the options: for "prog -- -h" the result is false.
        if (std::strcmp(argv[i], "--") == 0)
            break;
        for (const char *option : textOnly)
            if (std::strcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

int runTextOnly()
{
    QCoreApplication::setApplicationName(QStringLiteral("tovotimer"));
    QCoreApplication::setApplicationVersion(QString::fromUtf16(ProgramVersion));
    QCommandLineParser parser;
    describeOptions(parser);
    // A parse error goes to standard error with exit code 2.
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, parser.errorText() + QStringLiteral("\n"));
        return 2;
    }
    // Version wins when both are given; otherwise the help is printed.
    if (parser.isSet(QStringLiteral("version"))) {
        print(stdout, QStringLiteral("tovotimer ") + QString::fromUtf16(ProgramVersion) +
                          QStringLiteral("\n"));
        return 0;
    }
    print(stdout, parser.helpText());
    return 0;
}

CommandLine parseWindowCommandLine()
{
    QCommandLineParser parser;
    describeOptions(parser);
    // process() itself handles help, version and unknown options, printing and ending the program
    // on them.
    parser.process(QCoreApplication::arguments());
    CommandLine line;
    line.userSettings = parser.isSet(UserSettingsOption);
    return line;
}

// Only builds the path; nothing is created here.
QString userSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tovotimer");
}

QString enterUserSettingsFolder()
{
    const QString folder = userSettingsFolder();
    // mkpath also succeeds when the folder already exists, so only a real failure to create it
    // returns this message.
    if (!QDir().mkpath(folder))
        return QStringLiteral("无法创建设置文件夹 %1").arg(QDir::toNativeSeparators(folder));
    // On success the folder stays the process's working directory.
    if (!QDir::setCurrent(folder))
        return QStringLiteral("无法进入设置文件夹 %1").arg(QDir::toNativeSeparators(folder));
    return {};
}

}  // namespace tovo
