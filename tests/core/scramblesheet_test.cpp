/*
 * Checks makeSheet, which turns a SheetRequest of event code, scramble count, mode, move count and
 * optional seed into a Sheet holding either scrambles or an error text. A seed must fix the whole
 * sheet, and the sheet must equal what one ScrambleGenerator fed by a std::mt19937_64 with that
 * seed prints. Requests outside the allowed ranges give a fixed message and no scrambles.
 */
#include "printers.h"

#include <puzzles/cubestate.h>
#include <scrambles/scramblesheet.h>

#include <gtest/gtest.h>

#include <QSet>

#include <random>

using namespace tovo;

namespace {

TEST(ScrambleSheet, TheSameSeedPrintsTheSameSheet)
{
    struct Case {
        const char *name;
        const char16_t *event;
        ScrambleMode mode;
        int size;
    };
    const Case cases[] = {
        {"3x3x3 random state", u"333", ScrambleMode::RandomState, 3},
        {"2x2x2 random state", u"222", ScrambleMode::RandomState, 2},
        {"4x4x4 random moves", u"444", ScrambleMode::RandomMoves, 4},
        {"5x5x5 asking for random state", u"555", ScrambleMode::RandomState, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fields in order: event, count, mode, move count, seed.
        SheetRequest request{QString::fromUtf16(c.event), 5, c.mode, 30, 1234};
        const Sheet first = makeSheet(request);
        ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
        ASSERT_EQ(first.scrambles.size(), 5);
        // A second call with the same request must reproduce every scramble, not only the count.
        EXPECT_EQ(makeSheet(request).scrambles, first.scrambles);
        // Scrambles within a sheet differ, and so do sheets of other seeds.
        EXPECT_NE(first.scrambles[0], first.scrambles[1]);
        request.seed = 1235;
        EXPECT_NE(makeSheet(request).scrambles, first.scrambles);
        // scrambledCube returning a value shows that each text applies to a cube of the event's
        // size.
        for (const QString &text : first.scrambles)
            EXPECT_TRUE(cube::scrambledCube(c.size, text).has_value()) << text.toStdString();
    }
    const Sheet bigCube = makeSheet({QStringLiteral("555"), 1, ScrambleMode::RandomMoves, 40, 9});
    // Forty moves, each followed by one space, give 40 spaces.
    EXPECT_EQ(bigCube.scrambles.value(0).count(QLatin1Char(' ')), 40);
}

// A sheet is made on several threads; its scrambles still come in the order
// of their seeds, exactly as one generator drawing them one after another
// gives them.
TEST(ScrambleSheet, ScramblesFollowTheOrderOfTheirSeeds)
{
    const int count = 40;
    const Sheet sheet = makeSheet({QStringLiteral("333"), count, ScrambleMode::RandomState, 25, 99});
    // Event 333 pairs with the generator kind text used below; each scramble takes its draws from
    // the next outputs of this one engine seeded with 99.
    std::mt19937_64 seeds(99);
    ScrambleGenerator generator([&seeds] { return static_cast<std::uint64_t>(seeds()); });
    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected.append(generator.newScramble(QStringLiteral("三阶"), 25, ScrambleMode::RandomState));
    EXPECT_EQ(sheet.scrambles, expected);

    // Without a seed, every scramble of a sheet is a fresh one.
    const Sheet unseeded = makeSheet({QStringLiteral("444"), count, ScrambleMode::RandomMoves, 25, {}});
    EXPECT_EQ(QSet<QString>(unseeded.scrambles.begin(), unseeded.scrambles.end()).size(), count);
}

TEST(ScrambleSheet, RefusesWhatItCannotPrint)
{
    struct Case {
        const char *name;
        SheetRequest request;
        const char16_t *error;
    };
    // The allowed ranges are 1 to 100000 scrambles and, for 444, 15 to 90 moves; an unknown or
    // empty event lists the four available codes.
    const Case cases[] = {
        {"unknown event", {QStringLiteral("666"), 1, ScrambleMode::RandomMoves, 25, {}},
         u"未知的项目“666”：可用 222、333、444、555"},
        {"no event", {QString(), 1, ScrambleMode::RandomMoves, 25, {}}, u"未知的项目“”：可用 222、333、444、555"},
        {"no scrambles", {QStringLiteral("333"), 0, ScrambleMode::RandomMoves, 25, {}}, u"打乱个数须在 1 到 100000 之间"},
        {"too many", {QStringLiteral("333"), 100001, ScrambleMode::RandomMoves, 25, {}},
         u"打乱个数须在 1 到 100000 之间"},
        {"too short", {QStringLiteral("444"), 1, ScrambleMode::RandomMoves, 14, {}}, u"打乱步数须在 15 到 90 之间"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Sheet sheet = makeSheet(c.request);
        EXPECT_EQ(sheet.error, QString::fromUtf16(c.error));
        EXPECT_TRUE(sheet.scrambles.isEmpty());
    }
}

}  // namespace
