/*
 * Checks that the piece model and the sticker model of the cube agree. It also checks that each
 * piece coordinate reads back the value it was set to, and that CubeState.apply either makes every
 * move of a scramble text or refuses the whole text and keeps its stickers as they were.
 */
#include "printers.h"

#include <puzzles/cubestate.h>
#include <puzzles/cubies.h>

#include <gtest/gtest.h>

using namespace tovo::cube;

namespace {

// The pieces and the stickers are two models of one cube: a face turn on one
// must draw the same picture as on the other.
TEST(CubeModels, EveryFaceTurnOfThePiecesMatchesTheStickers)
{
    for (int size : {2, 3}) {
        for (Move m = 0; m < MoveCount; ++m) {
            SCOPED_TRACE(movesText({m}) + "on " + std::to_string(size));
            CubeState stickers(size);
            // Layer 0 with the move's face and turn count makes the same turn on the stickers
            // alone; the result is compared with the one-move piece state that fromCubies paints
            // onto stickers of the same size.
            stickers.turn(faceOf(m), 0, turnsOf(m));
            EXPECT_EQ(CubeState::fromCubies(Cubies::ofMove(m), size), stickers);
        }
    }
}

TEST(CubeModels, CoordinatesSurviveARoundTrip)
{
    // Setter and getter are paired by member pointer so one loop drives every coordinate; every
    // value from 0 to count - 1 is set on a fresh Cubies and must read back unchanged.
    struct Case {
        const char *name;
        int count;
        void (Cubies::*set)(int);
        int (Cubies::*get)() const;
    };
    const Case cases[] = {
        {"twist", 2187, &Cubies::setTwist, &Cubies::twist},
        {"flip", 2048, &Cubies::setFlip, &Cubies::flip},
        {"slice", 495, &Cubies::setSlice, &Cubies::slice},
        {"corners", 40320, &Cubies::setCornerPermutation, &Cubies::cornerPermutation},
        {"layer edges", 40320, &Cubies::setLayerEdgePermutation, &Cubies::layerEdgePermutation},
        {"slice edges", 24, &Cubies::setSlicePermutation, &Cubies::slicePermutation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int v = 0; v < c.count; ++v) {
            Cubies cube;
            (cube.*c.set)(v);
            ASSERT_EQ((cube.*c.get)(), v);
        }
    }
}

TEST(CubeState, AppliesScrambleTexts)
{
    struct Case {
        const char *name;
        int size;
        const char16_t *text;
        bool solvedAfter;
    };
    // R U R' U' six times returns any cube to solved. So does the inner-layer text, where each
    // move is later undone by its inverse, as do four quarter turns of one layer and F2 F2.
    const Case cases[] = {
        {"six sexy moves on 2x2x2", 2, u"R U R' U' R U R' U' R U R' U' R U R' U' R U R' U' R U R' U' ", true},
        {"six sexy moves on 5x5x5", 5, u"R U R' U' R U R' U' R U R' U' R U R' U' R U R' U' R U R' U' ", true},
        {"inner layer and back on 4x4x4", 4, u"MR MU2 MF' MF MU2 MR' ", true},
        {"four inner quarter turns on 5x5x5", 5, u"MD MD MD MD ", true},
        {"half turn twice on 3x3x3", 3, u"F2 F2 ", true},
        {"a face turn on 3x3x3", 3, u"L ", false},
        {"an inner layer on 5x5x5", 5, u"MB' ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CubeState state(c.size);
        ASSERT_TRUE(state.apply(QStringView(c.text)));
        EXPECT_EQ(state == CubeState(c.size), c.solvedAfter);
    }
}

// MR on the 4x4x4 carries the front's third column up, like R does the last.
TEST(CubeState, InnerLayerTurnsTheLayerNextToTheFace)
{
    // Columns run 0 to 3, so MR moves column 2 while columns 1 and 3 of U keep their colour.
    CubeState state(4);
    ASSERT_TRUE(state.apply(u"MR"));
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(state.at(U, row, 2), F) << row;
        EXPECT_EQ(state.at(U, row, 3), U) << row;
        EXPECT_EQ(state.at(U, row, 1), U) << row;
        EXPECT_EQ(state.at(F, row, 2), D) << row;
        EXPECT_EQ(state.at(B, row, 1), U) << row;
    }
    EXPECT_EQ(state.at(R, 0, 0), R);
}

TEST(CubeState, RefusesMovesItCannotMakeAndKeepsItsState)
{
    struct Case {
        const char *name;
        int size;
        const char16_t *text;
    };
    // In the first case R is a valid move but MR is not on a 2x2x2, and the state must still equal
    // a solved cube afterwards, so no move of a refused text is kept.
    const Case cases[] = {
        {"inner layer on 2x2x2", 2, u"R MR "},
        {"unknown face", 3, u"R X "},
        {"lower-case face", 3, u"r "},
        {"two suffixes", 3, u"R2' "},
        {"unsupported-kind text", 3, u"不支持的魔方类型......"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CubeState state(c.size);
        EXPECT_FALSE(state.apply(QStringView(c.text)));
        EXPECT_EQ(state, CubeState(c.size));
    }
}

}  // namespace

namespace {

TEST(CubeState, DescribesTheUFaceRowByRow)
{
    const auto state = scrambledCube(3, u"R ");
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(describeFace(*state, U), u"U面 第1行：白 白 绿；第2行：白 白 绿；第3行：白 白 绿");
    EXPECT_FALSE(scrambledCube(6, u"R ").has_value());
    EXPECT_FALSE(scrambledCube(2, u"MR ").has_value());
}

}  // namespace
