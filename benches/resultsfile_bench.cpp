// Saving and importing a results file of 100,000 attempts: an import reads,
// checks every line and replays the session; a save writes every line.
#include <resultsfile/resultsfile.h>
#include <session/session.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Every benchmark stores and counts this many attempts, so the items-processed rate is per attempt
// line.
constexpr int Attempts = 100000;

// Argument 0 picks the C locale's date and time format; any other value picks the zh_CN one.
tovo::DateTimeFormat localeStyle(int which)
{
    return tovo::DateTimeFormat::forLocale(which == 0 ? QLocale::c() : QLocale(QLocale::Chinese, QLocale::China));
}

void fill(tovo::Session &session)
{
    // A fixed seed gives the same results and stamps on every run, so timings compare from run to
    // run.
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> kind(0, 19);
    std::uniform_int_distribution<tovo::ResultValue> ms(5000, 60000);
    const QDateTime first(QDate(2009, 5, 17), QTime(20, 15, 7));
    for (int n = 1; n <= Attempts; ++n) {
        const int k = kind(rng);
        // Two of twenty draws are marks (k 0 a DNF, k 1 a POP); the other eighteen are a value
        // from 5000 to 60000.
        session.storeAttempt(n, k == 0 ? tovo::DnfValue : k == 1 ? tovo::PopValue : ms(rng),
                             QStringLiteral("R U' F2 L D' B U2 R' F L2 D B' U R2 F' L D2 B2 U' R F2 L' D B U2"));
        // Attempt n starts n * 40 seconds after the fixed first moment (attempt 3 at 120 seconds),
        // converted with toOleDate.
        session.setStartStamp(n, tovo::toOleDate(first.addSecs(qint64{n} * 40)));
    }
    session.setAttemptCount(Attempts);
}

// Argument: 0 for the C locale, 1 for zh_CN.
void BM_SaveResults(benchmark::State &state)
{
    const tovo::DateTimeFormat format = localeStyle(static_cast<int>(state.range(0)));
    tovo::Options options;
    tovo::Session session(options, format.locale());
    fill(session);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.txt"));
    for (auto _ : state) {
        // saveResults gives a value that tests true on failure, so a failed save marks the run
        // with an error.
        if (tovo::saveResults(path, session, format))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * Attempts);
}
BENCHMARK(BM_SaveResults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImportResults(benchmark::State &state)
{
    const tovo::DateTimeFormat format = localeStyle(static_cast<int>(state.range(0)));
    tovo::Options options;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.txt"));
    {
        tovo::Session written(options, format.locale());
        fill(written);
        if (tovo::saveResults(path, written, format))
            state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        // A fresh session each iteration, so every Append import adds to an empty session rather
        // than to the previous one's attempts.
        tovo::Session session(options, format.locale());
        if (tovo::importResults(path, session, format, tovo::ImportMode::Append))
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(session.round(0).average);
    }
    state.SetItemsProcessed(state.iterations() * Attempts);
}
BENCHMARK(BM_ImportResults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
