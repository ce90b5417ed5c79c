#include "printers.h"

#include <puzzles/cubestate.h>
#include <puzzles/cubesymmetry.h>
#include <puzzles/pocketcube.h>
#include <scrambles/randomstate.h>
#include <scrambles/scramble.h>
#include <puzzles/twophase.h>
#include <puzzles/twophasedata.h>
#include <puzzles/twophasetables.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <numeric>

using namespace tovo;
using namespace tovo::cube;

namespace {

// Pearson's statistic of observed counts against expected ones.
double chiSquare(const std::vector<int> &observed, const std::vector<double> &expected)
{
    double x = 0;
    for (std::size_t i = 0; i < observed.size(); ++i)
        x += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    return x;
}

// Critical values at p = 0.001 by degrees of freedom: a uniform source fails
// one test in a thousand, a biased one fails them all.
double critical(std::size_t freedom)
{
    static const std::map<std::size_t, double> table{{1, 10.83}, {2, 13.82}, {3, 16.27}, {4, 18.47},
                                                     {5, 20.52}, {6, 22.46}, {7, 24.32}, {11, 31.26}};
    return table.at(freedom);
}

void expectUniform(const std::vector<int> &counts, const std::string &what)
{
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const std::vector<double> expected(counts.size(), total / static_cast<double>(counts.size()));
    EXPECT_LT(chiSquare(counts, expected), critical(counts.size() - 1)) << what;
}

TEST(RandomStateCube, ScramblesReachTheDrawnStateWithinTheLimit)
{
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20; ++i) {
        Cubies drawn;
        const std::vector<Move> scramble = randomStateCubeScramble(rng, &drawn);
        const std::string text = movesText(scramble);
        SCOPED_TRACE(text);
        ASSERT_LE(scramble.size(), std::size_t{MaxCubeScrambleLength});
        ASSERT_GE(scramble.size(), std::size_t{MinCubeDistance});
        for (std::size_t k = 1; k < scramble.size(); ++k)
            ASSERT_NE(faceOf(scramble[k]), faceOf(scramble[k - 1]));
        CubeState stickers(3);
        ASSERT_TRUE(stickers.apply(QString::fromStdString(text)));
        EXPECT_EQ(stickers, CubeState::fromCubies(drawn, 3));
    }
}

TEST(RandomStateCube, SolvesShortAndGivesNothingForSolvedOrUnreachable)
{
    Cubies oneMove;
    oneMove.apply(makeMove(R, 3));
    EXPECT_EQ(solveTwoPhase(oneMove, 21), std::vector<Move>{makeMove(R, 1)});

    // Already in the second phase's group: the first phase is empty.
    Cubies checkerboard;
    for (const Face f : {R, L, U, D, F, B})
        checkerboard.apply(makeMove(f, 2));
    const std::vector<Move> solution = solveTwoPhase(checkerboard, 21);
    ASSERT_FALSE(solution.empty());
    EXPECT_LE(solution.size(), 21u);
    checkerboard.apply(solution);
    EXPECT_TRUE(checkerboard.isSolved());

    EXPECT_TRUE(solveTwoPhase(Cubies{}, 21).empty());
    Cubies twisted;
    twisted.co[0] = 1;
    EXPECT_TRUE(solveTwoPhase(twisted, 21).empty());
    Cubies swapped;
    std::swap(swapped.ep[0], swapped.ep[1]);
    EXPECT_TRUE(solveTwoPhase(swapped, 21).empty());
}

// States whose first or second phase is long, or whose coordinates sit at
// the far ends of the pruning tables: each must be solved within the limit.
TEST(RandomStateCube, SolvesHardStatesWithinTheLimit)
{
    const auto superflip = [] {
        Cubies c;
        c.eo.fill(1);
        return c;
    };
    const auto scrambled = [](const char *moves) {
        CubeState stickers(3);
        stickers.apply(QString::fromLatin1(moves));
        return stickers.toCubies().value_or(Cubies{});
    };
    const struct {
        const char *name;
        Cubies state;
    } cases[] = {
        {"superflip: every edge flipped in place", superflip()},
        {"superflip after a quarter turn", [&] {
             Cubies c = superflip();
             c.apply(makeMove(F, 1));
             return c;
         }()},
        {"deep in the second phase's group", scrambled("U R2 F2 D' L2 B2 U2 F2 R2 U' B2 D R2 L2 F2 D2 U B2 D' R2")},
        {"commutators twisting corners and flipping edges",
         scrambled("R' D' R D R' D' R D U R' D' R D R' D' R D U' F R' F' R U R U' R' F R' F' R U R U' R'")},
    };
    ASSERT_EQ(cases[2].state.twist() + cases[2].state.flip() + cases[2].state.slice(), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.state.isSolved());
        ASSERT_TRUE(c.state.isReachable());
        const std::vector<Move> solution = solveTwoPhase(c.state, MaxCubeScrambleLength);
        ASSERT_FALSE(solution.empty());
        EXPECT_LE(solution.size(), std::size_t{MaxCubeScrambleLength});
        Cubies solved = c.state;
        solved.apply(solution);
        EXPECT_TRUE(solved.isSolved()) << movesText(solution);
    }
}

