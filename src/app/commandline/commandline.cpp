/*
 * Defines the single option set that every command-line path parses against, and the checks around
 * it. describeOptions makes the parser read single-dash words as long options, registers Qt's own
 * application options hidden from the help, then the settings and scramble-sheet options.
 * commandLineError parses a whole argument list without acting on it and returns the first problem
 * it finds. refuseCommandLine prints that problem with a help hint and gives exit code 1.
 * wantsTextOnly checks raw argv before any application exists, runTextOnly prints help or version,
 * and parseWindowCommandLine reads the settings-folder choice.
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
// Named once because both commandLineError and describeOptions refer to it.
const QString ScrambleOption = QStringLiteral("scramble");
// The options that only shape a scramble sheet.
const QStringList SheetOptions{QStringLiteral("count"), QStringLiteral("random-state"), QStringLiteral("seed"),
                               QStringLiteral("length")};

// The options QApplication takes from the command line itself, with and
// without a value; they pass the check and are left to it.
void describeQtOptions(QCommandLineParser &parser)
{
    // Registering these lets a line such as "-platform offscreen" pass parse() rather than being
    // an unknown option.
    static const char *const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qmljsdebugger", "qwindowgeometry", "qwindowicon", "qwindowtitle",
                                            "session", "display", "geometry", "name", "title", "visual",
                                            "style", "stylesheet"};
    static const char *const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char *name : withValue) {
        // Each takes a value and has no description; "-style fusion" then consumes "fusion" as the
        // option's value, not as a positional argument.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        // Hidden so the help lists only the program's own options.
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : flags) {
        // These take no value, so "-reverse foo" would leave "foo" as a positional argument.
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Local 8-bit output with an immediate flush, so messages appear before the program exits.
void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

void describeOptions(QCommandLineParser &parser)
{
    // Qt's options are words after one dash ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    describeQtOptions(parser);
    parser.setApplicationDescription(QStringLiteral(
        "TovoTimer (拓沃魔方计时器): a keyboard stopwatch for speed-solving twisty puzzles."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        UserSettingsOption,
        QStringLiteral("Keep the settings file TovoTimer.ini in $XDG_CONFIG_HOME/tovotimer "
                       "(created when missing) instead of the working directory.")));
    // A scramble sheet: printed one scramble a line, with no window.
    parser.addOptions({
        QCommandLineOption(ScrambleOption,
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

// Parses without processing, so nothing is printed and the program does not exit; the caller
// decides what to do with the error.
std::optional<QString> commandLineError(const QStringList &arguments)
{
    QCommandLineParser parser;
    describeOptions(parser);
    // The first failure parse() meets, such as an unknown option or a missing value, comes back as
    // Qt's error text.
    if (!parser.parse(arguments))
        return parser.errorText();
    // Any word that is neither an option nor an option's value is refused; "tovotimer foo" gives
    // the extra-arguments message ending in "foo".
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("多余的参数：") + parser.positionalArguments().join(QLatin1Char(' '));
    // count and length have defaults but isSet is false unless they are given, so "--count 5"
    // alone is refused while "--scramble 333 --count 5" passes.
    if (!parser.isSet(ScrambleOption)) {
        // The first sheet option in SheetOptions' order is reported, not the first on the line:
        // "--length 30 --count 5" names count.
        for (const QString &option : SheetOptions) {
            if (parser.isSet(option))
                return QStringLiteral("--%1 只与 --scramble 一起使用").arg(option);
        }
    }
    return std::nullopt;
}

int refuseCommandLine(const QString &error)
{
    // The message starts with the program name, and the help hint goes on its own line.
    print(stderr, QStringLiteral("tovotimer: %1\nTry 'tovotimer --help' for more information.\n").arg(error));
    return 1;
}

bool wantsTextOnly(int argc, const char *const *argv)
{
    static const char *const textOnly[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};
    // A bare "--" stops the scan, so flags after it are not help or version requests.
    for (int i = 1; i < argc; ++i) {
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
    // A parse error gets the same message and exit code 1 as any refused command line.
    if (!parser.parse(QCoreApplication::arguments()))
        return refuseCommandLine(parser.errorText());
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
    // process() prints and ends the program on help, version or an unknown option, so only valid
    // lines reach the next step.
    parser.process(QCoreApplication::arguments());
    CommandLine line;
    line.userSettings = parser.isSet(UserSettingsOption);
    return line;
}

QString userSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tovotimer");
}

QString enterUserSettingsFolder()
{
    const QString folder = userSettingsFolder();
    // mkpath succeeds for a folder that already exists; only a failure to create it gives this
    // message.
    if (!QDir().mkpath(folder))
        return QStringLiteral("无法创建设置文件夹 %1").arg(QDir::toNativeSeparators(folder));
    if (!QDir::setCurrent(folder))
        return QStringLiteral("无法进入设置文件夹 %1").arg(QDir::toNativeSeparators(folder));
    return {};
}

}  // namespace tovo
