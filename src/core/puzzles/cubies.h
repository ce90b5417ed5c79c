#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovo::cube {

// Faces in the order the solvers and the facelet model index them.
enum Face : int { U = 0, R, F, D, L, B };
inline constexpr char FaceLetters[] = "URFDLB";

// A face turn: face * 3 + (quarter turns - 1), so 0 is U, 1 is U2, 2 is U'.
using Move = int;
inline constexpr int MoveCount = 18;
constexpr Face faceOf(Move m) { return static_cast<Face>(m / 3); }
constexpr int turnsOf(Move m) { return m % 3 + 1; }
constexpr Move makeMove(Face f, int turns) { return f * 3 + turns - 1; }
constexpr Move inverse(Move m) { return faceOf(m) * 3 + 2 - m % 3; }

// The text of a move sequence in scramble form: each move, its suffix ("",
// "2" or "'") and one space.
std::string movesText(const std::vector<Move> &moves);
// The moves that undo a sequence: reversed, each one turned back.
std::vector<Move> inverseMoves(const std::vector<Move> &moves);

// Corner and edge slots of the 3x3x3, named by the faces they touch.
enum Corner : int { URF = 0, UFL, ULB, UBR, DFR, DLF, DBL, DRB };
enum Edge : int { UR = 0, UF, UL, UB, DR, DF, DL, DB, FR, FL, BL, BR };

// The 3x3x3 at the level of its pieces: which piece sits in each slot and how
// it is twisted (corners, 0..2 clockwise) or flipped (edges, 0..1). Centres
// never move under face turns. A 2x2x2 is the corner part alone.
struct Cubies {
    std::array<std::uint8_t, 8> cp{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<std::uint8_t, 8> co{};
    std::array<std::uint8_t, 12> ep{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::array<std::uint8_t, 12> eo{};

    bool operator==(const Cubies &) const = default;

    // This state followed by the other (the other's moves applied after ours).
    Cubies operator*(const Cubies &next) const;
    // The state that undoes this one.
    Cubies inverse() const;
    void apply(Move m);
    void apply(const std::vector<Move> &moves);
    bool isSolved() const { return *this == Cubies{}; }
    // Whether a sequence of face turns can reach it: twists and flips sum to
    // zero, corner and edge permutations have the same parity.
    bool isReachable() const;

    // Coordinates. twist and flip: orientations of the first 7 corners or 11
    // edges as a number. slice: which four slots hold the middle-layer edges
    // (0 when they are home). The permutations rank the corners, the eight U
    // and D layer edges, and the four middle-layer edges; they only mean
    // something once each group stays in its own layer.
    int twist() const;
    int flip() const;
    int slice() const;
    int cornerPermutation() const;
    int layerEdgePermutation() const;
    int slicePermutation() const;
    void setTwist(int twist);
    void setFlip(int flip);
    void setSlice(int slice);
    void setCornerPermutation(int rank);
    void setLayerEdgePermutation(int rank);
    void setSlicePermutation(int rank);

    // The state after a single face turn from solved.
    static const Cubies &ofMove(Move m);
};

// Ranks and unranks permutations of n <= 12 distinct values 0..n-1.
int rankPermutation(const std::uint8_t *values, int n);
void unrankPermutation(int rank, std::uint8_t *values, int n);
int permutationParity(const std::uint8_t *values, int n);

// Which four of n <= 12 slots hold pieces numbered `first` or above, as a
// number counted from the last slot down: 0 when they fill the last four.
int rankFourOf(const std::uint8_t *pieces, int n, std::uint8_t first);
// Fills the n slots for such a number: the four chosen slots with pieces
// from `first` up, the others with pieces from `other` up, in slot order.
void unrankFourOf(int rank, std::uint8_t *pieces, int n, std::uint8_t first, std::uint8_t other);

}  // namespace tovo::cube
