/*
 * Reads and writes results files of one line per attempt: value, scramble and start date-time,
 * separated by "@" and ended by CR LF. parseResults decodes the bytes and checks each line through
 * parseLine. It keeps every line, or only the first bad one. resultsText and saveResults build the
 * text from a Session or from history attempts through resultsTextOf. They refuse any scramble
 * that would not read back the same. importResults parses the whole file before it touches the
 * session, so a bad file changes nothing.
 */
#include "resultsfile/resultsfile.h"

#include "base/numbertext.h"
#include "base/textfile.h"
#include "history/historystore.h"
#include "session/session.h"

#include <QDir>

namespace tovo {

namespace {

// A field up to the next "@", or all of `window` but its last character.
QStringView fieldOf(QStringView window)
{
    // Without a closing "@", the field is cut to ResultsWindow - 1 characters, which is the same
    // limit resultsTextOf puts on scrambles it writes.
    const qsizetype at = window.indexOf(u'@');
    return at >= 0 ? window.left(at) : window.left(ResultsWindow - 1);
}

// A time must be non-negative and pass isValidTime; DnfValue and PopValue are taken by exact
// equality, whatever their sign.
bool isResultValue(qint32 number)
{
    const auto value = static_cast<ResultValue>(number);
    return (number >= 0 && isValidTime(value)) || value == DnfValue || value == PopValue;
}

// One line read, or why it is bad.
std::optional<QString> parseLine(QStringView line, DateTimeReader &dates, ResultLine &out)
{
    // Without leading and trailing blanks and control characters, as a
    // stored scramble.
    const QString trimmed = Session::trimScramble(line.toString());
    const QStringView text = trimmed;
    // Trace for "12345@R U@X": first is 5, so the value is 12345 and rest is "R U@X". second is 3,
    // the scramble is "R U", and the tail starts at 5 + 1 + 3 + 1 = 10, giving "X".
    const qsizetype first = text.indexOf(u'@');
    if (first < 0)
        return QStringLiteral("没有“@”");
    const std::optional<qint32> number = parseDecimal(text.left(first));
    if (!number)
        return QStringLiteral("成绩不是整数");
    if (!isResultValue(*number))
        return QStringLiteral("成绩既不是时间，也不是 DNF 或 POP");
    out.value = static_cast<ResultValue>(*number);

    // The second "@" is looked for in the window after the first; the
    // date-time's window starts after it, in the line.
    const QStringView rest = text.mid(first + 1, ResultsWindow);
    const qsizetype second = rest.indexOf(u'@');
    out.scramble = fieldOf(rest).toString();
    // The start is cleared here, so a line with a value and scramble but no second "@" is stored
    // without a start.
    out.start.reset();
    if (second < 0)
        return std::nullopt;
    const QStringView tail = text.mid(first + 1 + second + 1, ResultsWindow);
    // A line ending in its second "@" is still good; it simply has no date-time.
    if (tail.isEmpty())
        return std::nullopt;
    out.start = dates.read(fieldOf(tail));
    if (!out.start)
        return QStringLiteral("开始时间无法识别");
    return std::nullopt;
}

}  // namespace

QString resultsFileName(const QString &chosen)
{
    // Matching is case-sensitive and can fall anywhere: "a.txt.bak" is kept as it is, while
    // "a.TXT" becomes "a.TXT.txt".
    if (chosen.contains(QLatin1String(".txt")))
        return chosen;
    return chosen + QLatin1String(".txt");
}

ParsedResults parseResults(QByteArrayView bytes, const DateTimeFormat &format)
{
    const QString text = decodeFileText(bytes);
    DateTimeReader dates(format);
    ParsedResults parsed;
    forEachLine(text, [&](QStringView line, int number) {
        ResultLine read;
        // Returning false at the first bad line ends the scan; its number and shortened text go
        // into the report.
        if (auto reason = parseLine(line, dates, read)) {
            parsed.bad = ParsedResults::BadLine{number, shortened(line), std::move(*reason)};
            return false;
        }
        parsed.lines.push_back(std::move(read));
        return true;
    });
    // Dropping the good lines read before the bad one keeps the header's promise that `lines` is
    // empty whenever `bad` is set.
    if (parsed.bad)
        parsed.lines.clear();
    return parsed;
}

namespace {

// The file's text for `count` attempts, the nth read through attempt(n):
// its value, scramble and start stamp.
template <typename Attempt>
ResultsText resultsTextOf(int count, const DateTimeFormat &format, Attempt attempt)
{
    ResultsText out;
    // Space is reserved for an estimated 96 characters per line.
    out.text.reserve(qsizetype{count} * 96);
    for (int n = 1; n <= count; ++n) {
        const auto [value, scramble, start] = attempt(n);
        // Each check guards the read-back. A 1000-character scramble would put its closing "@"
        // outside the 1000-character window, and it would come back cut to 999 characters.
        if (scramble.contains(QLatin1Char('@')) || scramble.contains(QLatin1Char('\r'))
            || scramble.contains(QLatin1Char('\n')) || scramble.size() >= ResultsWindow) {
            out.error = QStringLiteral("第 %1 次成绩的打乱步骤含有“@”或换行，或长于 %2 个字符：“%3”")
                            .arg(n)
                            .arg(ResultsWindow - 1)
                            .arg(shortened(scramble));
            // On an error, no partial text is returned, so writeResultsText never writes part of a
            // session.
            out.text.clear();
            return out;
        }
        out.text += QString::number(value) + QLatin1Char('@') + scramble + QLatin1Char('@') + format.text(start)
                    + QLatin1String("\r\n");
    }
    return out;
}

// The per-attempt triple that resultsTextOf destructures, in the order value, scramble, start.
struct AttemptView {
    ResultValue value;
    const QString &scramble;
    OleDate start;
};

std::optional<QString> writeResultsText(const QString &path, const ResultsText &text)
{
    const auto failed = [&](const QString &why) {
        return QStringLiteral("无法保存成绩文件“%1”：%2").arg(QDir::toNativeSeparators(path), why);
    };
    // A scramble error is reported before any encoding is tried. Encoding to GB2312 can fail as
    // well, for example on characters outside that set.
    if (text.error)
        return failed(*text.error);
    const Gb2312Text encoded = encodeGb2312(text.text);
    if (encoded.error)
        return failed(*encoded.error);
    // Any error from replacing the file is passed back as it is, without the file-name prefix
    // added above.
    return replaceFile(path, encoded.bytes);
}

}  // namespace

ResultsText resultsText(const Session &session, const DateTimeFormat &format)
{
    return resultsTextOf(session.attemptCount(), format, [&](int n) {
        return AttemptView{session.time(n), session.scramble(n), session.startStamp(n)};
    });
}

ResultsText resultsText(const std::vector<HistoryAttempt> &attempts, const DateTimeFormat &format)
{
    return resultsTextOf(static_cast<int>(attempts.size()), format, [&](int n) {
        // Indexing uses n - 1 because resultsTextOf counts attempts from 1.
        const HistoryAttempt &a = attempts[static_cast<std::size_t>(n - 1)];
        // A file keeps what the attempt counts as: a +2 as its final time.
        return AttemptView{finalValue(a.value, a.verdict), a.scramble, a.start};
    });
}

std::optional<QString> saveResults(const QString &path, const Session &session, const DateTimeFormat &format)
{
    return writeResultsText(path, resultsText(session, format));
}

std::optional<QString> saveResults(const QString &path, const std::vector<HistoryAttempt> &attempts,
                                   const DateTimeFormat &format)
{
    return writeResultsText(path, resultsText(attempts, format));
}

std::optional<QString> importResults(const QString &path, Session &session, const DateTimeFormat &format,
                                     ImportMode mode)
{
    const FileBytes file = readFileBytes(path);
    if (file.error)
        return file.error;
    if (!file.exists)
        return QStringLiteral("无法读取文件“%1”：文件不存在").arg(QDir::toNativeSeparators(path));

    const ParsedResults parsed = parseResults(file.bytes, format);
    if (parsed.bad) {
        return QStringLiteral("无法导入成绩文件“%1”：第 %2 行%3：“%4”")
            .arg(QDir::toNativeSeparators(path))
            .arg(parsed.bad->number)
            .arg(parsed.bad->reason, parsed.bad->text);
    }

    // Clearing happens only after the whole file parsed cleanly, so Replace never leaves an
    // emptied session behind a bad file.
    if (mode == ImportMode::Replace)
        session.clearResults();
    int n = session.attemptCount();
    for (const ResultLine &line : parsed.lines) {
        ++n;
        // Attempts are numbered on from the session's current count. A start stamp is set only for
        // lines that carried a date-time.
        session.storeAttempt(n, line.value, line.scramble);
        if (line.start)
            session.setStartStamp(n, *line.start);
    }
    // The count is set once after all stores, and the results are then replayed once for the whole
    // import.
    session.setAttemptCount(n);
    session.replayResults();
    return std::nullopt;
}

}  // namespace tovo
