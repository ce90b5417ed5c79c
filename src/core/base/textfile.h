#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace tovo {

// Text of a file the program reads. A file that starts with the UTF-8 byte
// order mark, or that is valid UTF-8 holding non-ASCII text, is taken as
// UTF-8; any other as GB18030, which contains GB2312 and GBK. Undecodable
// bytes become U+FFFD; an unfinished character at the very end is dropped.
QString decodeFileText(QByteArrayView bytes);

// Text in the GB2312 code page, as the program writes its files.
struct Gb2312Text {
    QByteArray bytes;
    // When a character has no GB2312 code: a message naming it and the line
    // (from 1) it stands on; `bytes` is then empty.
    std::optional<QString> error;
};
Gb2312Text encodeGb2312(QStringView text);

// The contents of a file. A missing file is not an error.
struct FileBytes {
    bool exists = false;
    QByteArray bytes;
    std::optional<QString> error;  // names the file
};
FileBytes readFileBytes(const QString &path);

// Replaces the file with `bytes` in one step: until the new contents are
// complete on disk the previous file stays as it was. Returns an error
// naming the file on failure.
std::optional<QString> replaceFile(const QString &path, const QByteArray &bytes);

// A line of text short enough for a message: at most `limit` characters,
// with an ellipsis when cut.
QString shortened(QStringView line, qsizetype limit = 80);

// Calls `visit(line, lineNumber)` for every line of `text`, numbered from 1.
// Lines end at CR LF, LF or a lone CR; a break at the very end adds no empty
// line. `visit` returns false to stop.
template <typename Visit>
void forEachLine(QStringView text, Visit &&visit)
{
    qsizetype start = 0;
    int number = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (!visit(text.mid(start, end - start), ++number))
            return;
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
}

}  // namespace tovo
