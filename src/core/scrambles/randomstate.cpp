#include "scrambles/randomstate.h"

#include "puzzles/pocketcube.h"
#include "puzzles/twophase.h"

#include <future>
#include <mutex>
#include <utility>

namespace tovo::cube {

namespace {

bool withinOneMove(const Cubies &state)
{
    if (state.isSolved())
        return true;
    for (Move m = 0; m < MoveCount; ++m)
        if ((state * Cubies::ofMove(m)).isSolved())
            return true;
    return false;
}

}  // namespace

void startBuildingRandomStateTables()
{
    // One table after the other, the 3x3x3's first, so that building them
    // takes one core and leaves the other to the window. Asking for the
    // 2x2x2 earlier starts its table at once.
    static std::once_flag started;
    std::call_once(started, [] {
        // The tables' stores exist before the task that fills them, so at
        // exit they outlive it: the task's future waits for it to finish.
        twoPhaseTablesReady();
        pocketTableReady();
        static const std::future<void> sequence = std::async(std::launch::async, [] {
            startBuildingTwoPhaseTables();
            twoPhaseTableBytes();
            startBuildingPocketTable();
        });
    });
}

bool randomStateTablesReady(int size)
{
    // Asking starts the building, so that waiting for them always ends.
    if (size == 3) {
        startBuildingTwoPhaseTables();
        return twoPhaseTablesReady();
    }
    if (size == 2) {
        startBuildingPocketTable();
        return pocketTableReady();
    }
    return true;
}

Cubies randomCubies(std::mt19937_64 &rng)
{
    Cubies c;
    c.setCornerPermutation(std::uniform_int_distribution<int>(0, 40320 - 1)(rng));
    c.setTwist(std::uniform_int_distribution<int>(0, 2187 - 1)(rng));
    unrankPermutation(std::uniform_int_distribution<int>(0, 479001600 - 1)(rng), c.ep.data(), 12);
    c.setFlip(std::uniform_int_distribution<int>(0, 2048 - 1)(rng));
    // Swapping two fixed edges pairs the odd edge permutations one to one
    // with the even ones, so the result stays uniform over the reachable.
    if (permutationParity(c.cp.data(), 8) != permutationParity(c.ep.data(), 12))
        std::swap(c.ep[10], c.ep[11]);
    return c;
}

std::vector<Move> randomStateCubeScramble(std::mt19937_64 &rng, Cubies *drawn)
{
    static_assert(MinCubeDistance == 2, "the redraw test below looks one move deep");
    Cubies state;
    do {
        state = randomCubies(rng);
    } while (withinOneMove(state));
    if (drawn != nullptr)
        *drawn = state;
    return inverseMoves(solveTwoPhase(state, MaxCubeScrambleLength));
}

std::vector<Move> randomStatePocketScramble(std::mt19937_64 &rng, Cubies *drawn)
{
    std::uniform_int_distribution<int> draw(0, PocketStateCount - 1);
    std::vector<Move> solution;
    int index = 0;
    do {
        index = draw(rng);
        solution = solvePocket(index);
    } while (solution.size() < MinPocketDistance);
    if (drawn != nullptr)
        *drawn = pocketState(index);
    return inverseMoves(solution);
}

}  // namespace tovo::cube
