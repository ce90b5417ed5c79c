/*
 * Checks conversion between QDateTime and OLE dates, which count days as a double from 1899-12-30
 * at midnight, and how DateTimeFormat writes and reads them. Formats are either pinned to explicit
 * patterns or taken from a locale with forLocale, and parse returns an empty optional for text it
 * cannot read. DateTimeReader must give the same answer as parse, including when one reader reads
 * many texts in turn.
 */
#include "printers.h"

#include <base/datetimetext.h>

#include <gtest/gtest.h>

using namespace tovo;

namespace {

// The C locale with explicit patterns keeps the expected text independent of the machine's locale;
// in Qt patterns M, d and H are not zero-padded, while mm and ss are.
DateTimeFormat pinned()
{
    return DateTimeFormat(QLocale::c(), QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss"));
}

TEST(OleDate, CountsDaysSinceTheEpoch)
{
    EXPECT_EQ(toOleDate(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // 1900-01-01 is two days after the epoch and noon adds half a day: 2 + 0.5 = 2.5.
    EXPECT_EQ(toOleDate(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_EQ(toOleDate(QDateTime(QDate(2009, 5, 17), QTime(0, 0))), 39950.0);
    const QDateTime t(QDate(2009, 5, 17), QTime(20, 15, 7));
    // A time with whole seconds must come back exactly, with no drift from the day fraction held
    // in a double.
    EXPECT_EQ(fromOleDate(toOleDate(t)), t);
}

TEST(DateTimeFormat, DateAndTimeOrDateAloneAtMidnight)
{
    const DateTimeFormat format = pinned();
    EXPECT_EQ(format.text(toOleDate(QDateTime(QDate(2009, 5, 17), QTime(20, 15, 7)))),
              u"2009-5-17 20:15:07");
    // Exactly midnight writes the date alone, but a single second past midnight brings the time
    // back.
    EXPECT_EQ(format.text(toOleDate(QDateTime(QDate(2009, 5, 17), QTime(0, 0)))), u"2009-5-17");
    EXPECT_EQ(format.text(toOleDate(QDateTime(QDate(2009, 5, 17), QTime(0, 0, 1)))),
              u"2009-5-17 0:00:01");
    // Milliseconds are not written, so they do not keep the time.
    EXPECT_EQ(format.text(toOleDate(QDateTime(QDate(2009, 5, 17), QTime(0, 0, 0, 400)))), u"2009-5-17");
}

TEST(DateTimeFormat, ParsesWhatItWrites)
{
    const DateTimeFormat format = pinned();
    for (const QDateTime &t : {QDateTime(QDate(2009, 5, 17), QTime(20, 15, 7)),
                               QDateTime(QDate(2026, 12, 13), QTime(0, 0)),
                               QDateTime(QDate(1999, 1, 2), QTime(23, 59, 59))}) {
        // Each written text must parse back to the same instant.
        const auto parsed = format.parse(format.text(toOleDate(t)));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(fromOleDate(*parsed), t);
    }
    // Text with no date in it gives an empty optional rather than some default date.
    EXPECT_FALSE(format.parse(QStringLiteral("not a date")).has_value());
}

}  // namespace

namespace {

QLocale zhCN()
{
    return QLocale(QLocale::Chinese, QLocale::China);
}

TEST(DateTimeFormat, LocaleFormatsWriteNoTimeZoneAndReadBack)
{
    const QDateTime t(QDate(2009, 5, 17), QTime(20, 15, 7));
    // The United States locale writes a two-digit year and a 12-hour clock; none of the three
    // writes a zone, and each text parses back to the same OleDate.
    const std::pair<QLocale, const char16_t *> cases[] = {
        {QLocale::c(), u"17 May 2009 20:15:07"},
        {zhCN(), u"2009/5/17 20:15:07"},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"5/17/09 8:15:07 PM"},
    };
    for (const auto &[locale, expected] : cases) {
        const DateTimeFormat format = DateTimeFormat::forLocale(locale);
        EXPECT_EQ(format.text(toOleDate(t)), QString::fromUtf16(expected));
        EXPECT_EQ(format.parse(QString::fromUtf16(expected)), toOleDate(t)) << locale.name().toStdString();
    }
}

TEST(DateTimeFormat, ReadsTheFormsOtherMachinesWrite)
{
    const OleDate t = toOleDate(QDateTime(QDate(2009, 5, 17), QTime(20, 15, 7)));
    const OleDate midnight = toOleDate(QDateTime(QDate(2009, 5, 17), QTime(0, 0)));
    const OleDate t8 = toOleDate(QDateTime(QDate(2009, 5, 17), QTime(8, 1, 2)));
    struct Case {
        const char *name;
        QLocale locale;
        const char16_t *text;
        std::optional<OleDate> read;
    };
    // Zone words and offsets are skipped, not applied: every zoned text reads as 20:15:07 with no
    // shift. The zh_CN format also reads dashes, both formats read ISO 8601, but the C locale
    // refuses slashes. A zone word without a time, two zone words or a word that names no zone
    // give nullopt. Hours 0 to 23 and minutes to 59 are read with one or two digits, while hour
    // 24, minute 60 and a three-digit hour are refused.
    const Case cases[] = {
        {"zone word before the time", zhCN(), u"2009/5/17 UTC 20:15:07", t},
        {"other zone word", zhCN(), u"2009/5/17 CST 20:15:07", t},
        {"zone offset", zhCN(), u"2009/5/17 +08 20:15:07", t},
        {"zone word after the time", zhCN(), u"2009/5/17 20:15:07 GMT+8", t},
        {"dashes", zhCN(), u"2009-5-17 20:15:07", t},
        {"dashes, two-digit month", zhCN(), u"2009-05-17 20:15:07", t},
        {"dashes, date alone", zhCN(), u"2009-5-17", midnight},
        {"ISO 8601", zhCN(), u"2009-05-17T20:15:07", t},
        {"ISO 8601 with a zone", zhCN(), u"2009-05-17T20:15:07Z", t},
        {"C locale zone word", QLocale::c(), u"17 May 2009 20:15:07 UTC", t},
        {"C locale ISO 8601", QLocale::c(), u"2009-05-17T20:15:07", t},
        {"slashes for dashes", QLocale::c(), u"2009/5/17 20:15:07", std::nullopt},
        {"a zone word without a time", zhCN(), u"2009/5/17 UTC", std::nullopt},
        {"two zone words", zhCN(), u"2009/5/17 UTC CST 20:15:07", std::nullopt},
        {"a word that names no zone", zhCN(), u"2009/5/17 20:15:07 1x", std::nullopt},
        {"no such hour", zhCN(), u"2009-05-17T25:15:07", std::nullopt},
        // Hours, minutes and seconds of one digit or two.
        {"one-digit hour", zhCN(), u"2009/5/17 8:01:02", t8},
        {"two-digit hour", zhCN(), u"2009/5/17 08:01:02", t8},
        {"one-digit minute and second", zhCN(), u"2009/5/17 8:1:2", t8},
        {"one-digit hour, dashes", zhCN(), u"2009-5-17 8:01:02", t8},
        {"one-digit hour, zone word before", zhCN(), u"2009/5/17 CST 8:01:02", t8},
        {"one-digit hour, zone word after", zhCN(), u"2009/5/17 8:01:02 GMT+8", t8},
        {"one-digit hour, ISO 8601", zhCN(), u"2009-05-17T8:01:02", t8},
        {"one-digit hour, ISO 8601 with a zone", zhCN(), u"2009-05-17T8:1:02Z", t8},
        {"one-digit hour, C locale", QLocale::c(), u"17 May 2009 8:01:02", t8},
        {"one-digit hour, C locale zone word", QLocale::c(), u"17 May 2009 8:01:02 UTC", t8},
        {"one-digit hour, C locale ISO 8601", QLocale::c(), u"2009-05-17T8:01:02", t8},
        {"hour 24", zhCN(), u"2009/5/17 24:01:02", std::nullopt},
        {"hour 24, C locale", QLocale::c(), u"17 May 2009 24:01:02", std::nullopt},
        {"ISO 8601 hour 24", zhCN(), u"2009-05-17T24:01:02", std::nullopt},
        {"minute 60", zhCN(), u"2009/5/17 8:60:02", std::nullopt},
        {"three-digit hour", zhCN(), u"2009/5/17 008:01:02", std::nullopt},
    };
    for (const Case &c : cases) {
        const DateTimeFormat format = DateTimeFormat::forLocale(c.locale);
        EXPECT_EQ(format.parse(QString::fromUtf16(c.text)), c.read) << c.name;
        // A DateTimeReader over the same format must give the same result as parse for each text.
        DateTimeReader reader(format);
        EXPECT_EQ(reader.read(QString::fromUtf16(c.text)), c.read) << c.name;
    }
    // A format of its own with dashes reads slashes.
    EXPECT_EQ(pinned().parse(QStringLiteral("2009/5/17 20:15:07")), t);
}

// A one-digit hour, as the program of old wrote it ("8:01:02"), is read
// after a text of the same date too, and the locale's own form is still
// what is written.
TEST(DateTimeFormat, ReadsOneDigitTimeFieldsAfterTheSameDate)
{
    const OleDate t = toOleDate(QDateTime(QDate(2009, 5, 17), QTime(8, 1, 2)));
    // Read after a text of the same date, as a file's lines are.
    const DateTimeFormat zh = DateTimeFormat::forLocale(zhCN());
    // One reader first reads a two-digit-hour line, then lines of the same date with a one-digit
    // hour and with hour 24, in the order a file's lines arrive.
    DateTimeReader reader(zh);
    EXPECT_TRUE(reader.read(u"2009/5/17 20:15:07").has_value());
    EXPECT_EQ(reader.read(u"2009/5/17 8:01:02"), t);
    EXPECT_EQ(reader.read(u"2009/5/17 24:01:02"), std::nullopt);
    // Writing still pads the hour to two digits in both locales: 08:01:02.
    EXPECT_EQ(DateTimeFormat::forLocale(zhCN()).text(t), u"2009/5/17 08:01:02");
    EXPECT_EQ(DateTimeFormat::forLocale(QLocale::c()).text(t), u"17 May 2009 08:01:02");
}

TEST(DateTimeFormat, TwoDigitYearsReadInTheRecentCentury)
{
    // With a yy pattern 09 reads as 2009 and 99 as 1999, and AP turns 8:15:07 PM into 20:15:07; a
    // date alone parses to midnight.
    const DateTimeFormat format(QLocale::c(), QStringLiteral("M/d/yy"), QStringLiteral("h:mm:ss AP"));
    EXPECT_EQ(format.text(toOleDate(QDateTime(QDate(2009, 5, 17), QTime(20, 15, 7)))), u"5/17/09 8:15:07 PM");
    EXPECT_EQ(format.parse(QStringLiteral("5/17/09 8:15:07 PM")),
              toOleDate(QDateTime(QDate(2009, 5, 17), QTime(20, 15, 7))));
    EXPECT_EQ(format.parse(QStringLiteral("12/31/99")), toOleDate(QDateTime(QDate(1999, 12, 31), QTime(0, 0))));
    // A four-digit year is read as written.
    const DateTimeFormat full(QLocale::c(), QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss"));
    EXPECT_EQ(full.parse(QStringLiteral("1909-5-17")), toOleDate(QDateTime(QDate(1909, 5, 17), QTime(0, 0))));
}

TEST(DateTimeReader, ReadsWhatParseReads)
{
    const QStringList zhTexts{
        QStringLiteral("2009/5/17 20:15:07"),     QStringLiteral("2009/5/17 UTC 20:15:07"),
        QStringLiteral("2009/5/17 CST 20:16:00"), QStringLiteral("2009/5/17"),
        QStringLiteral("2009/5/1 01:02:03"),      QStringLiteral("2009/5/17 20:15:07"),
        QStringLiteral("2009/5/17 nonsense"),     QStringLiteral("2009/5/17 UTC"),
        QStringLiteral("2009/5/17 25:00:00"),     QStringLiteral("2009/5/170 01:02:03"),
        QStringLiteral("  2009/5/17 20:15:08 "),  QStringLiteral("2009/5/17UTC 20:15:07"),
        QStringLiteral("2009-5-17 20:15:07"),     QStringLiteral("2009-5-17 20:15:09"),
        QStringLiteral("2009-5-17 20:15:10 UTC"), QStringLiteral("2009/5/17 20:15:11"),
        QStringLiteral("2009-05-17T20:15:07"),    QStringLiteral("2009-05-17T20:15:08"),
        QString(),
    };
    const QStringList cTexts{
        QStringLiteral("17 May 2009 20:15:07 UTC"), QStringLiteral("17 May 2009 20:15:09 CEST"),
        QStringLiteral("17 May 2009"),              QStringLiteral("18 May 2009 00:00:01 UTC"),
        QStringLiteral("17 May 2009 20:15"),        QStringLiteral("17 May 2009 20:15:07"),
        QStringLiteral("17 May 2009 UTC 20:15:08"),
    };
    // Each format's reader is built once and reads its whole list in order, so anything it keeps
    // from one text to the next is exercised. The lists include repeated and shifted times, a
    // changed separator, surrounding spaces, a zone glued to the date, an impossible day or hour,
    // 13 with PM and the empty string. Every answer must equal parse on the same text.
    const std::pair<DateTimeFormat, QStringList> cases[] = {
        {DateTimeFormat::forLocale(QLocale(QLocale::Chinese, QLocale::China)), zhTexts},
        {DateTimeFormat::forLocale(QLocale::c()), cTexts},
        {DateTimeFormat(QLocale::c(), QStringLiteral("M/d/yy"), QStringLiteral("h:mm:ss AP")),
         {QStringLiteral("5/17/09 8:15:07 PM"), QStringLiteral("5/17/09 8:15:08 AM"), QStringLiteral("5/17/09"),
          QStringLiteral("5/17/09 13:15:08 PM")}},
    };
    for (const auto &[format, texts] : cases) {
        DateTimeReader reader(format);
        for (const QString &text : texts)
            EXPECT_EQ(reader.read(text), format.parse(text)) << text.toStdString();
    }
}

}  // namespace
