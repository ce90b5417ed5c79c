#include "cube/twophase.h"

#include "cube/cubestate.h"
#include "cube/twophasetables.h"

#include <algorithm>
#include <chrono>
#include <array>
#include <bit>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>

namespace tovo::cube {

namespace {

using namespace pruning;

constexpr int TwistCount = 2187;
constexpr int FlipCount = 2048;
constexpr int SliceCount = 495;
constexpr int SliceFlipCount = SliceCount * 16;
constexpr int CornerPermCount = 40320;
constexpr int LayerEdgeCount = 40320;
constexpr int SlicePermCount = 24;
constexpr int EdgeSplitCount = 70;  // 8 choose 4

// The second phase's moves: every turn of U and D, half turns of the others.
constexpr std::array<Move, 10> Phase2Moves{0, 1, 2, 9, 10, 11, 4, 13, 7, 16};
constexpr int Phase2MoveCount = static_cast<int>(Phase2Moves.size());

// Fills a table from a setter and a getter of one coordinate on the pieces,
// turning each face a quarter at a time so the other powers come along.
template <typename Set, typename Get>
MoveTable<MoveCount> buildMoves(int count, Set set, Get get)
{
    MoveTable<MoveCount> table;
    table.next.resize(static_cast<std::size_t>(count * MoveCount));
    for (int c = 0; c < count; ++c) {
        Cubies cube;
        set(cube, c);
        for (int f = 0; f < 6; ++f) {
            Cubies turned = cube;
            for (int t = 0; t < 3; ++t) {
                turned = turned * Cubies::OfMove(f * 3);
                table.next[static_cast<std::size_t>(c * MoveCount + f * 3 + t)] =
                    static_cast<std::uint16_t>(get(turned));
            }
        }
    }
    return table;
}

template <typename Set, typename Get>
MoveTable<Phase2MoveCount> buildPhase2Moves(int count, Set set, Get get)
{
    MoveTable<Phase2MoveCount> table;
    table.next.resize(static_cast<std::size_t>(count * Phase2MoveCount));
    for (int c = 0; c < count; ++c) {
        Cubies cube;
        set(cube, c);
        for (int k = 0; k < Phase2MoveCount; ++k) {
            const Cubies turned = cube * Cubies::OfMove(Phase2Moves[static_cast<std::size_t>(k)]);
            table.next[static_cast<std::size_t>(c * Phase2MoveCount + k)] = static_cast<std::uint16_t>(get(turned));
        }
    }
    return table;
}

// The move table of a permutation of eight pieces that the second phase's
// moves keep in the first eight slots (the corners, or the U and D layer
// edges), composed on the permutations alone rather than on whole cubes.
MoveTable<Phase2MoveCount> buildPermutationMoves(bool corners)
{
    std::array<std::array<std::uint8_t, 8>, Phase2MoveCount> from{};
    for (std::size_t k = 0; k < from.size(); ++k) {
        const Cubies &move = Cubies::OfMove(Phase2Moves[k]);
        for (std::size_t i = 0; i < 8; ++i)
            from[k][i] = corners ? move.cp[i] : move.ep[i];
    }
    MoveTable<Phase2MoveCount> table;
    table.next.resize(static_cast<std::size_t>(CornerPermCount * Phase2MoveCount));
    std::array<std::uint8_t, 8> pieces{};
    std::array<std::uint8_t, 8> turned{};
    for (int c = 0; c < CornerPermCount; ++c) {
        UnrankPermutation(c, pieces.data(), 8);
        for (std::size_t k = 0; k < from.size(); ++k) {
            for (std::size_t i = 0; i < 8; ++i)
                turned[i] = pieces[from[k][i]];
            table.next[static_cast<std::size_t>(c * Phase2MoveCount) + k] =
                static_cast<std::uint16_t>(RankPermutation(turned.data(), 8));
        }
    }
    return table;
}

constexpr int choose(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    int r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// Which four of the eight U and D layer slots (corners, or the edges of
// those layers) hold D-layer pieces, 0 when they are home; the pieces'
// order within each layer does not count. D-layer pieces are 4 to 7 both
// among the corners and among the edges.
static_assert(DR == 4 && DFR == 4);
int layerSplit(const std::uint8_t *pieces)
{
    int s = 0;
    int found = 0;
    for (int j = 7; j >= 0; --j) {
        if (pieces[j] >= DR) {
            s += choose(7 - j, found + 1);
            ++found;
        }
    }
    return s;
}

void setLayerSplit(std::uint8_t *pieces, int split)
{
    std::array<bool, 8> down{};
    int found = 3;
    for (int j = 0; j < 8 && found >= 0; ++j) {
        const int n = choose(7 - j, found + 1);
        if (split >= n) {
            split -= n;
            down[static_cast<std::size_t>(j)] = true;
            --found;
        }
    }
    std::uint8_t nextUp = UR;
    std::uint8_t nextDown = DR;
    for (std::size_t j = 0; j < 8; ++j)
        pieces[j] = down[j] ? nextDown++ : nextUp++;
}

// Where the middle-layer edges are and how each is flipped, in the order
// of their slots: slice * 16 + their flips.
int sliceFlip(const Cubies &c)
{
    int flips = 0;
    for (std::size_t j = 0; j < 12; ++j)
        if (c.ep[j] >= FR)
            flips = flips * 2 + c.eo[j];
    return c.Slice() * 16 + flips;
}

void setSliceFlip(Cubies &c, int v)
{
    c.SetSlice(v / 16);
    int bit = 8;
    for (std::size_t j = 0; j < 12; ++j) {
        c.eo[j] = 0;
        if (c.ep[j] >= FR) {
            c.eo[j] = (v & bit) != 0 ? 1 : 0;
            bit /= 2;
        }
    }
}

struct Tables {
    MoveTable<MoveCount> twist, flip, slice;
    MoveTable<Phase2MoveCount> layerEdges, slicePerm, cornerPerm2, edgeSplit, cornerSplit;
    symmetry::Conjugation twistSeen, sliceSeen, sliceFlipSeen;
    symmetry::Classes twistClasses, flipClasses;
    NibbleTable flipSlice{0}, twistFlip{0};
    Mod3Table twistSlice{0};
    NibbleTable cornerSlicePerm{0}, edgeSlicePerm{0};
    Mod3Table cornerEdgeSplit{0}, edgeCornerSplit{0};

    // The first phase's distances: each pair looked up in the row of the
    // flip's (or twist's) class, the other coordinate seen alike.
    int twistFlipDistance(int tw, int fl) const
    {
        const int c = flipClasses.classOf[static_cast<std::size_t>(fl)];
        return twistFlip.get(static_cast<std::size_t>((c / symmetry::Count) * TwistCount + twistSeen.at(tw, c % symmetry::Count)));
    }
    // Twist against the middle-layer edges with their flips is kept as
    // residues: the exact distance of a neighbour of a pair `from` away,
    // and that of a pair found by walking down to solved.
    std::size_t twistSliceIndex(int tw, int sf) const
    {
        const int c = twistClasses.classOf[static_cast<std::size_t>(tw)];
        return static_cast<std::size_t>((c / symmetry::Count) * SliceFlipCount + sliceFlipSeen.at(sf, c % symmetry::Count));
    }
    int twistSliceAfter(int from, int tw, int sf) const { return twistSlice.after(from, twistSliceIndex(tw, sf)); }
    int twistSliceDistance(int tw, int sf) const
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
    int flipSliceDistance(int fl, int sl) const
    {
        const int c = flipClasses.classOf[static_cast<std::size_t>(fl)];
        return flipSlice.get(static_cast<std::size_t>((c / symmetry::Count) * SliceCount + sliceSeen.at(sl / 16, c % symmetry::Count)));
    }

    std::size_t bytes() const
    {
        return twist.bytes() + flip.bytes() + slice.bytes() + layerEdges.bytes() +
               slicePerm.bytes() + cornerPerm2.bytes() + edgeSplit.bytes() + cornerEdgeSplit.bytes() + edgeCornerSplit.bytes() + cornerSplit.bytes() + twistSeen.bytes() + sliceSeen.bytes() + sliceFlipSeen.bytes() + twistClasses.bytes() + flipClasses.bytes() + twistFlip.bytes() + twistSlice.bytes() + flipSlice.bytes() +
               cornerSlicePerm.bytes() + edgeSlicePerm.bytes();
    }
};



std::unique_ptr<const Tables> buildTables()
{
    auto t = std::make_unique<Tables>();
    t->twist = buildMoves(TwistCount, [](Cubies &c, int v) { c.SetTwist(v); }, [](const Cubies &c) { return c.Twist(); });
    t->flip = buildMoves(FlipCount, [](Cubies &c, int v) { c.SetFlip(v); }, [](const Cubies &c) { return c.Flip(); });
    t->slice = buildMoves(SliceFlipCount, setSliceFlip, sliceFlip);
    const MoveTable<MoveCount> sliceOnly = buildMoves(SliceCount, [](Cubies &c, int v) { c.SetSlice(v); }, [](const Cubies &c) { return c.Slice(); });
    static_assert(LayerEdgeCount == CornerPermCount);
    t->cornerPerm2 = buildPermutationMoves(true);
    t->layerEdges = buildPermutationMoves(false);
    t->slicePerm = buildPhase2Moves(SlicePermCount, [](Cubies &c, int v) { c.SetSlicePermutation(v); },
                                    [](const Cubies &c) { return c.SlicePermutation(); });
    t->edgeSplit = buildPhase2Moves(EdgeSplitCount, [](Cubies &c, int v) { setLayerSplit(c.ep.data(), v); },
                                    [](const Cubies &c) { return layerSplit(c.ep.data()); });
    t->cornerSplit = buildPhase2Moves(EdgeSplitCount, [](Cubies &c, int v) { setLayerSplit(c.cp.data(), v); },
                                      [](const Cubies &c) { return layerSplit(c.cp.data()); });
    t->twistSeen = symmetry::conjugation(TwistCount, [](Cubies &c, int v) { c.SetTwist(v); },
                                         [](const Cubies &c) { return c.Twist(); });
    const symmetry::Conjugation flipSeen = symmetry::conjugation(
        FlipCount, [](Cubies &c, int v) { c.SetFlip(v); }, [](const Cubies &c) { return c.Flip(); });
    t->sliceSeen = symmetry::conjugation(SliceCount, [](Cubies &c, int v) { c.SetSlice(v); },
                                         [](const Cubies &c) { return c.Slice(); });
    t->twistClasses = symmetry::classes(t->twistSeen, TwistCount);
    t->flipClasses = symmetry::classes(flipSeen, FlipCount);
    t->sliceFlipSeen = symmetry::conjugation(SliceFlipCount, setSliceFlip, sliceFlip);
    t->twistSlice = buildSymmetricMod3Pruning(t->twist, t->twistClasses, t->slice, t->sliceFlipSeen, SliceFlipCount);
    t->flipSlice = buildSymmetricPruning(t->flip, t->flipClasses, sliceOnly, t->sliceSeen, SliceCount);
    // Twist against flip sees how corners and edges interfere, which the
    // two tables with the slice, each on its own, cannot.
    t->twistFlip = buildSymmetricPruning(t->flip, t->flipClasses, t->twist, t->twistSeen, TwistCount);
    t->cornerSlicePerm = buildPruning(t->cornerPerm2, CornerPermCount, t->slicePerm, SlicePermCount);
    t->edgeSlicePerm = buildPruning(t->layerEdges, LayerEdgeCount, t->slicePerm, SlicePermCount);
    // Corners against the split of the layer edges between U and D, and
    // edges against that of the corners: they see how corners and edges
    // interfere, which the tables above, each on its own, cannot.
    t->cornerEdgeSplit = buildMod3Pruning(t->cornerPerm2, CornerPermCount, t->edgeSplit, EdgeSplitCount);
    t->edgeCornerSplit = buildMod3Pruning(t->layerEdges, LayerEdgeCount, t->cornerSplit, EdgeSplitCount);
    return t;
}

struct TableStore {
    std::once_flag started;
    std::shared_future<std::shared_ptr<const Tables>> tables;
};

TableStore &store()
{
    static TableStore s;
    return s;
}

const Tables &tables()
{
    StartBuildingTwoPhaseTables();
    return *store().tables.get();
}

// The faces that may follow a move, one bit per face: never the same face
// twice, and of two opposite faces only in one order (U before D, R before
// L, F before B). Indexed by the last move, MoveCount for none.
constexpr std::array<unsigned, MoveCount + 1> NextFaces = [] {
    std::array<unsigned, MoveCount + 1> faces{};
    for (Move last = 0; last <= MoveCount; ++last)
        for (int f = 0; f < 6; ++f)
            if (last == MoveCount || (f != FaceOf(last) && FaceOf(last) != f + 3))
                faces[static_cast<std::size_t>(last)] |= 1u << f;
    return faces;
}();

// The same one bit per move.
constexpr std::array<unsigned, MoveCount + 1> NextMoves = [] {
    std::array<unsigned, MoveCount + 1> moves{};
    for (Move last = 0; last <= MoveCount; ++last)
        for (Move m = 0; m < MoveCount; ++m)
            if (NextFaces[static_cast<std::size_t>(last)] & (1u << FaceOf(m)))
                moves[static_cast<std::size_t>(last)] |= 1u << m;
    return moves;
}();

// The same for the second phase, one bit per entry of Phase2Moves.
constexpr std::array<unsigned, MoveCount + 1> NextPhase2Moves = [] {
    std::array<unsigned, MoveCount + 1> moves{};
    for (Move last = 0; last <= MoveCount; ++last)
        for (std::size_t k = 0; k < Phase2Moves.size(); ++k)
            if (NextFaces[static_cast<std::size_t>(last)] & (1u << FaceOf(Phase2Moves[k])))
                moves[static_cast<std::size_t>(last)] |= 1u << k;
    return moves;
}();

// The longest second phase tried. Longer ones cost more search than the
// longer first phases they spare, and the solutions come out shorter too.
constexpr int MaxSecondPhase = 11;

// The cube seen after a quarter turn about the U-D axis, and the move of
// that view for each move of the cube. Its first phase is the same problem,
// but its flip counts edge orientation against R and L where the cube's
// counts it against F and B, so twist against its flip bounds the first
// phase anew from the same table.
struct QuarterView {
    Cubies cubies;
    std::array<Move, MoveCount> moveOf{};
};

QuarterView quarterView(const Cubies &cube)
{
    std::array<Face, 6> faceOf{};
    QuarterView view{CubeState::FromCubies(cube, 3).Rotated(U, faceOf).ToCubies().value_or(Cubies{}), {}};
    std::array<Face, 6> seenAs{};
    for (std::size_t f = 0; f < 6; ++f)
        seenAs[static_cast<std::size_t>(faceOf[f])] = static_cast<Face>(f);
    for (Move m = 0; m < MoveCount; ++m)
        view.moveOf[static_cast<std::size_t>(m)] = MakeMove(seenAs[static_cast<std::size_t>(FaceOf(m))], TurnsOf(m));
    return view;
}

class Search {
public:
    Search(const Tables &t, const Cubies &start, int maxLength)
        : m_t(t), m_start(start), m_maxLength(maxLength), m_view(quarterView(start))
    {
        Node &n = m_root;
        n.twist = start.Twist();
        n.flip = start.Flip();
        n.slice = sliceFlip(start);
        n.viewTwist = m_view.cubies.Twist();
        n.viewFlip = m_view.cubies.Flip();
        n.twistSlice = t.twistSliceDistance(n.twist, n.slice);
        m_firstBound = std::max({n.twistSlice, t.flipSliceDistance(n.flip, n.slice), t.twistFlipDistance(n.twist, n.flip),
                                 t.twistFlipDistance(n.viewTwist, n.viewFlip)});
    }

    // The fewest first-phase moves there can be.
    int firstBound() const
    {
        return m_firstBound;
    }

    // Tries every first phase of exactly `depth1` moves; true once one of
    // them leads to a whole solution within the limit.
    bool tryFirstPhaseOf(int depth1) { return phase1(m_root, 0, depth1); }
    std::vector<Move> solution() const { return {m_moves.begin(), m_moves.begin() + m_length}; }

private:
    // A first-phase node: its coordinates, and twist and flip of the
    // quarter view.
    struct Node {
        int twist, flip, slice;
        int viewTwist, viewFlip;
        int twistSlice;
    };

    bool phase1(const Node &node, int depth, int togo)
    {
        if (togo == 0) {
            // A first phase ending in a move of the second adds nothing a
            // shorter one did not already try.
            if (depth > 0) {
                const Move last = m_moves[static_cast<std::size_t>(depth - 1)];
                if (FaceOf(last) == U || FaceOf(last) == D || TurnsOf(last) == 2)
                    return false;
            }
            return startPhase2(depth);
        }
        const Move last = depth > 0 ? m_moves[static_cast<std::size_t>(depth - 1)] : MoveCount;
        const std::uint16_t *twists = &m_t.twist.next[static_cast<std::size_t>(node.twist * MoveCount)];
        const std::uint16_t *flips = &m_t.flip.next[static_cast<std::size_t>(node.flip * MoveCount)];
        const std::uint16_t *slices = &m_t.slice.next[static_cast<std::size_t>(node.slice * MoveCount)];
        // Twist against flip first, for every move at once: the loads do
        // not wait on each other nor on a branch. It stops three children
        // in four; the others are asked only of those it lets through.
        unsigned passed = 0;
        for (Move m = 0; m < MoveCount; ++m)
            passed |= static_cast<unsigned>(m_t.twistFlipDistance(twists[m], flips[m]) < togo) << m;
        passed &= NextMoves[static_cast<std::size_t>(last)];
        // Then the two with the slice, and twist against flip of the
        // quarter view, each over those still in.
        std::array<int, MoveCount> twistSlices{};
        for (unsigned left = passed; left != 0; left &= left - 1) {
            const Move m = std::countr_zero(left);
            twistSlices[static_cast<std::size_t>(m)] = m_t.twistSliceAfter(node.twistSlice, twists[m], slices[m]);
            const bool out =
                std::max(twistSlices[static_cast<std::size_t>(m)], m_t.flipSliceDistance(flips[m], slices[m])) >= togo;
            passed &= ~(static_cast<unsigned>(out) << m);
        }
        std::array<std::uint16_t, MoveCount> viewTwists{};
        std::array<std::uint16_t, MoveCount> viewFlips{};
        for (unsigned left = passed; left != 0; left &= left - 1) {
            const Move m = std::countr_zero(left);
            const Move seen = m_view.moveOf[static_cast<std::size_t>(m)];
            viewTwists[static_cast<std::size_t>(m)] = static_cast<std::uint16_t>(m_t.twist.at(node.viewTwist, seen));
            viewFlips[static_cast<std::size_t>(m)] = static_cast<std::uint16_t>(m_t.flip.at(node.viewFlip, seen));
            const bool out = m_t.twistFlipDistance(viewTwists[static_cast<std::size_t>(m)],
                                                   viewFlips[static_cast<std::size_t>(m)]) >= togo;
            passed &= ~(static_cast<unsigned>(out) << m);
        }
        for (; passed != 0; passed &= passed - 1) {
            const Move m = std::countr_zero(passed);
            const Node child{twists[m], flips[m], slices[m], viewTwists[static_cast<std::size_t>(m)],
                             viewFlips[static_cast<std::size_t>(m)], twistSlices[static_cast<std::size_t>(m)]};
            m_moves[static_cast<std::size_t>(depth)] = m;
            if (phase1(child, depth + 1, togo - 1))
                return true;
        }
        return false;
    }

    // A second-phase node: the permutations of the corners, of the U and D
    // layer edges and of the middle-layer edges, the split of the layer
    // edges and of the corners between U and D, and the exact distances of
    // the two tables of residues.
    struct Node2 {
        int cp, edges, slicePerm, edgeSplit, cornerSplit;
        int cornerEdge, edgeCorner;
    };

    static Node2 phase2Node(const std::array<std::uint8_t, 8> &corners, const std::array<std::uint8_t, 12> &ep)
    {
        Node2 n{};
        n.cp = RankPermutation(corners.data(), 8);
        n.edges = RankPermutation(ep.data(), 8);
        std::array<std::uint8_t, 4> sp{};
        for (std::size_t k = 0; k < 4; ++k)
            sp[k] = static_cast<std::uint8_t>(ep[8 + k] - FR);
        n.slicePerm = RankPermutation(sp.data(), 4);
        n.edgeSplit = layerSplit(ep.data());
        n.cornerSplit = layerSplit(corners.data());
        return n;
    }

    // The bound of the two nibble tables, cheap to read.
    int phase2Bound(const Node2 &n) const
    {
        return std::max(m_t.cornerSlicePerm.get(static_cast<std::size_t>(n.cp * SlicePermCount + n.slicePerm)),
                        m_t.edgeSlicePerm.get(static_cast<std::size_t>(n.edges * SlicePermCount + n.slicePerm)));
    }

    // Fills in the exact distances of the tables of residues and returns
    // the larger.
    int splitBound(Node2 &n) const
    {
        n.cornerEdge = exactDistance(m_t.cornerEdgeSplit, m_t.cornerPerm2, n.cp, m_t.edgeSplit, EdgeSplitCount, n.edgeSplit);
        n.edgeCorner =
            exactDistance(m_t.edgeCornerSplit, m_t.layerEdges, n.edges, m_t.cornerSplit, EdgeSplitCount, n.cornerSplit);
        return std::max(n.cornerEdge, n.edgeCorner);
    }

    bool startPhase2(int depth1)
    {
        const int left = std::min(m_maxLength - depth1, MaxSecondPhase);
        // The permutations are followed on the pieces only here, at the end
        // of a first phase, rather than in every node of it.
        std::array<std::uint8_t, 12> ep = m_start.ep;
        std::array<std::uint8_t, 8> corners = m_start.cp;
        for (int i = 0; i < depth1; ++i) {
            const Cubies &move = Cubies::OfMove(m_moves[static_cast<std::size_t>(i)]);
            std::array<std::uint8_t, 12> next{};
            for (std::size_t k = 0; k < 12; ++k)
                next[k] = ep[move.ep[k]];
            ep = next;
            std::array<std::uint8_t, 8> nextCorners{};
            for (std::size_t k = 0; k < 8; ++k)
                nextCorners[k] = corners[move.cp[k]];
            corners = nextCorners;
        }
        Node2 start = phase2Node(corners, ep);
        if (phase2Bound(start) > left)
            return false;
        // The inverse is as far from solved, and the tables often see
        // further into it: second phases that cannot fit end here.
        std::array<std::uint8_t, 8> cornersBack{};
        for (std::size_t k = 0; k < 8; ++k)
            cornersBack[corners[k]] = static_cast<std::uint8_t>(k);
        std::array<std::uint8_t, 12> edgesBack{};
        for (std::size_t k = 0; k < 12; ++k)
            edgesBack[ep[k]] = static_cast<std::uint8_t>(k);
        Node2 back = phase2Node(cornersBack, edgesBack);
        int bound = std::max(phase2Bound(start), phase2Bound(back));
        if (bound > left)
            return false;
        // The residue tables need their exact distances found first, so
        // they come last.
        bound = std::max(bound, splitBound(start));
        if (bound > left || std::max(bound, splitBound(back)) > left)
            return false;
        bound = std::max({bound, back.cornerEdge, back.edgeCorner});
        for (int togo = bound; togo <= left; ++togo) {
            if (phase2(start, depth1, togo)) {
                m_length = depth1 + togo;
                return true;
            }
        }
        return false;
    }

    bool phase2(const Node2 &node, int depth, int togo)
    {
        if (togo == 0)
            return node.cp == 0 && node.edges == 0 && node.slicePerm == 0;
        const Move last = depth > 0 ? m_moves[static_cast<std::size_t>(depth - 1)] : MoveCount;
        const std::uint16_t *corners = &m_t.cornerPerm2.next[static_cast<std::size_t>(node.cp * Phase2MoveCount)];
        const std::uint16_t *slices = &m_t.slicePerm.next[static_cast<std::size_t>(node.slicePerm * Phase2MoveCount)];
        for (unsigned moves = NextPhase2Moves[static_cast<std::size_t>(last)]; moves != 0; moves &= moves - 1) {
            const int k = std::countr_zero(moves);
            Node2 child;
            child.cp = corners[k];
            child.slicePerm = slices[k];
            if (m_t.cornerSlicePerm.get(static_cast<std::size_t>(child.cp * SlicePermCount + child.slicePerm)) >= togo)
                continue;
            child.edgeSplit = m_t.edgeSplit.at(node.edgeSplit, k);
            child.cornerEdge = m_t.cornerEdgeSplit.after(
                node.cornerEdge, static_cast<std::size_t>(child.cp * EdgeSplitCount + child.edgeSplit));
            if (child.cornerEdge >= togo)
                continue;
            child.edges = m_t.layerEdges.at(node.edges, k);
            if (m_t.edgeSlicePerm.get(static_cast<std::size_t>(child.edges * SlicePermCount + child.slicePerm)) >= togo)
                continue;
            child.cornerSplit = m_t.cornerSplit.at(node.cornerSplit, k);
            child.edgeCorner = m_t.edgeCornerSplit.after(
                node.edgeCorner, static_cast<std::size_t>(child.edges * EdgeSplitCount + child.cornerSplit));
            if (child.edgeCorner >= togo)
                continue;
            m_moves[static_cast<std::size_t>(depth)] = Phase2Moves[static_cast<std::size_t>(k)];
            if (phase2(child, depth + 1, togo - 1))
                return true;
        }
        return false;
    }

    const Tables &m_t;
    Cubies m_start;
    int m_maxLength;
    QuarterView m_view;
    Node m_root{};
    int m_firstBound = 0;
    std::array<Move, 32> m_moves{};
    int m_length = 0;
};

}  // namespace

void StartBuildingTwoPhaseTables()
{
    TableStore &s = store();
    std::call_once(s.started, [&s] {
        s.tables = std::async(std::launch::async, [] { return std::shared_ptr<const Tables>(buildTables()); }).share();
    });
}

bool TwoPhaseTablesReady()
{
    TableStore &s = store();
    return s.tables.valid() && s.tables.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::size_t TwoPhaseTableBytes() { return tables().bytes(); }

std::vector<Move> SolveTwoPhase(const Cubies &state, int maxLength)
{
    if (!state.IsReachable() || state.IsSolved())
        return {};
    maxLength = std::min(maxLength, 30);
    const Tables &t = tables();

    // The cube is searched from six sides at once: as it is and turned a
    // third about its U-R-F corner (so each axis takes the U-D axis's part
    // once), each of them also inverted. Their first phases differ, and
    // trying them side by side by length finds short first phases that
    // leave room for the second.
    struct Side {
        std::array<Face, 6> faceOf;
        bool inverse;
        Search search;
    };
    std::vector<Side> sides;
    sides.reserve(6);
    CubeState picture = CubeState::FromCubies(state, 3);
    std::array<Face, 6> faceOf{U, R, F, D, L, B};
    for (int turn = 0; turn < 3; ++turn) {
        const std::optional<Cubies> seen = picture.ToCubies();
        if (!seen)
            return {};
        sides.push_back({faceOf, false, Search(t, *seen, maxLength)});
        sides.push_back({faceOf, true, Search(t, seen->Inverse(), maxLength)});
        // A third of a turn about the U-R-F corner: a quarter about R, then
        // one about U.
        std::array<Face, 6> first{};
        std::array<Face, 6> second{};
        picture = picture.Rotated(R, first).Rotated(U, second);
        std::array<Face, 6> composed{};
        for (std::size_t f = 0; f < 6; ++f)
            composed[f] = faceOf[first[second[f]]];
        faceOf = composed;
    }
    int depth = maxLength;
    for (const Side &side : sides)
        depth = std::min(depth, side.search.firstBound());
    for (; depth <= maxLength; ++depth) {
        for (Side &side : sides) {
            if (side.search.firstBound() > depth || !side.search.tryFirstPhaseOf(depth))
                continue;
            std::vector<Move> moves = side.search.solution();
            if (side.inverse)
                moves = InverseMoves(moves);
            for (Move &m : moves)
                m = MakeMove(side.faceOf[static_cast<std::size_t>(FaceOf(m))], TurnsOf(m));
            return moves;
        }
    }
    return {};
}

}  // namespace tovo::cube
