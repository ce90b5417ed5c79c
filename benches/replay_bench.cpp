// Replaying a large session: recording and statistics must not slow down as
// the session grows.
#include <session/session.h>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

void fill(tovo::Session &session, int count)
{
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> kind(0, 19);
    std::uniform_int_distribution<tovo::ResultValue> ms(5000, 60000);
    for (int n = 1; n <= count; ++n) {
        // One in twenty a DNF and one a POP stored as marks, one a +2 and one
        // a DNF that keeps its time.
        const int k = kind(rng);
        const tovo::Verdict verdict = k == 2 ? tovo::Verdict::PlusTwo : k == 3 ? tovo::Verdict::Dnf : tovo::Verdict::None;
        session.storeAttempt(n, k == 0 ? tovo::DnfValue : k == 1 ? tovo::PopValue : ms(rng),
                             QStringLiteral("R U' F2 L D' B U2 R' F L2 D B' U R2 F' L D2 B2 U' R F2 L' D B U2"),
                             verdict);
    }
    session.setAttemptCount(count);
}

void BM_ReplayResults(benchmark::State &state)
{
    tovo::Options options;
    options.round = 12;
    tovo::Session session(options, QLocale::c());
    fill(session, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        session.replayResults();
        benchmark::DoNotOptimize(session.round(0).average);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplayResults)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The rolling averages alone over 100,000 attempts, one in ten a DNF or POP.
void BM_RollingAverages(benchmark::State &state)
{
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> kind(0, 19);
    std::uniform_int_distribution<tovo::ResultValue> ms(5000, 60000);
    std::vector<tovo::ResultValue> values;
    for (int n = 0; n < state.range(0); ++n) {
        const int k = kind(rng);
        values.push_back(k == 0 ? tovo::DnfValue : k == 1 ? tovo::PopValue : ms(rng));
    }
    tovo::RollingAverages averages;
    for (auto _ : state) {
        averages.clear();
        for (const tovo::ResultValue v : values)
            averages.add(v);
        benchmark::DoNotOptimize(averages.best(tovo::AverageKind::Ao1000));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RollingAverages)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AddAttempt(benchmark::State &state)
{
    tovo::Options options;
    tovo::Session session(options, QLocale::c());
    fill(session, 100000);
    session.replayResults();
    for (auto _ : state)
        session.addAttempt(12345, QStringLiteral("R U "));
}
BENCHMARK(BM_AddAttempt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
