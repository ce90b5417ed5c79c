#pragma once

#include "puzzles/cubies.h"

#include <array>
#include <cstddef>
#include <vector>

namespace tovo::cube {

// The 2x2x2 with its D-L-B corner held still, turned by R, U and F only:
// 7! corner arrangements times 3^6 twists, 3,674,160 states. A table of every
// state's distance from solved (mod 3, two bits a state) gives optimal
// solutions by stepping to a neighbour one move nearer.
inline constexpr int PocketStateCount = 5040 * 729;
inline constexpr int PocketMaxDistance = 11;

void startBuildingPocketTable();
bool pocketTableReady();
std::size_t pocketTableBytes();

// How many states lie at each distance, as the table's breadth-first search
// found them.
std::array<int, PocketMaxDistance + 1> pocketDistanceCounts();

// The corners of a state by its index (0..PocketStateCount-1), and back.
Cubies pocketState(int index);
int pocketIndex(const Cubies &corners);

// An optimal solution in R, U and F; empty for solved.
std::vector<Move> solvePocket(int index);

}  // namespace tovo::cube
