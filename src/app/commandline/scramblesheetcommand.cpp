/*
 * Runs the program as a text-only scramble printer. wantsScrambleSheet spots --scramble in raw
 * argv. runScrambleSheet creates a QCoreApplication, parses with the shared option set, fills a
 * SheetRequest and prints each scramble of the resulting sheet on its own line. Every refusal,
 * from parsing, a bad number or makeSheet, goes through refuseCommandLine.
 */
#include "scramblesheetcommand.h"

#include "commandline.h"

#include <scrambles/scramblesheet.h>

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace tovo {

namespace {

// No flush per line; runScrambleSheet flushes standard output once, after the last scramble.
void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}  // namespace

bool wantsScrambleSheet(int argc, char *argv[])
{
    // Matches "--scramble" on its own or with an attached value such as "--scramble=333"; 11 is
    // the length of "--scramble=".
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--scramble") == 0 || std::strncmp(argv[i], "--scramble=", 11) == 0)
            return true;
    return false;
}

int runScrambleSheet(int argc, char *argv[])
{
    // A QCoreApplication, so no display is needed to print a sheet.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tovotimer"));

    QCommandLineParser parser;
    describeOptions(parser);
    const QString scramble = QStringLiteral("scramble");
    const QString count = QStringLiteral("count");
    const QString randomState = QStringLiteral("random-state");
    const QString seed = QStringLiteral("seed");
    const QString length = QStringLiteral("length");
    if (!parser.parse(QCoreApplication::arguments()))
        return refuseCommandLine(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuseCommandLine(QStringLiteral("多余的参数：") + parser.positionalArguments().join(QLatin1Char(' ')));

    SheetRequest request;
    request.event = parser.value(scramble);
    bool ok = false;
    // count and length always have a value (defaults 1 and 25), so toInt fails only on text such
    // as "5x".
    request.count = parser.value(count).toInt(&ok);
    if (!ok)
        return refuseCommandLine(QStringLiteral("打乱个数不是整数：") + parser.value(count));
    request.length = parser.value(length).toInt(&ok);
    if (!ok)
        return refuseCommandLine(QStringLiteral("打乱步数不是整数：") + parser.value(length));
    // The seed is read only when given; otherwise the request keeps its own seed.
    if (parser.isSet(seed)) {
        request.seed = parser.value(seed).toULongLong(&ok);
        if (!ok)
            return refuseCommandLine(QStringLiteral("种子不是非负整数：") + parser.value(seed));
    }
    // Random-state mode only with --random-state; otherwise random-move scrambles of the requested
    // length.
    request.mode = parser.isSet(randomState) ? ScrambleMode::RandomState : ScrambleMode::RandomMoves;

    const Sheet sheet = makeSheet(request);
    if (!sheet.error.isEmpty())
        return refuseCommandLine(sheet.error);
    for (const QString &text : sheet.scrambles)
        print(stdout, text + QLatin1Char('\n'));
    // Exit code 1 when flushing standard output fails, so a sheet that never reached its reader
    // does not report success.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace tovo
