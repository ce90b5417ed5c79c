#include "puzzles/twophasedata.h"

#include <algorithm>
#include <array>

namespace tovo::cube::twophase {

namespace {

// Fills a table of the given moves from a setter and a getter of one
// coordinate on the pieces.
template <std::size_t N, typename Set, typename Get>
MoveTable<static_cast<int>(N)> buildMoves(int count, const std::array<Move, N> &moves, Set set, Get get)
{
    MoveTable<static_cast<int>(N)> table;
    table.next.resize(static_cast<std::size_t>(count) * N);
    for (int c = 0; c < count; ++c) {
        Cubies cube;
        set(cube, c);
        for (std::size_t k = 0; k < N; ++k)
            table.next[static_cast<std::size_t>(c) * N + k] =
                static_cast<std::uint16_t>(get(cube * Cubies::ofMove(moves[k])));
    }
    return table;
}

constexpr std::array<Move, MoveCount> AllMoves = [] {
    std::array<Move, MoveCount> moves{};
    for (Move m = 0; m < MoveCount; ++m)
        moves[static_cast<std::size_t>(m)] = m;
    return moves;
}();

// The move table of a permutation of eight pieces that the second phase's
// moves keep in the first eight slots (the corners, or the U and D layer
// edges), composed on the permutations alone rather than on whole cubes.
MoveTable<Phase2MoveCount> buildPermutationMoves(bool corners)
{
    std::array<std::array<std::uint8_t, 8>, Phase2MoveCount> from{};
    for (std::size_t k = 0; k < from.size(); ++k) {
        const Cubies &move = Cubies::ofMove(Phase2Moves[k]);
        for (std::size_t i = 0; i < 8; ++i)
            from[k][i] = corners ? move.cp[i] : move.ep[i];
    }
    MoveTable<Phase2MoveCount> table;
    table.next.resize(static_cast<std::size_t>(CornerPermCount * Phase2MoveCount));
    std::array<std::uint8_t, 8> pieces{};
    std::array<std::uint8_t, 8> turned{};
    for (int c = 0; c < CornerPermCount; ++c) {
        unrankPermutation(c, pieces.data(), 8);
        for (std::size_t k = 0; k < from.size(); ++k) {
            for (std::size_t i = 0; i < 8; ++i)
                turned[i] = pieces[from[k][i]];
            table.next[static_cast<std::size_t>(c * Phase2MoveCount) + k] =
                static_cast<std::uint16_t>(rankPermutation(turned.data(), 8));
        }
    }
    return table;
}

// Which four of the eight U and D layer slots (corners, or the edges of
// those layers) hold D-layer pieces, 0 when they are home; the pieces'
// order within each layer does not count. D-layer pieces are 4 to 7 both
// among the corners and among the edges.
static_assert(DR == 4 && DFR == 4);
}  // namespace

int layerSplit(const std::uint8_t *pieces)
{
    return rankFourOf(pieces, 8, DR);
}

namespace {

void setLayerSplit(std::uint8_t *pieces, int split)
{
    unrankFourOf(split, pieces, 8, DR, UR);
}

// Where the middle-layer edges are and how each is flipped, in the order
// of their slots: slice * 16 + their flips.
}  // namespace

int sliceFlip(const Cubies &c)
{
    int flips = 0;
    for (std::size_t j = 0; j < 12; ++j)
        if (c.ep[j] >= FR)
            flips = flips * 2 + c.eo[j];
    return c.slice() * 16 + flips;
}

namespace {

void setSliceFlip(Cubies &c, int v)
{
    c.setSlice(v / 16);
    int bit = 8;
    for (std::size_t j = 0; j < 12; ++j) {
        c.eo[j] = 0;
        if (c.ep[j] >= FR) {
            c.eo[j] = (v & bit) != 0 ? 1 : 0;
            bit /= 2;
        }
    }
}


// For each class and second-phase move, the class and symmetry of its
// representative after the move, packed as class * Count + symmetry.
std::vector<std::uint16_t> classMoves(const MoveTable<Phase2MoveCount> &raw, const symmetry::Classes &classes)
{
    std::vector<std::uint16_t> moves(static_cast<std::size_t>(classes.count() * Phase2MoveCount));
    for (int c = 0; c < classes.count(); ++c)
        for (int k = 0; k < Phase2MoveCount; ++k)
            moves[static_cast<std::size_t>(c * Phase2MoveCount + k)] =
                classes.classOf[static_cast<std::size_t>(raw.at(classes.representative[static_cast<std::size_t>(c)], k))];
    return moves;
}

}  // namespace

int Tables::twistSliceDistance(int tw, int sf) const
{
    int distance = 0;
    while (tw != 0 || sf != 0) {
        const int closer = (twistSlice.get(twistSliceIndex(tw, sf)) + 2) % 3;
        for (Move m = 0; m < MoveCount; ++m) {
            if (twistSlice.get(twistSliceIndex(twist.at(tw, m), slice.at(sf, m))) == closer) {
                tw = twist.at(tw, m);
                sf = slice.at(sf, m);
                break;
            }
        }
        ++distance;
    }
    return distance;
}

std::size_t Tables::bytes() const
{
    return twist.bytes() + flip.bytes() + slice.bytes() + twistSeen.bytes() + sliceSeen.bytes() + sliceFlipSeen.bytes() +
           twistClasses.bytes() + flipClasses.bytes() + flipSlice.bytes() + twistFlip.bytes() + twistSlice.bytes() +
           slicePerm.bytes() + edgeSplit.bytes() + cornerSplit.bytes() + cornerClasses.bytes() + edgeClasses.bytes() +
           (cornerMoves.size() + edgeMoves.size()) * sizeof(std::uint16_t) + slicePermSeen.bytes() +
           edgeSplitSeen.bytes() + cornerSplitSeen.bytes() + sizeof(phase2MoveSeen) + cornerSlicePerm.bytes() +
           edgeSlicePerm.bytes() + cornerEdgeSplit.bytes() + edgeCornerSplit.bytes();
}

std::unique_ptr<const Tables> buildTables()
{
    auto t = std::make_unique<Tables>();
    t->twist = buildMoves(TwistCount, AllMoves, [](Cubies &c, int v) { c.setTwist(v); }, [](const Cubies &c) { return c.twist(); });
    t->flip = buildMoves(FlipCount, AllMoves, [](Cubies &c, int v) { c.setFlip(v); }, [](const Cubies &c) { return c.flip(); });
    t->slice = buildMoves(SliceFlipCount, AllMoves, setSliceFlip, sliceFlip);
    const MoveTable<MoveCount> sliceOnly = buildMoves(SliceCount, AllMoves, [](Cubies &c, int v) { c.setSlice(v); }, [](const Cubies &c) { return c.slice(); });
    t->twistSeen = symmetry::conjugation(TwistCount, [](Cubies &c, int v) { c.setTwist(v); },
                                         [](const Cubies &c) { return c.twist(); });
    const symmetry::Conjugation flipSeen = symmetry::conjugation(
        FlipCount, [](Cubies &c, int v) { c.setFlip(v); }, [](const Cubies &c) { return c.flip(); });
    t->sliceSeen = symmetry::conjugation(SliceCount, [](Cubies &c, int v) { c.setSlice(v); },
                                         [](const Cubies &c) { return c.slice(); });
    t->twistClasses = symmetry::classes(t->twistSeen, TwistCount);
    t->flipClasses = symmetry::classes(flipSeen, FlipCount);
    t->sliceFlipSeen = symmetry::conjugation(SliceFlipCount, setSliceFlip, sliceFlip);
    t->twistSlice = buildSymmetricMod3Pruning(t->twist, t->twistClasses, t->slice, t->sliceFlipSeen, SliceFlipCount);
    t->flipSlice = buildSymmetricPruning(t->flip, t->flipClasses, sliceOnly, t->sliceSeen, SliceCount);
    // twist against flip sees how corners and edges interfere, which the
    // two tables with the slice, each on its own, cannot.
    t->twistFlip = buildSymmetricPruning(t->flip, t->flipClasses, t->twist, t->twistSeen, TwistCount);
    // The second phase's tables.
    static_assert(LayerEdgeCount == CornerPermCount);
    const MoveTable<Phase2MoveCount> cornerPerm = buildPermutationMoves(true);
    const MoveTable<Phase2MoveCount> layerEdges = buildPermutationMoves(false);
    t->slicePerm = buildMoves(SlicePermCount, Phase2Moves, [](Cubies &c, int v) { c.setSlicePermutation(v); },
                                    [](const Cubies &c) { return c.slicePermutation(); });
    const auto setEdgeSplit = [](Cubies &c, int v) { setLayerSplit(c.ep.data(), v); };
    const auto edgeSplit = [](const Cubies &c) { return layerSplit(c.ep.data()); };
    const auto setCornerSplit = [](Cubies &c, int v) { setLayerSplit(c.cp.data(), v); };
    const auto cornerSplit = [](const Cubies &c) { return layerSplit(c.cp.data()); };
    t->edgeSplit = buildMoves(EdgeSplitCount, Phase2Moves, setEdgeSplit, edgeSplit);
    t->cornerSplit = buildMoves(EdgeSplitCount, Phase2Moves, setCornerSplit, cornerSplit);
    t->slicePermSeen = symmetry::conjugation(SlicePermCount, [](Cubies &c, int v) { c.setSlicePermutation(v); },
                                             [](const Cubies &c) { return c.slicePermutation(); });
    t->edgeSplitSeen = symmetry::conjugation(EdgeSplitCount, setEdgeSplit, edgeSplit);
    t->cornerSplitSeen = symmetry::conjugation(EdgeSplitCount, setCornerSplit, cornerSplit);
    t->cornerClasses = symmetry::classes(
        symmetry::conjugation(CornerPermCount, [](Cubies &c, int v) { c.setCornerPermutation(v); },
                              [](const Cubies &c) { return c.cornerPermutation(); }),
        CornerPermCount);
    t->edgeClasses = symmetry::classes(
        symmetry::conjugation(LayerEdgeCount, [](Cubies &c, int v) { c.setLayerEdgePermutation(v); },
                              [](const Cubies &c) { return c.layerEdgePermutation(); }),
        LayerEdgeCount);
    t->cornerMoves = classMoves(cornerPerm, t->cornerClasses);
    t->edgeMoves = classMoves(layerEdges, t->edgeClasses);
    for (int s = 0; s < symmetry::Count; ++s)
        for (std::size_t k = 0; k < Phase2Moves.size(); ++k) {
            const Move seen = symmetry::conjugateMove(Phase2Moves[k], s);
            t->phase2MoveSeen[static_cast<std::size_t>(s)][k] =
                static_cast<std::uint8_t>(std::find(Phase2Moves.begin(), Phase2Moves.end(), seen) - Phase2Moves.begin());
        }
    t->cornerSlicePerm = buildSymmetricPruning(cornerPerm, t->cornerClasses, t->slicePerm, t->slicePermSeen, SlicePermCount);
    t->edgeSlicePerm = buildSymmetricPruning(layerEdges, t->edgeClasses, t->slicePerm, t->slicePermSeen, SlicePermCount);
    // Corners against the split of the layer edges between U and D, and
    // edges against that of the corners: they see how corners and edges
    // interfere, which the tables above, each on its own, cannot.
    t->cornerEdgeSplit = buildSymmetricPruning(cornerPerm, t->cornerClasses, t->edgeSplit, t->edgeSplitSeen, EdgeSplitCount);
    t->edgeCornerSplit = buildSymmetricPruning(layerEdges, t->edgeClasses, t->cornerSplit, t->cornerSplitSeen, EdgeSplitCount);
    return t;
}

}  // namespace tovo::cube::twophase
