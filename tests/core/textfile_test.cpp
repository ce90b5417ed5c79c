/*
 * Tests the text-file helpers: decoding bytes as UTF-8 or GB18030, encoding text to GB2312 with an
 * error that names the first character it cannot encode, splitting lines, and replacing or reading
 * a file on disk. The decode tests compare decoded strings; the encode tests also round-trip the
 * bytes back through decodeFileText. ReplaceFileTest gives each test its own temporary directory,
 * so files never leak between tests.
 */
#include "filetest.h"
#include "printers.h"

#include <base/textfile.h>

#include <QStringList>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tovo;
using ::testing::HasSubstr;

namespace {

// Produces bytes for characters that GB2312 lacks but GB18030 has, so the decoder is shown to
// accept more than GB2312.
QByteArray gb18030(const QString &text)
{
    QStringEncoder encoder("GB18030");
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

TEST(DecodeFileText, ChoosesUtf8OrGb18030)
{
    const QString chinese = QStringLiteral("三阶 R U' 不支持的魔方类型");
    struct Case {
        const char *what;
        QByteArray bytes;
        QString expected;
    };
    // ASCII and CRLF pass through unchanged, a leading UTF-8 byte order mark is dropped, and NUL
    // bytes stay in the text instead of ending it.
    const Case cases[] = {
        {"ASCII", QByteArray("R U' F2\r\n"), QStringLiteral("R U' F2\r\n")},
        {"GB2312", gb2312(chinese), chinese},
        {"GBK beyond GB2312", gb18030(QStringLiteral("們")), QStringLiteral("們")},
        {"UTF-8 with byte order mark", QByteArray("\xEF\xBB\xBF") + chinese.toUtf8(), chinese},
        {"UTF-8 without byte order mark", chinese.toUtf8(), chinese},
        {"NUL bytes", QByteArray("a\0b", 3), QStringView(u"a\u0000b", 3).toString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeFileText(c.bytes), c.expected) << c.what;
}

TEST(DecodeFileText, InvalidSequencesBecomeReplacementCharacters)
{
    const QChar bad(QChar::ReplacementCharacter);
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    // Each bad byte or unpaired lead byte becomes one replacement character, and the byte after it
    // is decoded afresh: in the second case the space survives and the following pair still reads
    // as 三. A lead byte cut off at the end of the data is dropped without a replacement character.
    const Case cases[] = {
        {QByteArray("\xFF\xFF R"), QString(bad) + bad + QStringLiteral(" R")},
        {QByteArray("\xC8 \xC8\xFD"), QString(bad) + QStringLiteral(" 三")},  // lead byte, no trail
        {QByteArray("\x80"), QString(bad)},
        {QByteArray("R\xC8"), QStringLiteral("R")},  // unfinished at the end
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeFileText(c.bytes), c.expected) << c.bytes.toHex().constData();
}

TEST(EncodeGb2312, EncodesWhatGb2312Has)
{
    const QString text = QStringLiteral("三阶,二阶,8片魔板,\t\x01 R U'\r\n");
    const Gb2312Text encoded = encodeGb2312(text);
    // The message after << is only built when the assertion fails, which is exactly when error
    // holds a value to dereference.
    ASSERT_FALSE(encoded.error.has_value()) << encoded.error->toStdString();
    EXPECT_EQ(encoded.bytes, gb2312(text));
    EXPECT_EQ(decodeFileText(encoded.bytes), text);
    // NUL must encode to a single zero byte, not end the output.
    EXPECT_EQ(encodeGb2312(QStringView(u"a\u0000b", 3).toString()).bytes, QByteArray("a\0b", 3));
}

TEST(EncodeGb2312, NamesTheFirstCharacterItLacksAndItsLine)
{
    struct Case {
        QString text;
        const char16_t *line;
        const char16_t *character;
    };
    // Line numbers count from 1, and a CRLF ends one line. A character outside the Basic
    // Multilingual Plane is reported by its full code point, not by its surrogate halves.
    const Case cases[] = {
        {QStringLiteral("ok\r\nprice €5\r\n"), u"第 2 行", u"“€”(U+20AC)"},
        {QStringLiteral("a\r\nb\r\n😀 R U\r\n"), u"第 3 行", u"“😀”(U+1F600)"},
        {QStringLiteral("們"), u"第 1 行", u"“們”(U+5011)"},
    };
    for (const Case &c : cases) {
        const Gb2312Text encoded = encodeGb2312(c.text);
        ASSERT_TRUE(encoded.error.has_value());
        EXPECT_THAT(encoded.error->toStdString(), HasSubstr(QString::fromUtf16(c.line).toStdString()));
        EXPECT_THAT(encoded.error->toStdString(), HasSubstr(QString::fromUtf16(c.character).toStdString()));
        // On error, no partial bytes are returned.
        EXPECT_TRUE(encoded.bytes.isEmpty());
    }
}

TEST(ForEachLine, EndsLinesAtCrLfLfOrLoneCr)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    // A final terminator adds no empty line, and empty text calls the callback zero times. "\r\n"
    // is one break, but "\n\r" is two (a LF, then a lone CR), which yields an empty line between
    // them.
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\nb\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb\r"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("\r\n"), {QString()}},
        {QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
    };
    for (const Case &c : cases) {
        QStringList lines;
        int expectedNumber = 0;
        forEachLine(c.text, [&](QStringView line, int number) {
            // Numbers must start at 1 and rise by one for each line.
            EXPECT_EQ(number, ++expectedNumber);
            lines.append(line.toString());
            return true;
        });
        EXPECT_EQ(lines, c.lines) << c.text.toStdString();
    }
}

class ReplaceFileTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// An empty result means success. A shorter write must leave no tail of the longer earlier
// contents, and an empty array must leave an empty file.
TEST_F(ReplaceFileTest, CreatesAndReplacesTheFile)
{
    const QString file = path("a.txt");
    EXPECT_FALSE(replaceFile(file, "first").has_value());
    EXPECT_EQ(fileBytes(file), "first");
    EXPECT_FALSE(replaceFile(file, "second, longer").has_value());
    EXPECT_EQ(fileBytes(file), "second, longer");
    EXPECT_FALSE(replaceFile(file, QByteArray()).has_value());
    EXPECT_EQ(fileBytes(file), QByteArray());
}

TEST_F(ReplaceFileTest, AFailedWriteLeavesThePreviousFileAndNamesIt)
{
    const QString file = path("TovoTimer.ini");
    putFile(file, "[Key]\r\nCtrlStart=1\r\n");
    std::optional<QString> error;
    {
        // The braces end fullDisk's lifetime before the file is read back and the directory is
        // listed.
        const FileSizeLimit fullDisk(8);
        error = replaceFile(file, QByteArray(4096, 'x'));
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(error->toStdString(), HasSubstr(QDir::toNativeSeparators(file).toStdString()));
    EXPECT_EQ(fileBytes(file), "[Key]\r\nCtrlStart=1\r\n");
    // The directory must hold only the original file afterwards, so no side file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("TovoTimer.ini")});
}

TEST_F(ReplaceFileTest, AFolderThatCannotHoldTheFileIsNamed)
{
    putFile(path("plain"), "not a folder");
    // A missing parent folder and a parent that is a plain file both have to fail, with the full
    // native path in the message.
    for (const QString &file : {path("missing/a.txt"), path("plain/a.txt")}) {
        const std::optional<QString> error = replaceFile(file, "x");
        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(error->toStdString(), HasSubstr(QDir::toNativeSeparators(file).toStdString()));
    }
}

TEST_F(ReplaceFileTest, ReadingTellsAMissingFileFromAnUnreadableOne)
{
    // A missing file is not an error: exists is false and error is empty.
    const FileBytes missing = readFileBytes(path("none.ini"));
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.error.has_value());

    // A folder exists but does not read as a file.
    const FileBytes folder = readFileBytes(dir.path());
    EXPECT_TRUE(folder.exists);
    ASSERT_TRUE(folder.error.has_value());
    EXPECT_THAT(folder.error->toStdString(), HasSubstr(QDir::toNativeSeparators(dir.path()).toStdString()));
}

}  // namespace
