#include "puzzles/twophase.h"

#include "puzzles/cubestate.h"
#include "puzzles/twophasedata.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>

namespace tovo::cube {

namespace {

using namespace twophase;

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
    startBuildingTwoPhaseTables();
    return *store().tables.get();
}

// The faces that may follow a move, one bit per face: never the same face
// twice, and of two opposite faces only in one order (U before D, R before
// L, F before B). Indexed by the last move, MoveCount for none.
constexpr std::array<unsigned, MoveCount + 1> NextFaces = [] {
    std::array<unsigned, MoveCount + 1> faces{};
    for (Move last = 0; last <= MoveCount; ++last)
        for (int f = 0; f < 6; ++f)
            if (last == MoveCount || (f != faceOf(last) && faceOf(last) != f + 3))
                faces[static_cast<std::size_t>(last)] |= 1u << f;
    return faces;
}();

// The same one bit per move.
constexpr std::array<unsigned, MoveCount + 1> NextMoves = [] {
    std::array<unsigned, MoveCount + 1> moves{};
    for (Move last = 0; last <= MoveCount; ++last)
        for (Move m = 0; m < MoveCount; ++m)
            if (NextFaces[static_cast<std::size_t>(last)] & (1u << faceOf(m)))
                moves[static_cast<std::size_t>(last)] |= 1u << m;
    return moves;
}();

// The same for the second phase, one bit per entry of Phase2Moves.
constexpr std::array<unsigned, MoveCount + 1> NextPhase2Moves = [] {
    std::array<unsigned, MoveCount + 1> moves{};
    for (Move last = 0; last <= MoveCount; ++last)
        for (std::size_t k = 0; k < Phase2Moves.size(); ++k)
            if (NextFaces[static_cast<std::size_t>(last)] & (1u << faceOf(Phase2Moves[k])))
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
    std::array<Face, 6> rotatedFace{};
    QuarterView view{CubeState::fromCubies(cube, 3).rotated(U, rotatedFace).toCubies().value_or(Cubies{}), {}};
    std::array<Face, 6> seenAs{};
    for (std::size_t f = 0; f < 6; ++f)
        seenAs[static_cast<std::size_t>(rotatedFace[f])] = static_cast<Face>(f);
    for (Move m = 0; m < MoveCount; ++m)
        view.moveOf[static_cast<std::size_t>(m)] = makeMove(seenAs[static_cast<std::size_t>(faceOf(m))], turnsOf(m));
    return view;
}

class Search {
public:
    Search(const Tables &t, const Cubies &start, int maxLength)
        : m_t(t), m_start(start), m_maxLength(maxLength), m_view(quarterView(start))
    {
        Node &n = m_root;
        n.twist = start.twist();
        n.flip = start.flip();
        n.slice = sliceFlip(start);
        n.viewTwist = m_view.cubies.twist();
        n.viewFlip = m_view.cubies.flip();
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
                if (faceOf(last) == U || faceOf(last) == D || turnsOf(last) == 2)
                    return false;
            }
            return startPhase2(depth);
        }
        const Move last = depth > 0 ? m_moves[static_cast<std::size_t>(depth - 1)] : MoveCount;
        const std::uint16_t *twists = &m_t.twist.next[static_cast<std::size_t>(node.twist * MoveCount)];
        const std::uint16_t *flips = &m_t.flip.next[static_cast<std::size_t>(node.flip * MoveCount)];
        const std::uint16_t *slices = &m_t.slice.next[static_cast<std::size_t>(node.slice * MoveCount)];
        // twist against flip first, for every move at once: the loads do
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

    // A second-phase node: the permutations of the corners and of the U
    // and D layer edges as classes with their symmetries, that of the
    // middle-layer edges, and the split of the layer edges and of the
    // corners between U and D.
    struct Node2 {
        SymCoord cp, edges;
        int slicePerm, edgeSplit, cornerSplit;
    };

    Node2 phase2Node(const std::array<std::uint8_t, 8> &corners, const std::array<std::uint8_t, 12> &ep) const
    {
        Node2 n{};
        n.cp = Tables::symCoord(m_t.cornerClasses, rankPermutation(corners.data(), 8));
        n.edges = Tables::symCoord(m_t.edgeClasses, rankPermutation(ep.data(), 8));
        std::array<std::uint8_t, 4> sp{};
        for (std::size_t k = 0; k < 4; ++k)
            sp[k] = static_cast<std::uint8_t>(ep[8 + k] - FR);
        n.slicePerm = rankPermutation(sp.data(), 4);
        n.edgeSplit = layerSplit(ep.data());
        n.cornerSplit = layerSplit(corners.data());
        return n;
    }

