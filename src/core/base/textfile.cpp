/*
 * Converts between file bytes and text and reads and writes whole files, reporting each failure as
 * a message. Reading decodes as UTF-8 when it can and as GB18030 otherwise; writing encodes to
 * GB2312 and, only when that fails, scans line by line and then character by character to name the
 * first character without a code.
 */
#include "base/textfile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tovo {

namespace {

constexpr char Gb2312Name[] = "GB2312";

bool encodesInGb2312(QStringView text)
{
    // A new encoder for each call, so no state carries over from an earlier text.
    QStringEncoder encoder(Gb2312Name);
    const QByteArray bytes = encoder.encode(text);
    return encoder.isValid() && !encoder.hasError();
}

// The message for the first character of `line` that GB2312 lacks.
QString unencodableCharacter(QStringView line, int lineNumber)
{
    for (qsizetype i = 0; i < line.size();) {
        // A lone surrogate counts as one character of width 1.
        const qsizetype width = line[i].isHighSurrogate() && i + 1 < line.size()
                                        && line[i + 1].isLowSurrogate()
                                    ? 2
                                    : 1;
        const QStringView character = line.mid(i, width);
        if (!encodesInGb2312(character)) {
            const char32_t code = width == 2 ? QChar::surrogateToUcs4(line[i], line[i + 1])
                                             : line[i].unicode();
            return QStringLiteral("第 %1 行的字符“%2”(U+%3) 无法用 GB2312 编码")
                .arg(lineNumber)
                .arg(character.toString(),
                     QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        }
        i += width;
    }
    // Reached when the line fails as a whole though no single character does.
    return QStringLiteral("第 %1 行无法用 GB2312 编码").arg(lineNumber);
}

}  // namespace

QString decodeFileText(QByteArrayView bytes)
{
    static constexpr QByteArrayView Bom("\xEF\xBB\xBF");
    // The byte order mark is cut off before decoding, so it does not become a character of the
    // text.
    if (bytes.startsWith(Bom)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8.decode(bytes.sliced(Bom.size()));
        return text;
    }
    // Plain ASCII reads the same either way, so valid UTF-8 is taken as is.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Only input that decodes with no error is taken as UTF-8; anything else is decoded again from
    // the start.
    if (!utf8.hasError())
        return text;
    QStringDecoder gb18030("GB18030", QStringConverter::Flag::Stateless);
    text = gb18030.decode(bytes);
    return text;
}

Gb2312Text encodeGb2312(QStringView text)
{
    QStringEncoder encoder(Gb2312Name);
    QByteArray bytes = encoder.encode(text);
    // The whole text is encoded at once; the line scan below runs only when that fails.
    if (encoder.isValid() && !encoder.hasError())
        return {std::move(bytes), std::nullopt};

    std::optional<QString> error;
    forEachLine(text, [&](QStringView line, int number) {
        if (encodesInGb2312(line))
            return true;
        error = unencodableCharacter(line, number);
        return false;
    });
    // The general message covers a text in which no single line fails alone.
    if (!error)
        error = QStringLiteral("文本无法用 GB2312 编码");
    return {QByteArray(), std::move(error)};
}

FileBytes readFileBytes(const QString &path)
{
    FileBytes result;
    QFile file(path);
    // A missing file is reported through `exists`, with no error and no bytes.
    result.exists = file.exists();
    if (!result.exists)
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("无法读取文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("无法读取文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
        // Bytes read before an error are dropped, so a result never carries both bytes and an
        // error.
        result.bytes.clear();
    }
    return result;
}

std::optional<QString> replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    const auto failed = [&] {
        return QStringLiteral("无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
    };
    // Unbuffered, so that a short write (a full disk) shows here: a buffered
    // one can go unnoticed until after the commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed();
    if (file.write(bytes) != bytes.size()) {
        // The message is built before cancelling, while errorString still describes the failed
        // write; cancelling discards the new contents and leaves the previous file as it was.
        QString message = failed();
        file.cancelWriting();
        return message;
    }
    if (!file.commit())
        return failed();
    return std::nullopt;
}

QString shortened(QStringView line, qsizetype limit)
{
    if (line.size() <= limit)
        return line.toString();
    // Cut keeps the first `limit` characters and appends the ellipsis.
    return line.left(limit).toString() + QChar(0x2026);
}

}  // namespace tovo
