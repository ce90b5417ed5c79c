#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace tovo {

// Move names; the second six are the first six with the prefix M.
inline constexpr std::array<const char16_t *, 12> MoveNames{
    u"R", u"F", u"U", u"L", u"B", u"D", u"MR", u"MF", u"MU", u"ML", u"MB", u"MD"};

// Shown instead of a scramble for a kind without scrambles.
inline constexpr char16_t UnsupportedKindText[] = u"不支持的魔方类型......";
// Shown while the random-state solver's tables are still being built.
inline constexpr char16_t PendingScrambleText[] = u"正在准备随机状态打乱......";

// Number of leading move names a cube kind draws from; 0 when the kind has
// no scrambles. The kind text is compared whole and case-sensitively.
int faceCount(const QString &kind);

// Edge length of the cube a kind names (2 to 5); 0 for a kind without
// scrambles. Compared like faceCount.
int cubeSize(const QString &kind);

// How the 3x3x3 and 2x2x2 are scrambled: by random moves, or from a random
// state. The 4x4x4 and 5x5x5 always get random moves.
enum class ScrambleMode { RandomMoves, RandomState };

// Makes scrambles without wasted moves: no move name occurs twice within
// any three consecutive moves. The generator is reseeded from the seed source
// on every call; by default that is a high-resolution clock, tests pass
// their own.
class ScrambleGenerator {
public:
    using SeedSource = std::function<std::uint64_t()>;

    ScrambleGenerator();
    explicit ScrambleGenerator(SeedSource seeds);

    // The default seeds: readings of a high-resolution clock.
    static SeedSource clockSeeds();

    // The scramble text: each move name, its suffix ("", "'" or "2") and one
    // space. For an unsupported kind the fixed text, without drawing. A
    // random-state scramble ignores the length; it may wait for the solver's
    // tables when they are still being built.
    QString newScramble(const QString &kind, int length, ScrambleMode mode = ScrambleMode::RandomMoves);

    // Whether newScramble can answer at once: false while a random-state
    // scramble would wait for its solver's tables.
    static bool ready(const QString &kind, ScrambleMode mode);

private:
    SeedSource m_seeds;
};

}  // namespace tovo