    // The bound of the four tables.
    int phase2Bound(const Node2 &n) const
    {
        return std::max({m_t.cornerSlicePermDistance(n.cp, n.slicePerm), m_t.edgeSlicePermDistance(n.edges, n.slicePerm),
                         m_t.cornerEdgeSplitDistance(n.cp, n.edgeSplit),
                         m_t.edgeCornerSplitDistance(n.edges, n.cornerSplit)});
    }

    bool startPhase2(int depth1)
    {
        const int left = std::min(m_maxLength - depth1, MaxSecondPhase);
        // The permutations are followed on the pieces only here, at the end
        // of a first phase, rather than in every node of it.
        std::array<std::uint8_t, 12> ep = m_start.ep;
        std::array<std::uint8_t, 8> corners = m_start.cp;
        for (int i = 0; i < depth1; ++i) {
            const Cubies &move = Cubies::ofMove(m_moves[static_cast<std::size_t>(i)]);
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
        const int bound = std::max(phase2Bound(start), phase2Bound(back));
        if (bound > left)
            return false;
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
            return node.cp.cls == 0 && node.edges.cls == 0 && node.slicePerm == 0;
        const Move last = depth > 0 ? m_moves[static_cast<std::size_t>(depth - 1)] : MoveCount;
        const std::uint16_t *slices = &m_t.slicePerm.next[static_cast<std::size_t>(node.slicePerm * Phase2MoveCount)];
        // The permutations against the middle-layer edges' for every move
        // at once, as in the first phase; the splits for those let through.
        std::array<Node2, Phase2MoveCount> children;
        unsigned passed = 0;
        for (int k = 0; k < Phase2MoveCount; ++k) {
            Node2 &child = children[static_cast<std::size_t>(k)];
            child.cp = m_t.cornersAfter(node.cp, k);
            child.edges = m_t.edgesAfter(node.edges, k);
            child.slicePerm = slices[k];
            const int bound = std::max(m_t.cornerSlicePermDistance(child.cp, child.slicePerm),
                                       m_t.edgeSlicePermDistance(child.edges, child.slicePerm));
            passed |= static_cast<unsigned>(bound < togo) << k;
        }
        passed &= NextPhase2Moves[static_cast<std::size_t>(last)];
        for (unsigned left = passed; left != 0; left &= left - 1) {
            const int k = std::countr_zero(left);
            Node2 &child = children[static_cast<std::size_t>(k)];
            child.edgeSplit = m_t.edgeSplit.at(node.edgeSplit, k);
            child.cornerSplit = m_t.cornerSplit.at(node.cornerSplit, k);
            const int bound = std::max(m_t.cornerEdgeSplitDistance(child.cp, child.edgeSplit),
                                       m_t.edgeCornerSplitDistance(child.edges, child.cornerSplit));
            passed &= ~(static_cast<unsigned>(bound >= togo) << k);
        }
        for (; passed != 0; passed &= passed - 1) {
            const int k = std::countr_zero(passed);
            m_moves[static_cast<std::size_t>(depth)] = Phase2Moves[static_cast<std::size_t>(k)];
            if (phase2(children[static_cast<std::size_t>(k)], depth + 1, togo - 1))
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

void startBuildingTwoPhaseTables()
{
    TableStore &s = store();
    std::call_once(s.started, [&s] {
        s.tables = std::async(std::launch::async, [] { return std::shared_ptr<const Tables>(buildTables()); }).share();
    });
}

bool twoPhaseTablesReady()
{
    TableStore &s = store();
    return s.tables.valid() && s.tables.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::size_t twoPhaseTableBytes() { return tables().bytes(); }

std::vector<Move> solveTwoPhase(const Cubies &state, int maxLength)
{
    if (!state.isReachable() || state.isSolved())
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
    CubeState picture = CubeState::fromCubies(state, 3);
    std::array<Face, 6> faceOf{U, R, F, D, L, B};
    for (int turn = 0; turn < 3; ++turn) {
        const std::optional<Cubies> seen = picture.toCubies();
        if (!seen)
            return {};
        sides.push_back({faceOf, false, Search(t, *seen, maxLength)});
        sides.push_back({faceOf, true, Search(t, seen->inverse(), maxLength)});
        // A third of a turn about the U-R-F corner: a quarter about R, then
        // one about U.
        std::array<Face, 6> first{};
        std::array<Face, 6> second{};
        picture = picture.rotated(R, first).rotated(U, second);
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
                moves = inverseMoves(moves);
            for (Move &m : moves)
                m = makeMove(side.faceOf[static_cast<std::size_t>(cube::faceOf(m))], turnsOf(m));
            return moves;
        }
    }
    return {};
}

}  // namespace tovo::cube
