/*
 * Solves the 2x2x2 optimally from a complete distance table. A state's index is the rank of the
 * seven corners U, R and F move times 729, plus the twist of six of them, and two move tables step
 * each part on its own. The table is built once on a background thread by a breadth-first search
 * from solved and packed to distance mod 3; every query needing it waits for that build.
 * solvePocket walks down the distances by trying each of the nine moves.
 */
#include "puzzles/pocketcube.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>

namespace tovo::cube {

namespace {

constexpr int PermCount = 5040;
// Only six twists are stored; DRB's follows from their sum.
constexpr int TwistCount = 729;
constexpr std::array<Move, 9> PocketMoves{0, 1, 2, 3, 4, 5, 6, 7, 8};  // U, R, F turns
// The one two-bit value no distance mod 3 takes, marking states the search never reached.
constexpr int Unreached = 3;

// The seven corner slots that move, in coordinate order; D-L-B stays home.
constexpr std::array<std::uint8_t, 7> Slots{URF, UFL, ULB, UBR, DFR, DLF, DRB};
// A moving corner's number among the seven.
constexpr int rankOf(std::uint8_t corner) { return corner == DRB ? 6 : corner; }

// Assumes DBL is home, as U, R and F turns never move it.
int permOf(const Cubies &c)
{
    std::array<std::uint8_t, 7> p{};
    for (std::size_t i = 0; i < 7; ++i)
        p[i] = static_cast<std::uint8_t>(rankOf(c.cp[Slots[i]]));
    return rankPermutation(p.data(), 7);
}

int twistOf(const Cubies &c)
{
    int t = 0;
    for (std::size_t i = 0; i < 6; ++i)
        t = t * 3 + c.co[Slots[i]];
    return t;
}

// p[i] numbers a corner among the seven, and Slots turns that number back into its corner.
void setPerm(Cubies &c, int perm)
{
    std::array<std::uint8_t, 7> p{};
    unrankPermutation(perm, p.data(), 7);
    for (std::size_t i = 0; i < 7; ++i)
        c.cp[Slots[i]] = Slots[p[i]];
    c.cp[DBL] = DBL;
}

// DRB takes the twist that brings the sum to a multiple of 3: twist 1 gives DLF 1 and DRB 2.
void setTwist(Cubies &c, int twist)
{
    int sum = 0;
    for (int i = 5; i >= 0; --i) {
        c.co[Slots[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(twist % 3);
        sum += twist % 3;
        twist /= 3;
    }
    c.co[DRB] = static_cast<std::uint8_t>((3 - sum % 3) % 3);
    c.co[DBL] = 0;
}

struct Table {
    std::array<std::array<std::uint16_t, 9>, PermCount> permMove{};
    std::array<std::array<std::uint16_t, 9>, TwistCount> twistMove{};
    std::vector<std::uint8_t> distance;  // two bits a state: distance mod 3
    std::array<int, PocketMaxDistance + 1> counts{};

    int at(int index) const
    {
        const auto i = static_cast<std::size_t>(index);
        // Four states a byte: index 5 lives in byte 1 at bits 2..3.
        return (distance[i >> 2] >> ((i & 3) * 2)) & 3;
    }
    // A move acts on permutation and twist independently, so the two lookups recombine as perm *
    // 729 + twist.
    int next(int index, int k) const
    {
        const auto m = static_cast<std::size_t>(k);
        return permMove[static_cast<std::size_t>(index / TwistCount)][m] * TwistCount +
               twistMove[static_cast<std::size_t>(index % TwistCount)][m];
    }
};

std::unique_ptr<const Table> buildTable()
{
    auto t = std::make_unique<Table>();
    // Each entry builds a cube at the coordinate, applies the move cube and reads the coordinate
    // back; the result for one part never depends on the other part, so the other is left solved.
    for (int p = 0; p < PermCount; ++p) {
        Cubies c;
        setPerm(c, p);
        for (std::size_t k = 0; k < 9; ++k)
            t->permMove[static_cast<std::size_t>(p)][k] = static_cast<std::uint16_t>(permOf(c * Cubies::ofMove(PocketMoves[k])));
    }
    for (int w = 0; w < TwistCount; ++w) {
        Cubies c;
        setTwist(c, w);
        for (std::size_t k = 0; k < 9; ++k)
            t->twistMove[static_cast<std::size_t>(w)][k] = static_cast<std::uint16_t>(twistOf(c * Cubies::ofMove(PocketMoves[k])));
    }
    // Whole distances while searching, packed afterwards.
    std::vector<std::uint8_t> depth(PocketStateCount, 0xFF);
    std::vector<int> frontier{0};
    // Index 0 is solved: permutation rank 0 and twist 0.
    depth[0] = 0;
    // Level by level: each state first reached from level d lies d + 1 moves out, so every depth
    // is exact.
    for (std::uint8_t d = 0; !frontier.empty(); ++d) {
        t->counts[d] = static_cast<int>(frontier.size());
        std::vector<int> next;
        next.reserve(frontier.size() * 4);
        for (const int s : frontier) {
            for (int k = 0; k < 9; ++k) {
                const int n = t->next(s, k);
                if (depth[static_cast<std::size_t>(n)] == 0xFF) {
                    depth[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(d + 1);
                    next.push_back(n);
                }
            }
        }
        frontier.swap(next);
    }
    // Rounds up to whole bytes; every byte starts at 0 and the loop ORs in its four values.
    t->distance.assign((PocketStateCount + 3) / 4, 0);
    for (std::size_t i = 0; i < depth.size(); ++i) {
        // Mod 3 is enough because a move changes distance by at most one, and d - 1, d and d + 1
        // stay distinct mod 3.
        const int v = depth[i] == 0xFF ? Unreached : depth[i] % 3;
        t->distance[i >> 2] = static_cast<std::uint8_t>(t->distance[i >> 2] | (v << ((i & 3) * 2)));
    }
    return t;
}

struct TableStore {
    std::once_flag started;
    std::shared_future<std::shared_ptr<const Table>> table;
};

TableStore &store()
{
    static TableStore s;
    return s;
}

const Table &table()
{
    // Starting here spares callers an earlier start; get() blocks until the build thread finishes.
    startBuildingPocketTable();
    return *store().table.get();
}

}  // namespace

void startBuildingPocketTable()
{
    TableStore &s = store();
    std::call_once(s.started, [&s] {
        // std::launch::async gives the build its own thread rather than deferring it to the first
        // get().
        s.table = std::async(std::launch::async, [] { return std::shared_ptr<const Table>(buildTable()); }).share();
    });
}

bool pocketTableReady()
{
    TableStore &s = store();
    // valid() is false until the build has started; a zero wait polls without blocking.
    return s.table.valid() && s.table.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::size_t pocketTableBytes()
{
    const Table &t = table();
    return t.distance.size() + sizeof t.permMove + sizeof t.twistMove;
}

std::array<int, PocketMaxDistance + 1> pocketDistanceCounts() { return table().counts; }

Cubies pocketState(int index)
{
    Cubies c;
    // Splits the index as perm * 729 + twist, the inverse of pocketIndex.
    setPerm(c, index / TwistCount);
    setTwist(c, index % TwistCount);
    return c;
}

int pocketIndex(const Cubies &corners) { return permOf(corners) * TwistCount + twistOf(corners); }

std::vector<Move> solvePocket(int index)
{
    // Index 0 is solved, so the walk ends there; the length check stops it after PocketMaxDistance
    // + 1 moves.
    const Table &t = table();
    std::vector<Move> moves;
    // Neighbours lie one move nearer, as far, or one farther; the one whose
    // stored value is one less (mod 3) is nearer.
    while (index != 0 && moves.size() <= PocketMaxDistance) {
        // A state at distance 5 is stored 2, so it steps to a neighbour stored (2 + 2) % 3 = 1, at
        // distance 4.
        const int nearer = (t.at(index) + 2) % 3;
        for (int k = 0; k < 9; ++k) {
            const int n = t.next(index, k);
            if (t.at(n) == nearer) {
                // The first match is taken; any nearer neighbour lies on an optimal path.
                moves.push_back(PocketMoves[static_cast<std::size_t>(k)]);
                index = n;
                break;
            }
        }
    }
    return moves;
}

}  // namespace tovo::cube
