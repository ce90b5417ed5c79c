#pragma once

#include "session/resultvalue.h"

#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace tovo {

// The rolling averages, in the order the window lists them.
enum class AverageKind { Mo3, Ao5, Ao12, Ao50, Ao100, Ao1000 };

// One kind of rolling average: a window of `size` consecutive attempts of
// which `trim` are dropped at each end, a DNF or POP counting as the
// slowest. More than `trim` DNFs or POPs make the average a DNF.
struct AverageRule {
    AverageKind kind;
    int size;
    int trim;
    const char16_t *name;
};

inline constexpr std::array<AverageRule, 6> AverageRules{{
    {AverageKind::Mo3, 3, 0, u"mo3"},
    {AverageKind::Ao5, 5, 1, u"ao5"},
    {AverageKind::Ao12, 12, 1, u"ao12"},
    {AverageKind::Ao50, 50, 3, u"ao50"},
    {AverageKind::Ao100, 100, 5, u"ao100"},
    {AverageKind::Ao1000, 1000, 50, u"ao1000"},
}};

// The average of one window, kept exactly: a DNF, or the mean sum / count
// of the attempts left after trimming, in whole milliseconds.
struct RollingAverage {
    int first = 0;  // the window's first and last attempt numbers
    int last = 0;
    bool dnf = false;
    qint64 sum = 0;
    int count = 0;

    // Rounded to the nearest hundredth of a second, halves up, in
    // milliseconds; DnfValue for a DNF.
    ResultValue shown() const;
    // Whether this average is lower than `other`; a DNF is never lower, and
    // any time is lower than a DNF. Both come from windows of one size.
    bool lowerThan(const RollingAverage &other) const;

    bool operator==(const RollingAverage &) const = default;
};

// The text of an average: rounded as shown(), then written like a result
// (two decimals, minutes from 60 s with showMinute), "DNF" for a DNF.
QString formatAverage(const RollingAverage &average, bool showMinute);

// The current and best average of every kind over a sequence of attempts,
// O(log N) per attempt for a window of N. The current average is the window ending at the latest attempt; the best
// is the lowest over every window so far, the earliest of equals, or the
// first DNF while every window has been a DNF. Both are absent until the
// sequence is as long as the window.
class RollingAverages {
public:
    RollingAverages();
    ~RollingAverages();
    RollingAverages(const RollingAverages &) = delete;
    RollingAverages &operator=(const RollingAverages &) = delete;

    int count() const { return m_count; }
    void add(ResultValue value);
    void clear();

    const std::optional<RollingAverage> &current(AverageKind kind) const
    {
        return m_current[static_cast<std::size_t>(kind)];
    }
    const std::optional<RollingAverage> &best(AverageKind kind) const
    {
        return m_best[static_cast<std::size_t>(kind)];
    }

private:
    class Window;

    int m_count = 0;
    std::vector<std::unique_ptr<Window>> m_windows;
    std::array<std::optional<RollingAverage>, AverageRules.size()> m_current;
    std::array<std::optional<RollingAverage>, AverageRules.size()> m_best;
};

// The texts of the averages table, one row per kind in the order of
// AverageRules; an absent average is an empty text.
struct AverageTexts {
    std::array<QString, AverageRules.size()> current;
    std::array<QString, AverageRules.size()> best;
};

AverageTexts averageTexts(const RollingAverages &averages, bool showMinute);

// The averages as lines "ao5 当前 x 最佳 y", one per kind, separated by CR LF,
// "-" standing for an absent average.
QString averagesSummary(const RollingAverages &averages, bool showMinute);

}  // namespace tovo
