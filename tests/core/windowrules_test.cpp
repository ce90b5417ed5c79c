#include "printers.h"

#include <view/windowrules.h>

#include <gtest/gtest.h>

using namespace tovo;

namespace {

TEST(Captions, CarryTheVersion)
{
    const QString v = QStringLiteral("1.0.0.449");
    EXPECT_EQ(windowCaption(v), u"拓沃魔方计时器 By Mirun 1.0.0.449 预览版 Build 20090303");
    EXPECT_EQ(aboutCaption(v), u"拓沃魔方计时器 1.0.0.449  作者：拓拓沃沃");
    EXPECT_EQ(applicationTitle(v), u"拓沃计时器1.0");
    EXPECT_EQ(shortVersion(QStringLiteral("12.3.4")), u"12");  // the dot at the third character counts
    EXPECT_EQ(shortVersion(QStringLiteral("1.0")), u"");
    EXPECT_EQ(shortVersion(QStringLiteral("7")), u"");
}

TEST(ClockLayout, PanelWidths)
{
    // Digits 0.00 on an 800-pixel page: minutes label empty, not counted.
    EXPECT_EQ(clockPanelWidth(800, 90, false, 60, 60, 60), (800 + 180) / 2 - 2);
    EXPECT_EQ(clockPanelWidth(800, 90, true, 120, 60, 60), (800 + 330) / 2 - 2);
    EXPECT_EQ(gradePanelWidth(1000, 201), 1000 - 302);  // 301.5 to the even 302
    EXPECT_EQ(gradePanelWidth(1000, 203), 1000 - 304);  // 304.5 to the even 304
}

TEST(ClockLayout, FontFollowsTheClockArea)
{
    EXPECT_EQ(scaledClockFontSize(150, 600, 400), 225);
    EXPECT_EQ(scaledClockFontSize(225, 400, 600), 150);
    EXPECT_EQ(scaledClockFontSize(150, 400, 400), 150);
    EXPECT_EQ(scaledClockFontSize(30, 100, 400), 20);     // held at the bottom of the range
    EXPECT_EQ(scaledClockFontSize(400, 800, 400), 500);   // and at the top
    EXPECT_EQ(scaledClockFontSize(150, 300, 0), 150);     // no ratio from a height of 0
    EXPECT_EQ(scaledClockFontSize(150, 0, 400), 20);
}

}  // namespace
