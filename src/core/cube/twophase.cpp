#include "cube/twophase.h"

#include "cube/cubestate.h"

#include <algorithm>
#include <chrono>
#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>

namespace tovo::cube {

namespace {

constexpr int TwistCount = 2187;
constexpr int FlipCount = 2048;
constexpr int SliceCount = 495;
constexpr int CornerPermCount = 40320;
constexpr int LayerEdgeCount = 40320;
constexpr int SlicePermCount = 24;
constexpr int EdgeSplitCount = 70;  // 8 choose 4

// The second phase's moves: every turn of U and D, half turns of the others.
constexpr std::array<Move, 10> Phase2Moves{0, 1, 2, 9, 10, 11, 4, 13, 7, 16};
constexpr int Phase2MoveCount = static_cast<int>(Phase2Moves.size());

// Distances packed two to a byte; 15 marks a coordinate pair not reached yet.
class NibbleTable {
public:
    explicit NibbleTable(std::size_t size) : m_data((size + 1) / 2, 0xFF), m_size(size) {}
    int get(std::size_t i) const { return (m_data[i >> 1] >> ((i & 1) * 4)) & 15; }
    void set(std::size_t i, int v)
    {
        std::uint8_t &b = m_data[i >> 1];
        const int shift = static_cast<int>(i & 1) * 4;
        b = static_cast<std::uint8_t>((b & ~(15 << shift)) | (v << shift));
    }
    std::size_t size() const { return m_size; }
    std::size_t bytes() const { return m_data.size(); }

private:
    std::vector<std::uint8_t> m_data;
    std::size_t m_size;
};

// A move table: for every coordinate value and move, the value after it.
template <int Moves>
struct MoveTable {
    std::vector<std::uint16_t> next;
    int at(int coord, int move) const { return next[static_cast<std::size_t>(coord * Moves + move)]; }
    std::size_t bytes() const { return next.size() * sizeof(std::uint16_t); }
};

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

// Breadth-first distances from solved over pairs (a, b), indexed a * countB + b.
// While few pairs are reached, each pair of the last layer marks its
// unreached neighbours; once most are, each unreached pair looks for a
// neighbour in the last layer instead, which ends at the first one found.
// Both ways give the same layers since every move set here holds the
// inverse of each of its moves. The layers are counted a byte per pair and
// packed at the end, which keeps the inner loops to plain loads; rows of
// pairs with nothing to do are passed over whole.
template <int Moves>
NibbleTable buildPruning(const MoveTable<Moves> &a, int countA, const MoveTable<Moves> &b, int countB)
{
    constexpr std::uint8_t Unreached = 0xFF;
    const std::size_t width = static_cast<std::size_t>(countB);
    const std::size_t size = static_cast<std::size_t>(countA) * width;
    std::vector<std::uint8_t> depths(size, Unreached);
    depths[0] = 0;
    std::size_t done = 1;
    std::array<std::size_t, Moves> rowOf{};
    for (int depth = 0; done < size && depth < 14; ++depth) {
        const bool backward = done > size / 2;
        const auto current = static_cast<std::uint8_t>(depth);
        const auto next = static_cast<std::uint8_t>(depth + 1);
        const std::uint8_t wanted = backward ? Unreached : current;
        for (int ia = 0; ia < countA; ++ia) {
            std::uint8_t *row = depths.data() + static_cast<std::size_t>(ia) * width;
            if (std::find(row, row + width, wanted) == row + width)
                continue;
            for (int m = 0; m < Moves; ++m)
                rowOf[static_cast<std::size_t>(m)] = static_cast<std::size_t>(a.at(ia, m)) * width;
            const std::uint16_t *bNext = b.next.data();
            for (std::size_t ib = 0; ib < width; ++ib, bNext += Moves) {
                if (row[ib] != wanted)
                    continue;
                if (backward) {
                    for (int m = 0; m < Moves; ++m) {
                        if (depths[rowOf[static_cast<std::size_t>(m)] + bNext[m]] == current) {
                            row[ib] = next;
                            ++done;
                            break;
                        }
                    }
                } else {
                    for (int m = 0; m < Moves; ++m) {
                        std::uint8_t &d = depths[rowOf[static_cast<std::size_t>(m)] + bNext[m]];
                        if (d == Unreached) {
                            d = next;
                            ++done;
                        }
                    }
                }
            }
        }
    }
    NibbleTable table(size);
    for (std::size_t i = 0; i < size; ++i)
        table.set(i, std::min<int>(depths[i], 15));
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

// Which four of the eight U and D layer edge slots hold D-layer edges, 0
// when they are home; the edges' order within each layer does not count.
int edgeSplit(const std::uint8_t *ep)
{
    int s = 0;
    int found = 0;
    for (int j = 7; j >= 0; --j) {
        if (ep[j] >= DR) {
            s += choose(7 - j, found + 1);
            ++found;
        }
    }
    return s;
}

void setEdgeSplit(Cubies &c, int split)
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
        c.ep[j] = down[j] ? nextDown++ : nextUp++;
}

struct Tables {
    MoveTable<MoveCount> twist, flip, slice;
    MoveTable<Phase2MoveCount> layerEdges, slicePerm, cornerPerm2, edgeSplit;
    NibbleTable twistSlice{0}, flipSlice{0}, cornerSlicePerm{0}, edgeSlicePerm{0}, cornerEdgeSplit{0};

