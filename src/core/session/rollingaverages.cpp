#include "session/rollingaverages.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory_resource>
#include <set>

namespace tovo {

ResultValue RollingAverage::shown() const
{
    if (dnf)
        return DnfValue;
    if (count <= 0)
        return 0;
    // Hundredths: floor(sum / count / 10 + 1/2), in integers.
    const qint64 hundredths = (sum + 5 * count) / (10 * static_cast<qint64>(count));
    return static_cast<ResultValue>(hundredths * 10);
}

bool RollingAverage::lowerThan(const RollingAverage &other) const
{
    if (dnf)
        return false;
    if (other.dnf)
        return true;
    return sum * other.count < other.sum * count;
}

QString formatAverage(const RollingAverage &average, bool showMinute)
{
    const ResultValue ms = average.shown();
    // A result of 0 is "no value", but an average that rounds to nothing is
    // still an average.
    if (ms == 0 && !average.dnf)
        return QStringLiteral("0.00");
    return formatResult(ms, 2, showMinute);
}

// The latest candidates for the lowest (or highest) time of a sliding
// window, oldest first: each is lower (higher) than every later one, so the
// first is the extreme and every time enters and leaves once.
class Extreme {
public:
    Extreme(std::size_t capacity, bool lowest) : m_ring(capacity), m_lowest(lowest) {}

    void clear() { m_head = m_size = 0; }
    void push(quint64 number, ResultValue value)
    {
        while (m_size > 0 && !beats(at(m_size - 1).value, value))
            --m_size;
        at(m_size++) = {number, value};
    }
    // Forgets the candidates pushed before `number`.
    void expire(quint64 number)
    {
        while (m_size > 0 && at(0).number < number) {
            m_head = m_head + 1 == m_ring.size() ? 0 : m_head + 1;
            --m_size;
        }
    }
    bool empty() const { return m_size == 0; }
    ResultValue value() const { return m_ring[m_head].value; }

private:
    struct Entry {
        quint64 number;
        ResultValue value;
    };
    Entry &at(std::size_t i)
    {
        // i < capacity, so one wrap at most.
        const std::size_t k = m_head + i;
        return m_ring[k < m_ring.size() ? k : k - m_ring.size()];
    }
    bool beats(ResultValue a, ResultValue b) const { return m_lowest ? a < b : a > b; }

    std::vector<Entry> m_ring;
    std::size_t m_head = 0;
    std::size_t m_size = 0;
    bool m_lowest;
};

// A window over the latest `size` attempts that keeps the sum of its times
// left after dropping `trim` at each end, the DNFs being the highest.
// Without a trim the sum of the window is enough; a trim of one needs only
// the lowest and the highest time, which two candidate queues give in O(1).
// A larger trim splits the times into three ordered parts, the lowest, the
// middle and the highest, and keeps the sums of the outer two. The outer
// parts are small ordered sets; the middle, the bulk of a large window,
// only ever gives up its lowest or highest time, so two heaps hold it, from
// which a time that left is dropped when it comes to the top. Every step is
// O(log size), amortized.
class RollingAverages::Window {
public:
    Window(int size, int trim)
        : m_size(static_cast<std::size_t>(size)), m_trim(trim), m_lowest(m_size, true), m_highest(m_size, false)
    {
        m_ring.reserve(m_size);
        if (m_trim > 1) {
            m_keys.resize(m_size);
            m_parts.resize(m_size, Part::None);
            m_seen.resize(m_size, 0);
        }
    }

    void clear()
    {
        m_ring.clear();
        m_head = 0;
        m_pushed = 0;
        m_dnfs = 0;
        m_sum = 0;
        m_lowest.clear();
        m_highest.clear();
        std::fill(m_parts.begin(), m_parts.end(), Part::None);
        m_low.clear();
        m_high.clear();
        m_middleLow.clear();
        m_middleHigh.clear();
        m_middleCount = 0;
        m_lowSum = m_highSum = 0;
    }

    void push(ResultValue value)
    {
        // The slot of the ring the new attempt takes.
        std::size_t slot = m_ring.size();
        if (m_ring.size() == m_size) {
            slot = m_head;
            const ResultValue out = m_ring[slot];
            if (isValidTime(out)) {
                m_sum -= out;
                if (m_trim > 1)
                    take(slot);
            } else {
                --m_dnfs;
            }
            m_ring[slot] = value;
            m_head = m_head + 1 == m_size ? 0 : m_head + 1;
        } else {
            m_ring.push_back(value);
        }

        // The candidates are the window's own before the new one joins them.
        if (m_trim == 1 && m_pushed >= m_size) {
            m_lowest.expire(m_pushed + 1 - m_size);
            m_highest.expire(m_pushed + 1 - m_size);
        }
        if (isValidTime(value)) {
            m_sum += value;
            if (m_trim == 1) {
                m_lowest.push(m_pushed, value);
                m_highest.push(m_pushed, value);
            } else if (m_trim > 1) {
                insert(slot, value);
            }
        } else {
            ++m_dnfs;
        }
        ++m_pushed;
        if (m_trim > 1)
            rebalance();
    }

