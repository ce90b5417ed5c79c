/*
 * Checks the stability text and the figures of a list of valid times against fixed expectations. A
 * parameterised table pins stabilityText in the C locale, and a separate test checks that the same
 * numbers follow each locale's decimal separator. The ValidTimes tests check min, max, mean,
 * sample deviation and sum, how truncate shrinks the list, and that equal values give a deviation
 * of exactly zero.
 */
#include "printers.h"

#include <session/statistics.h>
#include <session/validtimes.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace tovo;

namespace {

struct StabilityCase {
    const char *name;
    double s;
    double m;
    const char *text;
};

// Gives each parameterised case its name in test output instead of a byte dump of the struct.
void PrintTo(const StabilityCase &c, std::ostream *os)
{
    *os << c.name;
}


class StabilityTable : public ::testing::TestWithParam<StabilityCase> {};

TEST_P(StabilityTable, CLocale)
{
    const StabilityCase &c = GetParam();
    EXPECT_EQ(stabilityText(c.s, c.m, QLocale::c()), QString::fromLatin1(c.text));
}

// Each expected text equals 100 × (1 − s/m) rounded to two decimals with trailing zeros dropped.
// For example, 1517.15/12431 ≈ 0.122045 gives 87.7955, which reads as "87.8". A deviation above
// the average goes negative: 1125/1000 gives "-12.5".
INSTANTIATE_TEST_SUITE_P(
    Examples, StabilityTable,
    ::testing::Values(StabilityCase{"one_decimal", 1517.15, 12431, "87.8"},
                      StabilityCase{"two_decimals", 1087.52, 15040, "92.77"},
                      StabilityCase{"no_deviation", 0, 12431, "100"},
                      StabilityCase{"tie_on_average", 0.7071067811865476, 10000, "99.99"},
                      StabilityCase{"negative", 1125, 1000, "-12.5"},
                      StabilityCase{"deviation_equals_average", 500, 500, "0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(stabilityText, UsesTheLocaleDecimalSeparator)
{
    EXPECT_EQ(stabilityText(1087.52, 15040, QLocale(QLocale::German)), u"92,77");
    EXPECT_EQ(stabilityText(1125, 1000, QLocale(QLocale::French)), u"-12,5");
    EXPECT_EQ(stabilityText(1517.15, 12431, QLocale(QLocale::Chinese, QLocale::China)), u"87.8");
}

TEST(ValidTimes, FiguresOfAList)
{
    ValidTimes list;
    for (const double t : {12345.0, 10987.0, 14501.0, 11003.0, 13320.0})
        list.append(t);
    EXPECT_EQ(list.min(), 10987.0);
    EXPECT_EQ(list.max(), 14501.0);
    // The sum is 62156, and 62156 / 5 = 12431.2, which is the m used in the one_decimal case
    // above.
    EXPECT_DOUBLE_EQ(list.mean(), 12431.2);
    EXPECT_NEAR(list.sampleStdDev(), 1517.15, 0.005);

    // truncate keeps the first values in insertion order, and min and max are then taken from what
    // remains.
    list.truncate(2);
    EXPECT_EQ(list.values(), (std::vector<double>{12345.0, 10987.0}));
    EXPECT_EQ(list.min(), 10987.0);
    EXPECT_EQ(list.max(), 12345.0);
    EXPECT_EQ(list.sum(), 12345.0 + 10987.0);

    list.truncate(5);  // never grows
    EXPECT_EQ(list.size(), 2u);
    list.truncate(0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.sum(), 0.0);
}

TEST(ValidTimes, EqualValuesHaveNoDeviationNotNaN)
{
    // The one-pass formula can cancel to a hair below zero; that must read
    // as a deviation of 0, not the square root of a negative number.
    ValidTimes list;
    for (int i = 0; i < 1000; ++i)
        list.append(123456789.0);
    EXPECT_EQ(list.sampleStdDev(), 0.0);
    // The free function, given these sums, must also come out at exactly 0.0.
    EXPECT_EQ(sampleStdDev(0.1 + 0.2 + 0.3, 0.1 * 0.1 + 0.2 * 0.2 + 0.3 * 0.3, 1), 0.0);
}

}  // namespace