    std::size_t bytes() const
    {
        return twist.bytes() + flip.bytes() + slice.bytes() + layerEdges.bytes() +
               slicePerm.bytes() + cornerPerm2.bytes() + edgeSplit.bytes() + cornerEdgeSplit.bytes() + twistSlice.bytes() + flipSlice.bytes() +
               cornerSlicePerm.bytes() + edgeSlicePerm.bytes();
    }
};



std::unique_ptr<const Tables> buildTables()
{
    auto t = std::make_unique<Tables>();
    t->twist = buildMoves(TwistCount, [](Cubies &c, int v) { c.SetTwist(v); }, [](const Cubies &c) { return c.Twist(); });
    t->flip = buildMoves(FlipCount, [](Cubies &c, int v) { c.SetFlip(v); }, [](const Cubies &c) { return c.Flip(); });
    t->slice = buildMoves(SliceCount, [](Cubies &c, int v) { c.SetSlice(v); }, [](const Cubies &c) { return c.Slice(); });
    t->cornerPerm2 = buildPhase2Moves(CornerPermCount, [](Cubies &c, int v) { c.SetCornerPermutation(v); },
                                      [](const Cubies &c) { return c.CornerPermutation(); });
    t->layerEdges = buildPhase2Moves(LayerEdgeCount, [](Cubies &c, int v) { c.SetLayerEdgePermutation(v); },
                                     [](const Cubies &c) { return c.LayerEdgePermutation(); });
    t->slicePerm = buildPhase2Moves(SlicePermCount, [](Cubies &c, int v) { c.SetSlicePermutation(v); },
                                    [](const Cubies &c) { return c.SlicePermutation(); });
    t->edgeSplit = buildPhase2Moves(EdgeSplitCount, [](Cubies &c, int v) { setEdgeSplit(c, v); },
                                    [](const Cubies &c) { return edgeSplit(c.ep.data()); });
    t->twistSlice = buildPruning(t->twist, TwistCount, t->slice, SliceCount);
    t->flipSlice = buildPruning(t->flip, FlipCount, t->slice, SliceCount);
    t->cornerSlicePerm = buildPruning(t->cornerPerm2, CornerPermCount, t->slicePerm, SlicePermCount);
    t->edgeSlicePerm = buildPruning(t->layerEdges, LayerEdgeCount, t->slicePerm, SlicePermCount);
    // Corners against the split of the layer edges: it sees how the two
    // interfere, which the tables above, each on its own, cannot.
    t->cornerEdgeSplit = buildPruning(t->cornerPerm2, CornerPermCount, t->edgeSplit, EdgeSplitCount);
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

// Whether a move may follow another: never the same face twice, and of two
// opposite faces only in one order (U before D, R before L, F before B).
bool mayFollow(Move last, Move m)
{
    if (last < 0)
        return true;
    const int a = FaceOf(last);
    const int b = FaceOf(m);
    return a != b && a != b + 3;
}

class Search {
public:
    Search(const Tables &t, const Cubies &start, int maxLength)
        : m_t(t), m_start(start), m_maxLength(maxLength), m_twist(start.Twist()), m_flip(start.Flip()),
          m_slice(start.Slice())
    {
    }

    // The fewest first-phase moves there can be.
    int firstBound() const { return phase1Bound(m_twist, m_flip, m_slice); }

    // Tries every first phase of exactly `depth1` moves; true once one of
    // them leads to a whole solution within the limit.
    bool tryFirstPhaseOf(int depth1) { return phase1(m_twist, m_flip, m_slice, 0, depth1); }
    std::vector<Move> solution() const { return {m_moves.begin(), m_moves.begin() + m_length}; }

private:
    int phase1Bound(int twist, int flip, int slice) const
    {
        return std::max(m_t.twistSlice.get(static_cast<std::size_t>(twist * SliceCount + slice)),
                        m_t.flipSlice.get(static_cast<std::size_t>(flip * SliceCount + slice)));
    }

    int phase2Bound(int cp, int edges, int slicePerm) const
    {
        return std::max(m_t.cornerSlicePerm.get(static_cast<std::size_t>(cp * SlicePermCount + slicePerm)),
                        m_t.edgeSlicePerm.get(static_cast<std::size_t>(edges * SlicePermCount + slicePerm)));
    }

    bool phase1(int twist, int flip, int slice, int depth, int togo)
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
        const Move last = depth > 0 ? m_moves[static_cast<std::size_t>(depth - 1)] : -1;
        for (Move m = 0; m < MoveCount; ++m) {
            if (!mayFollow(last, m))
                continue;
            // The cheaper bound first; the second only when the first passes.
            const int t = m_t.twist.at(twist, m);
            const int s = m_t.slice.at(slice, m);
            if (m_t.twistSlice.get(static_cast<std::size_t>(t * SliceCount + s)) >= togo)
                continue;
            const int f = m_t.flip.at(flip, m);
            if (m_t.flipSlice.get(static_cast<std::size_t>(f * SliceCount + s)) >= togo)
                continue;
            m_moves[static_cast<std::size_t>(depth)] = m;
            if (phase1(t, f, s, depth + 1, togo - 1))
                return true;
        }
        return false;
    }

    bool startPhase2(int depth1)
    {
        const int left = m_maxLength - depth1;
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
        const int cp = RankPermutation(corners.data(), 8);
        const int edges = RankPermutation(ep.data(), 8);
        std::array<std::uint8_t, 4> sp{};
        for (std::size_t k = 0; k < 4; ++k)
            sp[k] = static_cast<std::uint8_t>(ep[8 + k] - FR);
        const int slicePerm = RankPermutation(sp.data(), 4);
        const int split = edgeSplit(ep.data());
        const int bound = std::max(phase2Bound(cp, edges, slicePerm),
                                   m_t.cornerEdgeSplit.get(static_cast<std::size_t>(cp * EdgeSplitCount + split)));
        if (bound > left)
            return false;
        for (int togo = bound; togo <= left; ++togo) {
            if (phase2(cp, edges, slicePerm, split, depth1, togo)) {
                m_length = depth1 + togo;
                return true;
            }
        }
        return false;
    }

    bool phase2(int cp, int edges, int slicePerm, int split, int depth, int togo)
    {
        if (togo == 0)
            return cp == 0 && edges == 0 && slicePerm == 0;
        const Move last = depth > 0 ? m_moves[static_cast<std::size_t>(depth - 1)] : -1;
        for (int k = 0; k < Phase2MoveCount; ++k) {
            const Move m = Phase2Moves[static_cast<std::size_t>(k)];
            if (!mayFollow(last, m))
                continue;
            const int c = m_t.cornerPerm2.at(cp, k);
            const int s = m_t.slicePerm.at(slicePerm, k);
            if (m_t.cornerSlicePerm.get(static_cast<std::size_t>(c * SlicePermCount + s)) >= togo)
                continue;
            const int h = m_t.edgeSplit.at(split, k);
            if (m_t.cornerEdgeSplit.get(static_cast<std::size_t>(c * EdgeSplitCount + h)) >= togo)
                continue;
            const int e = m_t.layerEdges.at(edges, k);
            if (m_t.edgeSlicePerm.get(static_cast<std::size_t>(e * SlicePermCount + s)) >= togo)
                continue;
            m_moves[static_cast<std::size_t>(depth)] = m;
            if (phase2(c, e, s, h, depth + 1, togo - 1))
                return true;
        }
        return false;
    }

    const Tables &m_t;
    Cubies m_start;
    int m_maxLength;
    int m_twist, m_flip, m_slice;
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
