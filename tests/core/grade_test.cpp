/*
 * Checks gradeComment, which picks a comment for a result from its value, the selected cube kind
 * and the blindfold flag. With kind 0 and eyes open, the value falls into bands that have their
 * own comments, while another kind or blindfold gets one fixed comment. Each case's name becomes
 * its test name.
 */
#include "printers.h"

#include <session/grade.h>
#include <settings/options.h>

#include <gtest/gtest.h>

using namespace tovo;

namespace {

struct GradeCase {
    const char *name;
    ResultValue time;
    const char16_t *comment;
};

// gtest finds this PrintTo by argument-dependent lookup and prints only the case name for a
// failing parameter.
void PrintTo(const GradeCase &c, std::ostream *os)
{
    *os << c.name;
}


class GradeTable : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeTable, FirstKindEyesOpen)
{
    EXPECT_EQ(gradeComment(GetParam().time, 0, false), QString::fromUtf16(GetParam().comment));
}

// Bands are tested at their edges: 7000, 11000, 60000, 90000, 120000, 150000 and 180000 each start
// a new comment, values from 11000 to 59999 draw from a varied set of comments, and DnfValue and
// PopValue get the same comment as 180000.
INSTANTIATE_TEST_SUITE_P(
    Bands, GradeTable,
    ::testing::Values(GradeCase{"zero", 0, u"宇宙第一啊！"},
                      GradeCase{"s6_end", 6999, u"宇宙第一啊！"},
                      GradeCase{"s7_start", 7000, u"旷世奇才啊！"},
                      GradeCase{"s10_end", 10999, u"旷世奇才啊！"},
                      GradeCase{"varied_mod10", 11000, u"举世无双啊！"},
                      GradeCase{"varied_mod11", 11001, u"登峰造极啊！"},
                      GradeCase{"varied_mod0", 11004, u"融会贯通啊！"},
                      GradeCase{"varied_mod7", 11011, u"了然於胸啊！"},
                      GradeCase{"varied_mod13", 11003, u"万里挑一啊！"},
                      GradeCase{"varied_mod1_report", 15625, u"驾轻就熟啊！"},
                      GradeCase{"varied_last", 59999, u"非比寻常啊！"},
                      GradeCase{"s60", 60000, u"明日之星啊！"},
                      GradeCase{"s89_end", 89999, u"明日之星啊！"},
                      GradeCase{"s90", 90000, u"再接再厉啊！"},
                      GradeCase{"s120", 120000, u"很有希望啊！"},
                      GradeCase{"s150", 150000, u"继续加油啊！"},
                      GradeCase{"s179_end", 179999, u"继续加油啊！"},
                      GradeCase{"s180", 180000, u"不要灰心啊！"},
                      GradeCase{"dnf_value", DnfValue, u"不要灰心啊！"},
                      GradeCase{"pop_value", PopValue, u"不要灰心啊！"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(gradeComment, OtherKindsAndBlindfoldGetTheFixedComment)
{
    const QString fixed = QStringLiteral("再接再厉啊！");
    EXPECT_EQ(gradeComment(5000, 1, false), fixed);
    EXPECT_EQ(gradeComment(5000, 0, true), fixed);
    EXPECT_EQ(gradeComment(30000, 11, false), fixed);

    // No selection is not "another kind": the time is still graded.
    EXPECT_EQ(gradeComment(5000, -1, false), u"宇宙第一啊！");

    // The Options overload takes its blindfold setting from options.blind.
    Options options;
    options.blind = true;
    EXPECT_EQ(gradeComment(5000, options), fixed);
}

}  // namespace
