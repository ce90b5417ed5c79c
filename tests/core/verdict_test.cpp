#include "printers.h"

#include <session/verdict.h>

#include <gtest/gtest.h>

using namespace tovo;

namespace {

// A +2 counts with its final time and reads "+" after it; DNF and POP
// count as their marks whatever the measured time.
TEST(Verdict, FinalValueAndText)
{
    struct Case {
        const char *name;
        ResultValue measured;
        Verdict verdict;
        ResultValue final;
        const char16_t *seconds;
        const char16_t *minutes;
    };
    const Case cases[] = {
        {"plain time", 1000, Verdict::None, 1000, u"1.00", u"1.00"},
        {"+2 on a second", 1000, Verdict::PlusTwo, 3000, u"3.00+", u"3.00+"},
        {"+2 cut, not rounded", 1239, Verdict::PlusTwo, 3239, u"3.23+", u"3.23+"},
        {"+2 over a minute", 60500, Verdict::PlusTwo, 62500, u"62.50+", u"1:02.50+"},
        {"+2 crossing a minute", 58999, Verdict::PlusTwo, 60999, u"60.99+", u"1:00.99+"},
        {"DNF keeps no time in its value", 12345, Verdict::Dnf, DnfValue, u"DNF", u"DNF"},
        {"POP", 12345, Verdict::Pop, PopValue, u"POP", u"POP"},
        {"a stored DNF mark", DnfValue, Verdict::None, DnfValue, u"DNF", u"DNF"},
        {"+2 on a stored DNF mark", DnfValue, Verdict::PlusTwo, DnfValue, u"DNF", u"DNF"},
        {"+2 at the longest time", ValidLimit - 1000, Verdict::PlusTwo, ValidLimit - 1, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(finalValue(c.measured, c.verdict), c.final) << c.name;
        if (!c.seconds)
            continue;
        EXPECT_EQ(verdictText(c.measured, c.verdict, 2, false), QString::fromUtf16(c.seconds)) << c.name;
        EXPECT_EQ(verdictText(c.measured, c.verdict, 2, true), QString::fromUtf16(c.minutes)) << c.name;
    }
}

// WCA A4d1 and A4d2 with 15 s of inspection: started by 15 s, no penalty;
// by 17 s, +2; later, DNF.
TEST(Verdict, InspectionOverrun)
{
    const std::pair<quint32, Verdict> cases[] = {
        {0, Verdict::None},          {14999, Verdict::None},      {15000, Verdict::None},
        {15001, Verdict::PlusTwo},   {16000, Verdict::PlusTwo},   {17000, Verdict::PlusTwo},
        {17001, Verdict::Dnf},       {17800, Verdict::Dnf},       {4000000000u, Verdict::Dnf},
    };
    for (const auto &[startedAfter, verdict] : cases)
        EXPECT_EQ(inspectionVerdict(startedAfter, 15000), verdict) << startedAfter;
    // Another length of inspection moves both limits.
    EXPECT_EQ(inspectionVerdict(9000, 8000), Verdict::PlusTwo);
    EXPECT_EQ(inspectionVerdict(10001, 8000), Verdict::Dnf);
}

// The calls at 8 and 12 s are due once each, whatever the ticks' spacing.
TEST(Verdict, InspectionCallsAtEightAndTwelveSeconds)
{
    for (const quint32 step : {50u, 37u, 1000u, 3000u}) {
        std::vector<quint32> calls;
        for (quint32 before = 0; before < 20000; before += step) {
            if (inspectionCallDue(before, before + step))
                calls.push_back(before + step);
        }
        ASSERT_EQ(calls.size(), 2u) << step;
        EXPECT_GE(calls[0], 8000u) << step;
        EXPECT_LT(calls[0], 8000u + step) << step;
        EXPECT_GE(calls[1], 12000u) << step;
        EXPECT_LT(calls[1], 12000u + step) << step;
    }
    EXPECT_FALSE(inspectionCallDue(8000, 8050));
    EXPECT_TRUE(inspectionCallDue(7999, 8000));
}

}  // namespace
