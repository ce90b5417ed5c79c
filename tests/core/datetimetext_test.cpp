#include "printers.h"

#include <datetimetext.h>

#include <gtest/gtest.h>

using namespace tovo;

namespace {

DateTimeFormat pinned()
{
    return DateTimeFormat(QLocale::c(), QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss"));
}

TEST(OleDate, CountsDaysSinceTheEpoch)
{
    EXPECT_EQ(toOleDate(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_EQ(toOleDate(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_EQ(toOleDate(QDateTime(QDate(2009, 5, 17), QTime(0, 0))), 39950.0);
    const QDateTime t(QDate(2009, 5, 17), QTime(20, 15, 7));
    EXPECT_EQ(fromOleDate(toOleDate(t)), t);
}

TEST(DateTimeFormat, DateAndTimeOrDateAloneAtMidnight)
{
    const DateTimeFormat format = pinned();
    EXPECT_EQ(format.text(toOleDate(QDateTime(QDate(2009, 5, 17), QTime(20, 15, 7)))),
              u"2009-5-17 20:15:07");
    EXPECT_EQ(format.text(toOleDate(QDateTime(QDate(2009, 5, 17), QTime(0, 0)))), u"2009-5-17");
    EXPECT_EQ(format.text(toOleDate(QDateTime(QDate(2009, 5, 17), QTime(0, 0, 1)))),
              u"2009-5-17 0:00:01");
}

TEST(DateTimeFormat, ParsesWhatItWrites)
{
    const DateTimeFormat format = pinned();
    for (const QDateTime &t : {QDateTime(QDate(2009, 5, 17), QTime(20, 15, 7)),
                               QDateTime(QDate(2026, 12, 13), QTime(0, 0)),
                               QDateTime(QDate(1999, 1, 2), QTime(23, 59, 59))}) {
        const auto parsed = format.parse(format.text(toOleDate(t)));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(fromOleDate(*parsed), t);
    }
    EXPECT_FALSE(format.parse(QStringLiteral("not a date")).has_value());
}

}  // namespace
