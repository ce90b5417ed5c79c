/*
 * Times one random-state 3x3x3 scramble, one random-state 2x2x2 scramble and a full build of the
 * two-phase tables. Each case reports the mean scramble length or the table size as a benchmark
 * counter. In the scramble cases, one call is made before the timed loop, so the cost of that
 * first call stays outside the measurement.
 */
#include <puzzles/pocketcube.h>
#include <scrambles/randomstate.h>
#include <puzzles/twophase.h>
#include <puzzles/twophasedata.h>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace tovo::cube;

namespace {

// One random-state 3x3x3 scramble (draw and solve); the tables are built
// before timing starts. Reports the mean length.
void BM_RandomStateCube(benchmark::State &state)
{
    // Seed 1 makes every run draw the same sequence of scrambles.
    std::mt19937_64 rng(1);
    randomStateCubeScramble(rng);
    double moves = 0;
    for (auto _ : state)
        moves += static_cast<double>(randomStateCubeScramble(rng).size());
    // Only the scrambles drawn inside the timed loop are counted, so the mean leaves out the
    // warm-up call.
    state.counters["mean_length"] = moves / static_cast<double>(state.iterations());
    state.counters["table_bytes"] = static_cast<double>(twoPhaseTableBytes());
}
BENCHMARK(BM_RandomStateCube)->Unit(benchmark::kMicrosecond);

// Building the two-phase solver's tables from nothing, as at start-up.
void BM_TwoPhaseTableBuild(benchmark::State &state)
{
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = twophase::buildTables()->bytes();
    state.counters["table_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TwoPhaseTableBuild)->Unit(benchmark::kMillisecond);

void BM_RandomStatePocket(benchmark::State &state)
{
    std::mt19937_64 rng(1);
    // This is the same warm-up call as in the cube case: its cost falls before the timed loop
    // starts.
    randomStatePocketScramble(rng);
    double moves = 0;
    for (auto _ : state)
        moves += static_cast<double>(randomStatePocketScramble(rng).size());
    state.counters["mean_length"] = moves / static_cast<double>(state.iterations());
    state.counters["table_bytes"] = static_cast<double>(pocketTableBytes());
}
BENCHMARK(BM_RandomStatePocket)->Unit(benchmark::kMicrosecond);

}  // namespace
