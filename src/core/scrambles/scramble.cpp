/*
 * Turns a cube-kind name into a scramble text. faceCount and cubeSize map the kind, and
 * newScramble reseeds a fresh engine from the seed source on every call. For the 2x2x2 and 3x3x3
 * in random-state mode, newScramble passes the work to the cube solvers. Every other case draws
 * random moves: the faces first, with no repeat within three, then one suffix per move. ready
 * tells a caller whether a random-state request would block on solver tables.
 */
#include "scrambles/scramble.h"

#include "scrambles/randomstate.h"

#include <chrono>
#include <random>
#include <vector>

namespace tovo {

int faceCount(const QString &kind)
{
    if (kind == u"三阶" || kind == u"二阶")
        return 6;
    if (kind == u"四阶" || kind == u"五阶")
        return 12;
    return 0;
}

int cubeSize(const QString &kind)
{
    if (kind == u"二阶")
        return 2;
    if (kind == u"三阶")
        return 3;
    if (kind == u"四阶")
        return 4;
    if (kind == u"五阶")
        return 5;
    return 0;
}

bool ScrambleGenerator::ready(const QString &kind, ScrambleMode mode)
{
    // For sizes other than 2 and 3, randomStateTablesReady reports true, so only those two can
    // report not ready.
    return mode != ScrambleMode::RandomState || cube::randomStateTablesReady(cubeSize(kind));
}

ScrambleGenerator::SeedSource ScrambleGenerator::clockSeeds()
{
    return [] {
        return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    };
}

ScrambleGenerator::ScrambleGenerator() : ScrambleGenerator(clockSeeds()) {}

ScrambleGenerator::ScrambleGenerator(SeedSource seeds) : m_seeds(std::move(seeds)) {}

QString ScrambleGenerator::newScramble(const QString &kind, int length, ScrambleMode mode)
{
    const int faces = faceCount(kind);
    if (faces == 0)
        return QString::fromUtf16(UnsupportedKindText);

    // Because the engine is fresh per call, a fixed seed source always yields the same scramble.
    // makeSheet relies on this for repeatable sheets.
    std::mt19937_64 rng(m_seeds());
    // A random-state request for the 4x4x4 or 5x5x5 falls through to random moves.
    if (mode == ScrambleMode::RandomState) {
        const int size = cubeSize(kind);
        if (size == 3)
            return QString::fromStdString(cube::movesText(cube::randomStateCubeScramble(rng)));
        if (size == 2)
            return QString::fromStdString(cube::movesText(cube::randomStatePocketScramble(rng)));
    }
    // A negative length is treated as zero, which gives an empty text.
    const auto count = static_cast<std::size_t>(std::max(length, 0));

    // All faces are drawn first; a draw equal to the last or the one before
    // it is discarded and drawn again.
    std::uniform_int_distribution<int> faceDraw(0, faces - 1);
    std::vector<int> picked;
    picked.reserve(count);
    while (picked.size() < count) {
        const int c = faceDraw(rng);
        const std::size_t n = picked.size();
        if (n >= 1 && picked[n - 1] == c)
            continue;
        // For example, R U R is refused at its third move. At most two faces are ever excluded and
        // at least six exist, so the loop always has a face left to draw.
        if (n >= 2 && picked[n - 2] == c)
            continue;
        picked.push_back(c);
    }

    // Then one suffix draw per move: 4 is a half turn, 2 and 3 are
    // counter-clockwise, everything else clockwise.
    std::uniform_int_distribution<int> suffixDraw(0, faces - 2);
    QString text;
    text.reserve(static_cast<qsizetype>(count) * 4);
    for (const int face : picked) {
        const int s = suffixDraw(rng);
        // Faces are below faceCount, so six-face kinds use only the names without the M prefix.
        text += QString::fromUtf16(MoveNames[static_cast<std::size_t>(face)]);
        if (s == 4)
            text += QLatin1Char('2');
        else if (s == 2 || s == 3)
            text += QLatin1Char('\'');
        text += QLatin1Char(' ');
    }
    return text;
}

}  // namespace tovo
