// Feeds arbitrary bytes to the results file's reader, under the locale of
// the program's users (zh_CN) and a format of its own; what it accepts must
// be written and read back unchanged.
#include <resultsfile/resultsfile.h>
#include <session/session.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

// Parses the bytes and, if they are accepted, stores each line in a new session, writes that
// session out and parses the text again, aborting on any value, scramble or start stamp that
// differs.
void roundTrip(const QByteArray &bytes, const tovo::DateTimeFormat &format)
{
    const tovo::ParsedResults parsed = tovo::parseResults(bytes, format);
    // Rejected input ends the case; only files the parser accepts must survive the round trip.
    if (parsed.bad)
        return;

    tovo::Options options;
    tovo::Session session(options, format.locale());
    int n = 0;
    for (const tovo::ResultLine &line : parsed.lines) {
        // An accepted value must be a valid time, a DNF or a POP; anything else aborts the run.
        if (!tovo::isValidTime(line.value) && line.value != tovo::DnfValue && line.value != tovo::PopValue)
            std::abort();
        if (line.scramble.size() >= tovo::ResultsWindow)
            std::abort();
        // Attempts are numbered from 1 in file order, so attempt n comes from parsed line n - 1.
        session.storeAttempt(++n, line.value, line.scramble);
        if (line.start)
            session.setStartStamp(n, *line.start);
    }
    session.setAttemptCount(n);
    session.replayResults();

    const tovo::ResultsText written = tovo::resultsText(session, format);
    if (written.error)
        std::abort();
    // The written text is encoded as UTF-8 before the second parse.
    const tovo::ParsedResults reread = tovo::parseResults(written.text.toUtf8(), format);
    if (reread.bad || reread.lines.size() != parsed.lines.size())
        std::abort();
    for (std::size_t i = 0; i < parsed.lines.size(); ++i) {
        const tovo::ResultLine &a = parsed.lines[i];
        const tovo::ResultLine &b = reread.lines[i];
        if (a.value != b.value || a.scramble != b.scramble)
            std::abort();
        // Read back to the precision the text has.
        if (a.start && (!b.start || format.text(*a.start) != format.text(*b.start)))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Both formats are built on the first call and reused for every later input.
    static const tovo::DateTimeFormat plain(QLocale::c(), QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss"));
    static const tovo::DateTimeFormat users =
        tovo::DateTimeFormat::forLocale(QLocale(QLocale::Chinese, QLocale::China));
    // fromRawData wraps the fuzzer's buffer without copying it, so the array is used only within
    // this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    roundTrip(bytes, plain);
    roundTrip(bytes, users);
    return 0;
}
