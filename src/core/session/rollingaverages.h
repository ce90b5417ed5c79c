#pragma once

#include "session/resultvalue.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <set>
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

inline const AverageRule &averageRule(AverageKind kind)
{
    return AverageRules[static_cast<std::size_t>(kind)];
}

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
QString FormatAverage(const RollingAverage &average, bool showMinute);

// A window over the latest `size` attempts that keeps the sum of the times
// left after dropping `trim` at each end. The window's times are split into
// three ordered sets, the lowest, the middle and the highest, with the sums
// of the outer two, so that a new attempt costs O(log size).
class TrimmedWindow {
public:
    TrimmedWindow(int size, int trim);

    void push(ResultValue value);
    void clear();

    // The average of the latest `size` attempts; none before there are that
    // many. `last` is the number of the latest attempt.
    std::optional<RollingAverage> average(int last) const;

private:
    using Keys = std::set<quint64>;

    // Takes a time's key out of whichever set holds it.
    Keys::node_type take(quint64 key);
    // Puts a key where the order puts it, in `node` when that holds one.
    void insert(quint64 key, Keys::node_type node);
    // Brings the outer sets back to the sizes the trim and the DNFs ask for.
    void rebalance();
    static quint64 move(Keys &from, Keys::iterator it, Keys &to, Keys::iterator hint);

    int m_size;
    int m_trim;
    std::vector<ResultValue> m_ring;  // the window, oldest at m_head once full
    std::size_t m_head = 0;
    quint64 m_pushed = 0;
    int m_dnfs = 0;
    qint64 m_sum = 0;  // of the window's times
    // A time's key is its value above the low 32 bits of its push number, so
    // that equal times are distinct keys ordered by value first.
    Keys m_low;
    Keys m_middle;
    Keys m_high;
    qint64 m_lowSum = 0;
    qint64 m_highSum = 0;
};

// The current and best average of every kind over a sequence of attempts.
// The current average is the window ending at the latest attempt; the best
// is the lowest over every window so far, the earliest of equals, or the
// first DNF while every window has been a DNF. Both are absent until the
// sequence is as long as the window.
class RollingAverages {
public:
    RollingAverages();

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
    int m_count = 0;
    std::vector<TrimmedWindow> m_windows;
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
