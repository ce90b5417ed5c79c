#pragma once

#include "puzzles/cubies.h"

#include <random>
#include <vector>

namespace tovo::cube {

// Starts building the solvers' tables in the background, so that the first
// random-state scramble does not wait for them.
void startBuildingRandomStateTables();
// Whether the tables for the cube of this size (2 or 3) are built; true for
// other sizes, which need none.
bool randomStateTablesReady(int size);

// Random-state scrambles: a state drawn uniformly from all reachable ones,
// states solvable in fewer moves than the minimum drawn again, and the
// inverse of a solution as the scramble. The drawn state is handed back
// through `drawn` when asked for.
inline constexpr int MaxCubeScrambleLength = 21;
inline constexpr int MinCubeDistance = 2;
inline constexpr int MinPocketDistance = 4;

std::vector<Move> randomStateCubeScramble(std::mt19937_64 &rng, Cubies *drawn = nullptr);
// In R, U and F only, with the D-L-B corner fixed.
std::vector<Move> randomStatePocketScramble(std::mt19937_64 &rng, Cubies *drawn = nullptr);

// A uniformly drawn reachable 3x3x3 state.
Cubies randomCubies(std::mt19937_64 &rng);

}  // namespace tovo::cube
