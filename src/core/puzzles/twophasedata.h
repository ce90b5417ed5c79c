#pragma once

// The two-phase solver's tables: the coordinates it follows, their move
// tables, the classes of some of them under the symmetries of
// cubesymmetry.h, and the pruning tables built from them.

#include "puzzles/cubesymmetry.h"
#include "puzzles/cubies.h"
#include "puzzles/twophasetables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tovo::cube::twophase {

using namespace pruning;

inline constexpr int TwistCount = 2187;
inline constexpr int FlipCount = 2048;
inline constexpr int SliceCount = 495;
inline constexpr int SliceFlipCount = SliceCount * 16;
inline constexpr int CornerPermCount = 40320;
inline constexpr int LayerEdgeCount = 40320;
inline constexpr int SlicePermCount = 24;
inline constexpr int EdgeSplitCount = 70;  // 8 choose 4

// The second phase's moves: every turn of U and D, half turns of the others.
inline constexpr std::array<Move, 10> Phase2Moves{0, 1, 2, 9, 10, 11, 4, 13, 7, 16};
inline constexpr int Phase2MoveCount = static_cast<int>(Phase2Moves.size());

// Which four of the eight U and D layer slots (corners, or the edges of
// those layers) hold D-layer pieces, 0 when they are home.
int layerSplit(const std::uint8_t *pieces);
// Where the middle-layer edges are and how each is flipped, in the order
// of their slots: slice * 16 + their flips.
int sliceFlip(const Cubies &c);

// A coordinate kept as its class under the symmetries and the symmetry
// that carries the class's representative to it.
struct SymCoord {
    int cls;
    int sym;
};

struct Tables {
    // First phase: twist, flip, and the middle-layer edges' slots with
    // their flips (slice for short).
    MoveTable<MoveCount> twist, flip, slice;
    symmetry::Conjugation twistSeen, sliceSeen, sliceFlipSeen;
    symmetry::Classes twistClasses, flipClasses;
    NibbleTable flipSlice{0}, twistFlip{0};
    Mod3Table twistSlice{0};

    // Second phase: the corners' and the layer edges' permutations as
    // classes, each class's moves giving a class and a symmetry; the
    // middle-layer edges' permutation and the splits as they are.
    MoveTable<Phase2MoveCount> slicePerm, edgeSplit, cornerSplit;
    symmetry::Classes cornerClasses, edgeClasses;
    std::vector<std::uint16_t> cornerMoves, edgeMoves;
    symmetry::Conjugation slicePermSeen, edgeSplitSeen, cornerSplitSeen;
    std::array<std::array<std::uint8_t, Phase2MoveCount>, symmetry::Count> phase2MoveSeen{};
    NibbleTable cornerSlicePerm{0}, edgeSlicePerm{0}, cornerEdgeSplit{0}, edgeCornerSplit{0};

    // The first phase's distances: each pair looked up in the row of the
    // flip's (or twist's) class, the other coordinate seen alike.
    int twistFlipDistance(int tw, int fl) const
    {
        const int c = flipClasses.classOf[static_cast<std::size_t>(fl)];
        return twistFlip.get(
            static_cast<std::size_t>((c / symmetry::Count) * TwistCount + twistSeen.at(tw, c % symmetry::Count)));
    }
    int flipSliceDistance(int fl, int sf) const
    {
        const int c = flipClasses.classOf[static_cast<std::size_t>(fl)];
        return flipSlice.get(static_cast<std::size_t>((c / symmetry::Count) * SliceCount +
                                                      sliceSeen.at(sf / 16, c % symmetry::Count)));
    }
    // twist against the middle-layer edges with their flips is kept as
    // residues: the exact distance of a neighbour of a pair `from` away,
    // and that of a pair found by walking down to solved.
    std::size_t twistSliceIndex(int tw, int sf) const
    {
        const int c = twistClasses.classOf[static_cast<std::size_t>(tw)];
        return static_cast<std::size_t>((c / symmetry::Count) * SliceFlipCount +
                                        sliceFlipSeen.at(sf, c % symmetry::Count));
    }
    int twistSliceAfter(int from, int tw, int sf) const { return twistSlice.after(from, twistSliceIndex(tw, sf)); }
    int twistSliceDistance(int tw, int sf) const;

    // The second phase's: the corners' or edges' class row, the other
    // coordinate seen through their symmetry.
    int cornerSlicePermDistance(SymCoord corners, int sp) const
    {
        return cornerSlicePerm.get(static_cast<std::size_t>(corners.cls * SlicePermCount + slicePermSeen.at(sp, corners.sym)));
    }
    int edgeSlicePermDistance(SymCoord edges, int sp) const
    {
        return edgeSlicePerm.get(static_cast<std::size_t>(edges.cls * SlicePermCount + slicePermSeen.at(sp, edges.sym)));
    }
    int cornerEdgeSplitDistance(SymCoord corners, int split) const
    {
        return cornerEdgeSplit.get(
            static_cast<std::size_t>(corners.cls * EdgeSplitCount + edgeSplitSeen.at(split, corners.sym)));
    }
    int edgeCornerSplitDistance(SymCoord edges, int split) const
    {
        return edgeCornerSplit.get(
            static_cast<std::size_t>(edges.cls * EdgeSplitCount + cornerSplitSeen.at(split, edges.sym)));
    }
    // A permutation coordinate after second-phase move k: the move seen
    // through the coordinate's symmetry turns the class's representative,
    // and the symmetries compose (each is its own inverse and any two
    // commute, so composing is exclusive or of their numbers).
    static SymCoord turned(const std::vector<std::uint16_t> &moves, SymCoord from, int seenMove)
    {
        const int to = moves[static_cast<std::size_t>(from.cls * Phase2MoveCount + seenMove)];
        return {to / symmetry::Count, from.sym ^ (to % symmetry::Count)};
    }
    SymCoord cornersAfter(SymCoord from, int k) const
    {
        return turned(cornerMoves, from, phase2MoveSeen[static_cast<std::size_t>(from.sym)][static_cast<std::size_t>(k)]);
    }
    SymCoord edgesAfter(SymCoord from, int k) const
    {
        return turned(edgeMoves, from, phase2MoveSeen[static_cast<std::size_t>(from.sym)][static_cast<std::size_t>(k)]);
    }
    static SymCoord symCoord(const symmetry::Classes &classes, int raw)
    {
        return {classes.classIndex(raw), classes.symmetry(raw)};
    }

    std::size_t bytes() const;
};

std::unique_ptr<const Tables> buildTables();

}  // namespace tovo::cube::twophase