// Seeded scrambles come out as short as a two-phase search stopping at the
// first solution within 21 moves can make them: a search that loses
// solutions (a wrong bound, a wrong table) makes them longer.
TEST(RandomStateCube, ScramblesAreShortOnAverage)
{
    std::mt19937_64 rng(31);
    constexpr int Count = 200;
    double moves = 0;
    for (int i = 0; i < Count; ++i)
        moves += static_cast<double>(randomStateCubeScramble(rng).size());
    EXPECT_LT(moves / Count, 20.6);
}

// Every piece is equally likely in every slot, in every twist or flip.
TEST(RandomStateCube, DrawnStatesAreUniform)
{
    std::mt19937_64 rng(2024);
    std::array<std::vector<int>, 8> cornerAt, twistAt;
    std::array<std::vector<int>, 12> edgeAt, flipAt;
    for (auto &v : cornerAt)
        v.assign(8, 0);
    for (auto &v : twistAt)
        v.assign(3, 0);
    for (auto &v : edgeAt)
        v.assign(12, 0);
    for (auto &v : flipAt)
        v.assign(2, 0);
    for (int i = 0; i < 4000; ++i) {
        const Cubies c = randomCubies(rng);
        ASSERT_TRUE(c.isReachable());
        for (std::size_t k = 0; k < 8; ++k) {
            ++cornerAt[k][c.cp[k]];
            ++twistAt[k][c.co[k]];
        }
        for (std::size_t k = 0; k < 12; ++k) {
            ++edgeAt[k][c.ep[k]];
            ++flipAt[k][c.eo[k]];
        }
    }
    for (std::size_t k = 0; k < 8; ++k) {
        expectUniform(cornerAt[k], "corner in slot " + std::to_string(k));
        expectUniform(twistAt[k], "twist in slot " + std::to_string(k));
    }
    for (std::size_t k = 0; k < 12; ++k) {
        expectUniform(edgeAt[k], "edge in slot " + std::to_string(k));
        expectUniform(flipAt[k], "flip in slot " + std::to_string(k));
    }
}

// The number of 2x2x2 states at each distance in R, U, F (half turns
// counted as one move), as known from the complete enumeration.
constexpr std::array<int, PocketMaxDistance + 1> PocketDistances{1,     9,      54,      321,     1847,   9992,
                                                                 50136, 227536, 870072, 1887748, 623800, 2644};

// Seeing a cube through a symmetry and turning it agrees with turning it
// first: each symmetry carries every face turn to a face turn, and the
// twist, flip and slice seen through it depend on that coordinate alone.
TEST(CubeSymmetry, ConjugationFollowsTheMoves)
{
    std::mt19937_64 rng(3);
    for (int s = 0; s < symmetry::Count; ++s) {
        SCOPED_TRACE(s);
        for (Move m = 0; m < MoveCount; ++m) {
            const Move seen = symmetry::conjugateMove(m, s);
            ASSERT_GE(seen, 0) << m;
            // Every symmetry is its own inverse.
            ASSERT_EQ(symmetry::conjugateMove(seen, s), m);
        }
        for (int i = 0; i < 20; ++i) {
            const Cubies cube = randomCubies(rng);
            const Cubies seen = symmetry::conjugate(cube, s);
            ASSERT_TRUE(seen.isReachable());
            ASSERT_EQ(symmetry::conjugate(seen, s), cube);
            for (Move m = 0; m < MoveCount; ++m)
                ASSERT_EQ(symmetry::conjugate(cube * Cubies::ofMove(m), s),
                          seen * Cubies::ofMove(symmetry::conjugateMove(m, s)));
            Cubies alike;
            alike.setTwist(cube.twist());
            alike.setFlip(cube.flip());
            alike.setSlice(cube.slice());
            const Cubies alikeSeen = symmetry::conjugate(alike, s);
            EXPECT_EQ(alikeSeen.twist(), seen.twist());
            EXPECT_EQ(alikeSeen.flip(), seen.flip());
            EXPECT_EQ(alikeSeen.slice(), seen.slice());
            // Likewise the middle-layer edges' slots with their flips: the
            // other pieces put back and unflipped change nothing of it.
            Cubies middle = cube;
            middle.cp = Cubies{}.cp;
            middle.co = Cubies{}.co;
            for (std::size_t j = 0; j < 12; ++j)
                if (middle.ep[j] < FR)
                    middle.eo[j] = 0;
            EXPECT_EQ(twophase::sliceFlip(symmetry::conjugate(middle, s)), twophase::sliceFlip(seen));
        }
    }
}

