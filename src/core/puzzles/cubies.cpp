/*
 * Implements the piece-level cube: composing, inverting and applying face turns, and turning
 * states into the integer coordinates the solvers index their tables by, and back. Move cubes are
 * built once from the six clockwise quarter turns by repeated composition, and every apply
 * multiplies by one of them. Coordinates come in getter and setter pairs, and each setter writes
 * only the arrays its coordinate covers, so a state built up from solved keeps every other part
 * solved. The permutation and four-slot ranking helpers are shared by the permutation and slice
 * coordinates.
 */
#include "puzzles/cubies.h"

namespace tovo::cube {

namespace {

// The six clockwise quarter turns, in face order.
constexpr std::array<Cubies, 6> QuarterTurns{{
    {{UBR, URF, UFL, ULB, DFR, DLF, DBL, DRB},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {UB, UR, UF, UL, DR, DF, DL, DB, FR, FL, BL, BR},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{DFR, UFL, ULB, URF, DRB, DLF, DBL, UBR},
     {2, 0, 0, 1, 1, 0, 0, 2},
     {FR, UF, UL, UB, BR, DF, DL, DB, DR, FL, BL, UR},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{UFL, DLF, ULB, UBR, URF, DFR, DBL, DRB},
     {1, 2, 0, 0, 2, 1, 0, 0},
     {UR, FL, UL, UB, DR, FR, DL, DB, UF, DF, BL, BR},
     {0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0}},
    {{URF, UFL, ULB, UBR, DLF, DBL, DRB, DFR},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {UR, UF, UL, UB, DF, DL, DB, DR, FR, FL, BL, BR},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{URF, ULB, DBL, UBR, DFR, UFL, DLF, DRB},
     {0, 1, 2, 0, 0, 2, 1, 0},
     {UR, UF, BL, UB, DR, DF, FL, DB, FR, UL, DL, BR},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{URF, UFL, UBR, DRB, DFR, DLF, ULB, DBL},
     {0, 0, 1, 2, 0, 0, 2, 1},
     {UR, UF, UL, BR, DR, DF, DL, BL, FR, FL, UB, DB},
     {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1}},
}};

// Index f * 3 + t holds t + 1 clockwise quarter turns of face f, matching the Move encoding: U, U2
// and U' are the first, second and third powers of U's quarter turn.
std::array<Cubies, MoveCount> makeMoveCubes()
{
    std::array<Cubies, MoveCount> cubes{};
    for (int f = 0; f < 6; ++f) {
        Cubies c;
        for (int t = 0; t < 3; ++t) {
            c = c * QuarterTurns[static_cast<std::size_t>(f)];
            cubes[static_cast<std::size_t>(f * 3 + t)] = c;
        }
    }
    return cubes;
}

// Binomial coefficients up to 12 choose 12.
constexpr int choose(int n, int k)
{
    // Out-of-range k gives 0, which the four-slot ranking relies on when fewer slots remain than
    // pieces: choose(1, 2) is 0.
    if (k < 0 || k > n)
        return 0;
    int r = 1;
    // Multiplying before dividing keeps each division exact, since r is C(n-k+i, i) after step i:
    // for choose(5, 2), 1*4/1 is 4, then 4*5/2 is 10.
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

}  // namespace

// Every move, the last included, is followed by a space; three bytes is the most one move takes.
std::string movesText(const std::vector<Move> &moves)
{
    std::string text;
    text.reserve(moves.size() * 3);
    for (const Move m : moves) {
        text += FaceLetters[faceOf(m)];
        if (turnsOf(m) == 2)
            text += '2';
        else if (turnsOf(m) == 3)
            text += '\'';
        text += ' ';
    }
    return text;
}

// Reversing first and then inverting each move yields the undoing sequence: U R becomes R' U'.
std::vector<Move> inverseMoves(const std::vector<Move> &moves)
{
    std::vector<Move> undone(moves.rbegin(), moves.rend());
    for (Move &m : undone)
        m = inverse(m);
    return undone;
}

// Slot i of the product takes the piece this state holds in the slot next draws from, next.cp[i],
// with next's twist added to that piece's own; edges do the same mod 2. So a * b is a then b, and
// apply multiplies by the move on the right.
Cubies Cubies::operator*(const Cubies &next) const
{
    Cubies r;
    for (std::size_t i = 0; i < 8; ++i) {
        r.cp[i] = cp[next.cp[i]];
        r.co[i] = static_cast<std::uint8_t>((co[next.cp[i]] + next.co[i]) % 3);
    }
    for (std::size_t i = 0; i < 12; ++i) {
        r.ep[i] = ep[next.ep[i]];
        r.eo[i] = static_cast<std::uint8_t>((eo[next.ep[i]] + next.eo[i]) % 2);
    }
    return r;
}

// Each piece goes back to the slot it came from. A corner's twist is negated mod 3 (1 becomes 2),
// while an edge flip is its own negative mod 2 and is copied. c * c.inverse() is solved.
Cubies Cubies::inverse() const
{
    Cubies r;
    for (std::size_t i = 0; i < 8; ++i) {
        r.cp[cp[i]] = static_cast<std::uint8_t>(i);
        r.co[cp[i]] = static_cast<std::uint8_t>((3 - co[i]) % 3);
    }
    for (std::size_t i = 0; i < 12; ++i) {
        r.ep[ep[i]] = static_cast<std::uint8_t>(i);
        r.eo[ep[i]] = eo[i];
    }
    return r;
}

const Cubies &Cubies::ofMove(Move m)
{
    // The function-local static is built on first use, only once even with concurrent callers, and
    // the reference stays valid for the rest of the program.
    static const std::array<Cubies, MoveCount> cubes = makeMoveCubes();
    return cubes[static_cast<std::size_t>(m)];
}

void Cubies::apply(Move m) { *this = *this * ofMove(m); }

void Cubies::apply(const std::vector<Move> &moves)
{
    for (const Move m : moves)
        apply(m);
}

bool Cubies::isReachable() const
{
    int twist = 0;
    int flip = 0;
    for (const auto o : co)
        twist += o;
    for (const auto o : eo)
        flip += o;
    // The two parities are compared rather than each required even, because a quarter turn is a
    // four-cycle of corners and of edges, flipping both at once.
    return twist % 3 == 0 && flip % 2 == 0 && permutationParity(cp.data(), 8) == permutationParity(ep.data(), 12);
}

// Corner 0 is the most significant base-3 digit; the eighth is left out because the others fix it,
// giving 0..2186.
int Cubies::twist() const
{
    int t = 0;
    for (std::size_t i = 0; i < 7; ++i)
        t = t * 3 + co[i];
    return t;
}

// Fills digits from the seventh corner up, then sets co[7] so the twists sum to a multiple of 3:
// twist 1 gives co[6] = 1 and co[7] = 2.
void Cubies::setTwist(int twist)
{
    int sum = 0;
    for (int i = 6; i >= 0; --i) {
        co[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(twist % 3);
        sum += twist % 3;
        twist /= 3;
    }
    co[7] = static_cast<std::uint8_t>((3 - sum % 3) % 3);
}

// Same scheme in base 2 over eleven edges, giving 0..2047.
int Cubies::flip() const
{
    int f = 0;
    for (std::size_t i = 0; i < 11; ++i)
        f = f * 2 + eo[i];
    return f;
}

void Cubies::setFlip(int flip)
{
    int sum = 0;
    for (int i = 10; i >= 0; --i) {
        eo[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(flip % 2);
        sum += flip % 2;
        flip /= 2;
    }
    // eo[11] makes the flip count even: flip 1 sets both eo[10] and eo[11].
    eo[11] = static_cast<std::uint8_t>(sum % 2);
}

// Middle-layer edges are the pieces numbered FR and above; their four slots rank to 0..494.
int Cubies::slice() const
{
    return rankFourOf(ep.data(), 12, FR);
}

void Cubies::setSlice(int slice)
{
    // Puts the middle-layer edges in rising order into the chosen slots and edges 0..7 into the
    // rest, so slice 0 rebuilds the solved edge permutation.
    unrankFourOf(slice, ep.data(), 12, FR, UR);
}

// Combinatorial number system: scanning from the last slot down, the k-th piece found at slot j
// adds C(n-1-j, k). Slots 8..11 add 0; slots 0..3 add 8 + 36 + 120 + 330 = 494.
int rankFourOf(const std::uint8_t *pieces, int n, std::uint8_t first)
{
    int rank = 0;
    int found = 0;
    for (int j = n - 1; j >= 0; --j) {
        if (pieces[j] >= first) {
            rank += choose(n - 1 - j, found + 1);
            ++found;
        }
    }
    return rank;
}

// From the first slot up, a slot is chosen when the rank still reaches C(n-1-j, left + 1), the
// number of ways to place the remaining pieces wholly after it, which undoes rankFourOf.
void unrankFourOf(int rank, std::uint8_t *pieces, int n, std::uint8_t first, std::uint8_t other)
{
    std::array<bool, 12> chosen{};
    int left = 3;
    for (int j = 0; j < n && left >= 0; ++j) {
        const int c = choose(n - 1 - j, left + 1);
        if (rank >= c) {
            rank -= c;
            chosen[static_cast<std::size_t>(j)] = true;
            --left;
        }
    }
    for (int j = 0; j < n; ++j)
        pieces[j] = chosen[static_cast<std::size_t>(j)] ? first++ : other++;
}

int Cubies::cornerPermutation() const { return rankPermutation(cp.data(), 8); }
void Cubies::setCornerPermutation(int rank) { unrankPermutation(rank, cp.data(), 8); }
int Cubies::layerEdgePermutation() const { return rankPermutation(ep.data(), 8); }
void Cubies::setLayerEdgePermutation(int rank) { unrankPermutation(rank, ep.data(), 8); }

// Shifts FR..BR down to 0..3 so the four rank as a permutation of four; in order they give 0.
int Cubies::slicePermutation() const
{
    std::array<std::uint8_t, 4> p{};
    for (std::size_t i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(ep[8 + i] - FR);
    return rankPermutation(p.data(), 4);
}

void Cubies::setSlicePermutation(int rank)
{
    std::array<std::uint8_t, 4> p{};
    unrankPermutation(rank, p.data(), 4);
    for (std::size_t i = 0; i < 4; ++i)
        ep[8 + i] = static_cast<std::uint8_t>(p[i] + FR);
}

int rankPermutation(const std::uint8_t *values, int n)
{
    // Lehmer code: for each place, how many later values are smaller.
    int rank = 0;
    for (int i = 0; i < n; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < n; ++j)
            smaller += values[j] < values[i];
        // Place i's digit is below n - i, so ranks run 0..n!-1: {2, 0, 1} gives (2*2 + 0)*1 + 0 =
        // 4.
        rank = rank * (n - i) + smaller;
    }
    return rank;
}

void unrankPermutation(int rank, std::uint8_t *values, int n)
{
    std::array<int, 12> code{};
    // Peels the digits off from the last place, whose radix is 1: rank 4 with n = 3 gives code {2,
    // 0, 0}, which the loop below turns back into {2, 0, 1}.
    for (int i = n - 1; i >= 0; --i) {
        code[static_cast<std::size_t>(i)] = rank % (n - i);
        rank /= n - i;
    }
    std::array<bool, 12> used{};
    for (int i = 0; i < n; ++i) {
        // The value is the first unused one after skipping `code` unused ones.
        int left = code[static_cast<std::size_t>(i)];
        int v = 0;
        for (;; ++v) {
            if (used[static_cast<std::size_t>(v)])
                continue;
            if (left == 0)
                break;
            --left;
        }
        used[static_cast<std::size_t>(v)] = true;
        values[i] = static_cast<std::uint8_t>(v);
    }
}

int permutationParity(const std::uint8_t *values, int n)
{
    int inversions = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            inversions += values[j] < values[i];
    // 0 for an even permutation, 1 for an odd one; a single swap gives 1.
    return inversions % 2;
}

}  // namespace tovo::cube
