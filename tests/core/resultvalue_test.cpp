/*
 * Checks that formatResult turns a millisecond ResultValue into text with a given number of
 * decimals, with or without a minutes form, and that roundHalfEven sends ties to the even
 * neighbour.
 */
#include "printers.h"

#include <session/resultvalue.h>

#include <gtest/gtest.h>

using namespace tovo;

namespace {

struct FormatCase {
    const char *name;
    ResultValue value;
    const char16_t *seconds;
    const char16_t *minutes;
};

// Lets gtest name a failing parameter by its case name instead of dumping its bytes.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}


class FormatResultTable : public ::testing::TestWithParam<FormatCase> {};

// Each case is checked with 2 decimals, once without and once with the minutes form.
TEST_P(FormatResultTable, BothMinuteSettings)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(formatResult(c.value, 2, false), QString::fromUtf16(c.seconds));
    EXPECT_EQ(formatResult(c.value, 2, true), QString::fromUtf16(c.minutes));
}

// Digits are cut, not rounded, so 1239 gives 1.23 and 5 gives 0.00, and 0 is empty. The minutes
// form begins at 60000 and has no hour field, so 3600000 is 60:00.00. DNF and POP show as words
// either way.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatResultTable,
    ::testing::Values(FormatCase{"zero_is_empty", 0, u"", u""},
                      FormatCase{"ms5", 5, u"0.00", u"0.00"},
                      FormatCase{"ms85", 85, u"0.08", u"0.08"},
                      FormatCase{"ms100", 100, u"0.10", u"0.10"},
                      FormatCase{"ms950", 950, u"0.95", u"0.95"},
                      FormatCase{"ms1000", 1000, u"1.00", u"1.00"},
                      FormatCase{"ms1234", 1234, u"1.23", u"1.23"},
                      FormatCase{"cut_not_rounded", 1239, u"1.23", u"1.23"},
                      FormatCase{"last_seconds_form", 59999, u"59.99", u"59.99"},
                      FormatCase{"first_minutes_form", 60000, u"60.00", u"1:00.00"},
                      FormatCase{"ms61005", 61005, u"61.00", u"1:01.00"},
                      FormatCase{"ms754321", 754321, u"754.32", u"12:34.32"},
                      FormatCase{"no_hour_field", 3600000, u"3600.00", u"60:00.00"},
                      FormatCase{"largest_time", 999999999, u"999999.99", u"16666:39.99"},
                      FormatCase{"dnf", DnfValue, u"DNF", u"DNF"},
                      FormatCase{"pop", PopValue, u"POP", u"POP"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(formatResult, DecimalsChooseHowManyDigitsAreShown)
{
    // Three decimals show 1234 as 1.234, and one decimal cuts it to 1.2.
    EXPECT_EQ(formatResult(1234, 3, false), u"1.234");
    EXPECT_EQ(formatResult(1234, 1, false), u"1.2");
    EXPECT_EQ(formatResult(61005, 3, true), u"1:01.005");
    EXPECT_EQ(formatResult(DnfValue, 3, true), u"DNF");
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour)
{
    // 12430.5 goes down and 12431.5 goes up, each to the even integer; the same holds below zero,
    // so -2.5 gives -2 and -3.5 gives -4.
    EXPECT_EQ(roundHalfEven(12430.5), 12430.0);
    EXPECT_EQ(roundHalfEven(12431.5), 12432.0);
    EXPECT_EQ(roundHalfEven(10000.5), 10000.0);
    EXPECT_EQ(roundHalfEven(12431.2), 12431.0);
    EXPECT_EQ(roundHalfEven(12222.67), 12223.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(roundHalfEven(-3.5), -4.0);
}

}  // namespace
