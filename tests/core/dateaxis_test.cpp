#include "printers.h"

#include <view/dateaxis.h>

#include <gtest/gtest.h>

#include <set>

using namespace tovo;

namespace {

std::vector<QString> labels(const std::vector<DateTick> &ticks)
{
    std::vector<QString> out;
    for (const DateTick &t : ticks)
        out.push_back(t.label);
    return out;
}

// A history of one or two days is shown with a day either side: one label
// per day, never a date twice, and none at the very ends of the axis.
TEST(DateAxis, ShortSpansLabelEveryDayOnce)
{
    struct Case {
        const char *name;
        QDate from;
        QDate to;
        std::vector<QString> labels;
    };
    const Case cases[] = {
        {"one day", QDate(2026, 12, 11), QDate(2026, 12, 13), {QStringLiteral("2026-12-12")}},
        {"two days", QDate(2026, 12, 11), QDate(2026, 12, 14),
         {QStringLiteral("2026-12-12"), QStringLiteral("2026-12-13")}},
        {"over a year's end", QDate(2026, 12, 30), QDate(2027, 1, 2),
         {QStringLiteral("2026-12-31"), QStringLiteral("2027-01-01")}},
        {"two weeks, every third day", QDate(2026, 3, 1), QDate(2026, 3, 15),
         {QStringLiteral("2026-03-04"), QStringLiteral("2026-03-07"), QStringLiteral("2026-03-10"),
          QStringLiteral("2026-03-13")}},
        {"a single day", QDate(2026, 3, 1), QDate(2026, 3, 1), {QStringLiteral("2026-03-01")}},
        {"backwards", QDate(2026, 3, 2), QDate(2026, 3, 1), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(labels(dateAxisTicks(c.from, c.to)), c.labels) << c.name;
}

TEST(DateAxis, LongSpansLabelMonths)
{
    EXPECT_EQ(labels(dateAxisTicks(QDate(2026, 1, 15), QDate(2026, 5, 2))),
              (std::vector<QString>{QStringLiteral("2026-02"), QStringLiteral("2026-03"), QStringLiteral("2026-04")}));
    // Two years: every fourth month, on the same months whatever the start.
    EXPECT_EQ(labels(dateAxisTicks(QDate(2025, 1, 1), QDate(2026, 12, 31))),
              (std::vector<QString>{QStringLiteral("2025-05"), QStringLiteral("2025-09"), QStringLiteral("2026-01"),
                                    QStringLiteral("2026-05"), QStringLiteral("2026-09")}));
}

// Whatever the span, the ticks lie inside it clear of its ends, in order,
// each label once and at most about seven of them.
TEST(DateAxis, TicksInsideTheSpanEachLabelOnce)
{
    const QDate start(2024, 2, 27);
    for (int days = 2; days < 2000; days += (days < 100 ? 1 : 37)) {
        const std::vector<DateTick> ticks = dateAxisTicks(start, start.addDays(days));
        ASSERT_FALSE(ticks.empty()) << days;
        EXPECT_LE(ticks.size(), 8u) << days;
        std::set<QString> seen;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const qint64 at = start.daysTo(ticks[i].day);
            EXPECT_GE(at * 20, days) << days;
            EXPECT_LE(at * 20, days * 19) << days;
            EXPECT_TRUE(i == 0 || ticks[i - 1].day < ticks[i].day) << days;
            EXPECT_TRUE(seen.insert(ticks[i].label).second) << days;
        }
    }
}

}  // namespace
