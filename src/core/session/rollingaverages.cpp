#include "session/rollingaverages.h"

#include <QStringList>

#include <algorithm>
#include <memory_resource>
#include <set>

namespace tovo {

namespace {

quint64 keyOf(ResultValue value, quint64 pushNumber)
{
    return (static_cast<quint64>(value) << 32) | (pushNumber & 0xFFFFFFFFu);
}

qint64 valueOf(quint64 key)
{
    return static_cast<qint64>(key >> 32);
}

}  // namespace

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

QString FormatAverage(const RollingAverage &average, bool showMinute)
{
    const ResultValue ms = average.shown();
    // A result of 0 is "no value", but an average that rounds to nothing is
    // still an average.
    if (ms == 0 && !average.dnf)
        return QStringLiteral("0.00");
    return FormatResult(ms, 2, showMinute);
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
// A larger trim splits the times into three ordered sets, the lowest, the
// middle and the highest, with the sums of the outer two: O(log size).
class RollingAverages::Window {
public:
    Window(int size, int trim)
        : m_size(static_cast<std::size_t>(size)), m_trim(trim), m_lowest(m_size, true), m_highest(m_size, false)
    {
        m_ring.reserve(m_size);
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
        m_low.clear();
        m_middle.clear();
        m_high.clear();
        m_lowSum = m_highSum = 0;
    }

    void push(ResultValue value)
    {
        // The node of the time leaving the window carries the new one, so
        // that a full window allocates nothing.
        Keys::node_type node;
        if (m_ring.size() == m_size) {
            const ResultValue out = m_ring[m_head];
            if (isValidTime(out)) {
                m_sum -= out;
                if (m_trim > 1)
                    node = take(keyOf(out, m_pushed - m_size));
            } else {
                --m_dnfs;
            }
            m_ring[m_head] = value;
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
                insert(keyOf(value, m_pushed), std::move(node));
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
    // A time's key is its value above the low 32 bits of its push number, so
    // that equal times are distinct keys ordered by value first.
    using Keys = std::pmr::set<quint64>;

    // Takes a time's key out of whichever set holds it.
    Keys::node_type take(quint64 key)
    {
        if (!m_low.empty() && key <= *m_low.rbegin()) {
            m_lowSum -= valueOf(key);
            return m_low.extract(key);
        }
        if (!m_high.empty() && key >= *m_high.begin()) {
            m_highSum -= valueOf(key);
            return m_high.extract(key);
        }
        return m_middle.extract(key);
    }

    // Puts a key where the order puts it, in `node` when that holds one.
    void insert(quint64 key, Keys::node_type node)
    {
        Keys *into = &m_middle;
        if (!m_low.empty() && key < *m_low.rbegin()) {
            into = &m_low;
            m_lowSum += valueOf(key);
        } else if (!m_high.empty() && key > *m_high.begin()) {
            into = &m_high;
            m_highSum += valueOf(key);
        }
        if (node.empty()) {
            into->insert(key);
        } else {
            node.value() = key;
            into->insert(std::move(node));
        }
    }

    static quint64 move(Keys &from, Keys::iterator it, Keys &to, Keys::iterator hint)
    {
        const quint64 key = *it;
        to.insert(hint, from.extract(it));
        return key;
    }

    // Brings the outer sets to the sizes the trim and the DNFs ask for: the
    // lowest `trim` times, and as many of the highest as the DNFs, which
    // count as the slowest, leave to drop.
    void rebalance()
    {
        const std::size_t valid = m_low.size() + m_middle.size() + m_high.size();
        const auto trim = static_cast<std::size_t>(m_trim);
        const auto dnfs = static_cast<std::size_t>(m_dnfs);
        const std::size_t wantLow = std::min(trim, valid);
        const std::size_t wantHigh = std::min(dnfs < trim ? trim - dnfs : 0, valid - wantLow);

        while (m_low.size() > wantLow)
            m_lowSum -= valueOf(move(m_low, std::prev(m_low.end()), m_middle, m_middle.begin()));
        while (m_high.size() > wantHigh)
            m_highSum -= valueOf(move(m_high, m_high.begin(), m_middle, m_middle.end()));
        while (m_low.size() < wantLow) {
            // The middle is empty only when the high set holds the rest.
            Keys &from = m_middle.empty() ? m_high : m_middle;
            const qint64 value = valueOf(move(from, from.begin(), m_low, m_low.end()));
            m_lowSum += value;
            if (&from == &m_high)
                m_highSum -= value;
        }
        while (m_high.size() < wantHigh)
            m_highSum += valueOf(move(m_middle, std::prev(m_middle.end()), m_high, m_high.begin()));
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
    // The sets' nodes come from one pool, close together in memory, and
    // pass from set to set without being allocated again.
    std::pmr::unsynchronized_pool_resource m_pool;
    Keys m_low{&m_pool};
    Keys m_middle{&m_pool};
    Keys m_high{&m_pool};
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
        return a ? FormatAverage(*a, showMinute) : QString();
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
