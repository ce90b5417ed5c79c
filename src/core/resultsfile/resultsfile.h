#pragma once

#include "base/datetimetext.h"
#include "session/resultvalue.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace tovo {

class Session;
struct HistoryAttempt;

// A results file holds one line per attempt, each ended by CR LF, of three
// fields separated by "@": the result value in decimal, the scramble and
// the start date-time as DateTimeFormat::text gives it. It is written in
// GB2312.

// Only this much of a line after its first "@" is read for the scramble,
// and as much after the second "@" for the date-time; a field without a
// closing "@" is cut one shorter.
inline constexpr qsizetype ResultsWindow = 1000;

// The name a results file is written under: the chosen name with ".txt"
// added, unless it holds ".txt" (in lower case) anywhere already.
QString resultsFileName(const QString &chosen);

// One attempt read from a results file.
struct ResultLine {
    ResultValue value = 0;
    QString scramble;
    std::optional<OleDate> start;  // nothing when the line has no date-time
};

// A whole results file read, or the first line that spoils it.
struct ParsedResults {
    struct BadLine {
        int number = 0;  // from 1
        QString text;    // shortened for a message
        QString reason;
    };
    std::vector<ResultLine> lines;
    std::optional<BadLine> bad;  // `lines` is then empty
};

// Reads the contents of a results file. A line is bad without an "@", with
// a first field that is not a whole number or not a time below ValidLimit,
// DnfValue or PopValue, or with a date-time that does not read.
ParsedResults parseResults(QByteArrayView bytes, const DateTimeFormat &format);

// The results file's text for the session's attempts; an error naming the
// attempt when its scramble would not read back: one holding "@" or a line
// break, or longer than a field's 999 characters.
struct ResultsText {
    QString text;
    std::optional<QString> error;
};
ResultsText resultsText(const Session &session, const DateTimeFormat &format);
// The same for attempts kept in the history, in the order given.
ResultsText resultsText(const std::vector<HistoryAttempt> &attempts, const DateTimeFormat &format);

// Writes the session's attempts to the file at `path`, replacing the file
// in one step. On failure the previous file stays whole and the error names
// the file. The session does not change.
std::optional<QString> saveResults(const QString &path, const Session &session,
                                   const DateTimeFormat &format);
// The same for attempts kept in the history, in the order given.
std::optional<QString> saveResults(const QString &path, const std::vector<HistoryAttempt> &attempts,
                                   const DateTimeFormat &format);

enum class ImportMode {
    Append,   // after the session's attempts
    Replace,  // the session's results are cleared first
};

// Reads the file at `path` whole and, only when every line is good, stores
// its attempts after the session's (or in their place) and replays the
// results. Otherwise the session stays exactly as it was and the error
// names the file, and the bad line's number and text.
std::optional<QString> importResults(const QString &path, Session &session,
                                     const DateTimeFormat &format, ImportMode mode);

}  // namespace tovo