// A table kept by classes of one coordinate gives, for every pair of raw
// coordinates, the distance a table of all pairs gives. Representatives
// that some symmetries leave alone are where a careless build goes wrong.
TEST(CubeSymmetry, PruningByClassesMatchesPruningOfAllPairs)
{
    using SetFn = void (*)(Cubies &, int);
    using GetFn = int (*)(const Cubies &);
    struct Coordinate {
        int count;
        SetFn set;
        GetFn get;
    };
    const Coordinate twist{2187, [](Cubies &c, int v) { c.setTwist(v); }, [](const Cubies &c) { return c.twist(); }};
    const Coordinate flip{2048, [](Cubies &c, int v) { c.setFlip(v); }, [](const Cubies &c) { return c.flip(); }};
    const Coordinate slice{495, [](Cubies &c, int v) { c.setSlice(v); }, [](const Cubies &c) { return c.slice(); }};
    const auto moves = [](const Coordinate &c) {
        pruning::MoveTable<MoveCount> table;
        for (int v = 0; v < c.count; ++v) {
            Cubies cube;
            c.set(cube, v);
            for (Move m = 0; m < MoveCount; ++m)
                table.next.push_back(static_cast<std::uint16_t>(c.get(cube * Cubies::ofMove(m))));
        }
        return table;
    };
    const struct {
        const char *name;
        Coordinate reduced, other;
    } cases[] = {
        {"flip classes against twist", flip, twist},
        {"flip classes against slice", flip, slice},
        {"twist classes against slice", twist, slice},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const pruning::MoveTable<MoveCount> a = moves(row.reduced);
        const pruning::MoveTable<MoveCount> b = moves(row.other);
        const symmetry::Conjugation aSeen = symmetry::conjugation(row.reduced.count, row.reduced.set, row.reduced.get);
        const symmetry::Conjugation bSeen = symmetry::conjugation(row.other.count, row.other.set, row.other.get);
        const symmetry::Classes classes = symmetry::classes(aSeen, row.reduced.count);
        EXPECT_LT(classes.count(), row.reduced.count / 4);
        const pruning::NibbleTable byClass = pruning::buildSymmetricPruning(a, classes, b, bSeen, row.other.count);
        const std::vector<std::uint8_t> all = pruning::pruningDepths(a, row.reduced.count, b, row.other.count);
        int wrong = 0;
        for (int ia = 0; ia < row.reduced.count; ++ia) {
            const std::size_t rowStart = static_cast<std::size_t>(classes.classIndex(ia) * row.other.count);
            for (int ib = 0; ib < row.other.count; ++ib) {
                const int got = byClass.get(rowStart + static_cast<std::size_t>(bSeen.at(ib, classes.symmetry(ia))));
                if (got != all[static_cast<std::size_t>(ia * row.other.count + ib)])
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The second phase follows the corners' and layer edges' permutations as a
// class and a symmetry: along any second-phase moves, the class's
// representative seen through the symmetry is the permutation itself.
TEST(CubeSymmetry, PermutationClassesFollowSecondPhaseMoves)
{
    const std::unique_ptr<const twophase::Tables> tables = twophase::buildTables();
    const auto expectSame = [](const symmetry::Classes &classes, twophase::SymCoord followed, const Cubies &cube,
                               bool corners) {
        Cubies representative;
        const int rep = classes.representative[static_cast<std::size_t>(followed.cls)];
        corners ? representative.setCornerPermutation(rep) : representative.setLayerEdgePermutation(rep);
        const Cubies seen = symmetry::conjugate(representative, followed.sym);
        EXPECT_EQ(corners ? seen.cornerPermutation() : seen.layerEdgePermutation(),
                  corners ? cube.cornerPermutation() : cube.layerEdgePermutation());
    };
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int> move(0, twophase::Phase2MoveCount - 1);
    Cubies cube;
    twophase::SymCoord corners = twophase::Tables::symCoord(tables->cornerClasses, 0);
    twophase::SymCoord edges = twophase::Tables::symCoord(tables->edgeClasses, 0);
    for (int step = 0; step < 300; ++step) {
        const int k = move(rng);
        cube.apply(twophase::Phase2Moves[static_cast<std::size_t>(k)]);
        corners = tables->cornersAfter(corners, k);
        edges = tables->edgesAfter(edges, k);
        SCOPED_TRACE(step);
        expectSame(tables->cornerClasses, corners, cube, true);
        expectSame(tables->edgeClasses, edges, cube, false);
    }
}

TEST(RandomStatePocket, TableHoldsTheExactDistanceDistribution)
{
    EXPECT_EQ(pocketDistanceCounts(), PocketDistances);
}

TEST(RandomStatePocket, ScrambleLengthsFollowTheDistanceDistribution)
{
    std::mt19937_64 rng(99);
    // Distances 4 to 6 and 10 to 11 are pooled so every cell expects plenty.
    const auto cell = [](std::size_t d) { return d <= 6 ? 0 : d >= 10 ? 4 : static_cast<int>(d) - 6; };
    std::vector<int> observed(5, 0);
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        Cubies drawn;
        const std::vector<Move> scramble = randomStatePocketScramble(rng, &drawn);
        ASSERT_GE(scramble.size(), std::size_t{MinPocketDistance});
        ASSERT_LE(scramble.size(), std::size_t{PocketMaxDistance});
        for (const Move m : scramble)
            ASSERT_TRUE(faceOf(m) == R || faceOf(m) == U || faceOf(m) == F);
        if (i < 200) {
            CubeState stickers(2);
            ASSERT_TRUE(stickers.apply(QString::fromStdString(movesText(scramble))));
            ASSERT_EQ(stickers, CubeState::fromCubies(drawn, 2)) << movesText(scramble);
        }
        ++observed[static_cast<std::size_t>(cell(scramble.size()))];
    }
    std::vector<double> expected(5, 0);
    const int eligible = PocketStateCount - 1 - 9 - 54 - 321;
    for (std::size_t d = MinPocketDistance; d <= PocketMaxDistance; ++d)
        expected[static_cast<std::size_t>(cell(d))] += double(draws) * PocketDistances[d] / eligible;
    EXPECT_LT(chiSquare(observed, expected), critical(4));
}

TEST(RandomStatePocket, SolutionsAreOptimal)
{
    const std::vector<std::pair<const char *, int>> cases{
        {"R U R' U' ", 4}, {"F R U ", 3}, {"F R U R' U' F' ", 6}, {"R2 U2 ", 2}};
    for (const auto &[text, length] : cases) {
        CubeState target(2);
        ASSERT_TRUE(target.apply(QString::fromLatin1(text)));
        // Find the pieces by applying the same moves to them.
        Cubies pieces;
        for (const QString &token : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const Face f = token[0] == QLatin1Char('R') ? R : token[0] == QLatin1Char('U') ? U : F;
            pieces.apply(makeMove(f, token.size() == 1 ? 1 : token[1] == QLatin1Char('2') ? 2 : 3));
        }
        ASSERT_EQ(CubeState::fromCubies(pieces, 2), target);
        EXPECT_EQ(solvePocket(pocketIndex(pieces)).size(), std::size_t(length)) << text;
    }
}

TEST(ScrambleGenerator, RandomStateServesOnlyTheTwoAndThreeLayerCubes)
{
    ScrambleGenerator generator([seed = std::uint64_t{5}]() mutable { return seed++; });
    const QString three = generator.newScramble(QStringLiteral("三阶"), 25, ScrambleMode::RandomState);
    const QString two = generator.newScramble(QStringLiteral("二阶"), 25, ScrambleMode::RandomState);
    for (const QString &text : {three, two}) {
        EXPECT_TRUE(text.endsWith(QLatin1Char(' ')));
        EXPECT_FALSE(text.contains(QStringLiteral("  ")));
        EXPECT_TRUE(CubeState(3).apply(text));
    }
    EXPECT_LE(three.count(QLatin1Char(' ')), MaxCubeScrambleLength);
    EXPECT_FALSE(two.contains(QLatin1Char('L')) || two.contains(QLatin1Char('B')) || two.contains(QLatin1Char('D')));

    // The bigger cubes keep random moves: the same seed gives the same text.
    ScrambleGenerator a([] { return std::uint64_t{42}; });
    ScrambleGenerator b([] { return std::uint64_t{42}; });
    for (const char16_t *kind : {u"四阶", u"五阶"})
        EXPECT_EQ(a.newScramble(QString::fromUtf16(kind), 30, ScrambleMode::RandomState),
                  b.newScramble(QString::fromUtf16(kind), 30, ScrambleMode::RandomMoves));
    EXPECT_EQ(a.newScramble(QStringLiteral("六阶"), 30, ScrambleMode::RandomState),
              QString::fromUtf16(UnsupportedKindText));
}

}  // namespace