    // The average of the latest `size` attempts; none before there are
    // that many. `last` is the number of the latest attempt.
    std::optional<RollingAverage> average(int last) const
    {
        if (m_pushed < m_size)
            return std::nullopt;
        RollingAverage a;
        a.first = last - static_cast<int>(m_size) + 1;
        a.last = last;
        if (m_dnfs > m_trim) {
            a.dnf = true;
            return a;
        }
        a.sum = m_sum;
        if (m_trim == 1) {
            // The lowest goes, and the highest unless a DNF took its place.
            a.sum -= m_lowest.value();
            if (m_dnfs == 0)
                a.sum -= m_highest.value();
        } else if (m_trim > 1) {
            a.sum -= m_lowSum + m_highSum;
        }
        a.count = static_cast<int>(m_size) - 2 * m_trim;
        return a;
    }

private:
    // A time's key is its value above its ring slot: the keys of the
    // window's times are distinct and ordered by value first.
    static quint64 keyOf(ResultValue value, std::size_t slot) { return (quint64{value} << 32) | slot; }
    static qint64 valueOf(quint64 key) { return static_cast<qint64>(key >> 32); }
    static std::size_t slotOf(quint64 key) { return static_cast<std::size_t>(key & 0xFFFFFFFFu); }

    enum class Part : quint8 { None, Low, Middle, High };
    using Keys = std::pmr::set<quint64>;
    using Heap = std::vector<quint64>;

    // Whether a key in a middle heap is still a time of the middle.
    bool inMiddle(quint64 key) const
    {
        const std::size_t slot = slotOf(key);
        return m_parts[slot] == Part::Middle && m_keys[slot] == key;
    }

    void place(std::size_t slot, Part part)
    {
        const quint64 key = m_keys[slot];
        m_parts[slot] = part;
        switch (part) {
        case Part::Low:
            m_low.insert(m_low.end(), key);
            m_lowSum += valueOf(key);
            break;
        case Part::High:
            m_high.insert(m_high.begin(), key);
            m_highSum += valueOf(key);
            break;
        case Part::Middle:
            ++m_middleCount;
            m_middleLow.push_back(key);
            std::push_heap(m_middleLow.begin(), m_middleLow.end(), std::greater<>());
            m_middleHigh.push_back(key);
            std::push_heap(m_middleHigh.begin(), m_middleHigh.end());
            break;
        case Part::None:
            break;
        }
    }

    // Takes the time in `slot` out of its part.
    void take(std::size_t slot)
    {
        const quint64 key = m_keys[slot];
        switch (m_parts[slot]) {
        case Part::Low:
            m_low.erase(key);
            m_lowSum -= valueOf(key);
            break;
        case Part::High:
            m_high.erase(key);
            m_highSum -= valueOf(key);
            break;
        case Part::Middle:
            --m_middleCount;  // its heap entries are dropped when they surface
            break;
        case Part::None:
            break;
        }
        m_parts[slot] = Part::None;
    }

    // Puts a new time in the part its value belongs to.
    void insert(std::size_t slot, ResultValue value)
    {
        const quint64 key = keyOf(value, slot);
        m_keys[slot] = key;
        if (!m_low.empty() && key < *m_low.rbegin())
            place(slot, Part::Low);
        else if (!m_high.empty() && key > *m_high.begin())
            place(slot, Part::High);
        else
            place(slot, Part::Middle);
        tidy(m_middleLow, std::greater<>());
        tidy(m_middleHigh, std::less<>());
    }

    // The slot of the middle's lowest (or highest) time, taken out of the
    // middle; the middle is not empty.
    template <typename Order>
    std::size_t popMiddle(Heap &heap, Order order)
    {
        while (!inMiddle(heap.front())) {
            std::pop_heap(heap.begin(), heap.end(), order);
            heap.pop_back();
        }
        const std::size_t slot = slotOf(heap.front());
        std::pop_heap(heap.begin(), heap.end(), order);
        heap.pop_back();
        --m_middleCount;
        m_parts[slot] = Part::None;
        return slot;
    }

