/*
 * Checks placeOnScreen against two screens side by side. A window that some screen shows well
 * keeps its bounds, even when partly off an edge. One that no screen shows, or shows only as a
 * sliver, moves to the origin and is cut to the first screen's size if it is larger. With no
 * screens, the bounds come back unchanged.
 */
#include <settings/layout.h>

#include <gtest/gtest.h>

using namespace tovo;

namespace {

TEST(PlaceOnScreen, BringsBackOnlyAWindowNoScreenShows)
{
    // The second screen spans x from 1920 to 3200, so the sliver case starting at 3190 overlaps it
    // by only 10 pixels.
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char *what;
        QRect bounds;
        QRect expected;
    };
    const Case cases[] = {
        {"on the first screen", QRect(60, 50, 900, 700), QRect(60, 50, 900, 700)},
        {"on the second screen", QRect(2000, 100, 900, 700), QRect(2000, 100, 900, 700)},
        {"partly off the left edge", QRect(-100, 50, 900, 700), QRect(-100, 50, 900, 700)},
        {"a negative left kept in 16 bits", QRect(65436, 50, 900, 700), QRect(0, 0, 900, 700)},
        {"a negative top kept in 16 bits", QRect(60, 65528, 900, 700), QRect(0, 0, 900, 700)},
        {"a sliver on screen", QRect(3190, 100, 900, 700), QRect(0, 0, 900, 700)},
        {"larger than the screen", QRect(40000, 40000, 5000, 3000), QRect(0, 0, 1920, 1040)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placeOnScreen(c.bounds, screens), c.expected) << c.what;
    EXPECT_EQ(placeOnScreen(QRect(40000, 0, 10, 10), {}), QRect(40000, 0, 10, 10));
}

}  // namespace