    // Rebuilds a heap from the middle's times alone once it holds more than
    // four times as many entries, so that it stays within O(size) at O(1)
    // a time. A time that went out of the middle and back has two entries;
    // the rebuild keeps one.
    template <typename Order>
    void tidy(Heap &heap, Order order)
    {
        if (heap.size() <= 4 * m_middleCount + 64)
            return;
        std::erase_if(heap, [this](quint64 key) {
            if (!inMiddle(key))
                return true;
            quint8 &seen = m_seen[slotOf(key)];
            const bool again = seen != 0;
            seen = 1;
            return again;
        });
        for (const quint64 key : heap)
            m_seen[slotOf(key)] = 0;
        std::make_heap(heap.begin(), heap.end(), order);
    }

    // Brings the outer parts to the sizes the trim and the DNFs ask for: the
    // lowest `trim` times, and as many of the highest as the DNFs, which
    // count as the slowest, leave to drop.
    void rebalance()
    {
        const std::size_t valid = m_low.size() + m_middleCount + m_high.size();
        const auto trim = static_cast<std::size_t>(m_trim);
        const auto dnfs = static_cast<std::size_t>(m_dnfs);
        const std::size_t wantLow = std::min(trim, valid);
        const std::size_t wantHigh = std::min(dnfs < trim ? trim - dnfs : 0, valid - wantLow);

        while (m_low.size() > wantLow) {
            const std::size_t slot = slotOf(*m_low.rbegin());
            take(slot);
            place(slot, Part::Middle);
        }
        while (m_high.size() > wantHigh) {
            const std::size_t slot = slotOf(*m_high.begin());
            take(slot);
            place(slot, Part::Middle);
        }
        while (m_low.size() < wantLow) {
            // The middle is empty only when the high part holds the rest.
            std::size_t slot;
            if (m_middleCount > 0) {
                slot = popMiddle(m_middleLow, std::greater<>());
            } else {
                slot = slotOf(*m_high.begin());
                take(slot);
            }
            place(slot, Part::Low);
        }
        while (m_high.size() < wantHigh)
            place(popMiddle(m_middleHigh, std::less<>()), Part::High);
    }

    std::size_t m_size;
    int m_trim;
    std::vector<ResultValue> m_ring;  // the window, oldest at m_head once full
    std::size_t m_head = 0;
    quint64 m_pushed = 0;
    int m_dnfs = 0;
    qint64 m_sum = 0;  // of the window's times
    Extreme m_lowest;
    Extreme m_highest;
    // The key and part of the time in each slot of the ring.
    std::vector<quint64> m_keys;
    std::vector<Part> m_parts;
    std::vector<quint8> m_seen;  // scratch for tidy()
    // The outer sets' nodes come from one pool, close together in memory.
    std::pmr::unsynchronized_pool_resource m_pool;
    Keys m_low{&m_pool};
    Keys m_high{&m_pool};
    Heap m_middleLow;   // lowest on top
    Heap m_middleHigh;  // highest on top
    std::size_t m_middleCount = 0;
    qint64 m_lowSum = 0;
    qint64 m_highSum = 0;
};

RollingAverages::RollingAverages()
{
    m_windows.reserve(AverageRules.size());
    for (const AverageRule &rule : AverageRules)
        m_windows.push_back(std::make_unique<Window>(rule.size, rule.trim));
}

RollingAverages::~RollingAverages() = default;

void RollingAverages::add(ResultValue value)
{
    ++m_count;
    for (std::size_t i = 0; i < m_windows.size(); ++i) {
        m_windows[i]->push(value);
        m_current[i] = m_windows[i]->average(m_count);
        if (m_current[i] && (!m_best[i] || m_current[i]->lowerThan(*m_best[i])))
            m_best[i] = m_current[i];
    }
}

void RollingAverages::clear()
{
    m_count = 0;
    for (const std::unique_ptr<Window> &window : m_windows)
        window->clear();
    m_current.fill(std::nullopt);
    m_best.fill(std::nullopt);
}

AverageTexts averageTexts(const RollingAverages &averages, bool showMinute)
{
    const auto text = [showMinute](const std::optional<RollingAverage> &a) {
        return a ? formatAverage(*a, showMinute) : QString();
    };
    AverageTexts texts;
    for (std::size_t i = 0; i < AverageRules.size(); ++i) {
        texts.current[i] = text(averages.current(AverageRules[i].kind));
        texts.best[i] = text(averages.best(AverageRules[i].kind));
    }
    return texts;
}

QString averagesSummary(const RollingAverages &averages, bool showMinute)
{
    const AverageTexts texts = averageTexts(averages, showMinute);
    const auto orDash = [](const QString &text) { return text.isEmpty() ? QStringLiteral("-") : text; };
    QStringList lines;
    for (std::size_t i = 0; i < AverageRules.size(); ++i) {
        lines << QString::fromUtf16(AverageRules[i].name) + QStringLiteral(" 当前 ") + orDash(texts.current[i])
                     + QStringLiteral(" 最佳 ") + orDash(texts.best[i]);
    }
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace tovo
