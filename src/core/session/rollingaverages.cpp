#include "session/rollingaverages.h"

#include <QStringList>

#include <algorithm>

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

TrimmedWindow::TrimmedWindow(int size, int trim) : m_size(size), m_trim(trim)
{
    m_ring.reserve(static_cast<std::size_t>(size));
}

void TrimmedWindow::clear()
{
    m_ring.clear();
    m_head = 0;
    m_pushed = 0;
    m_dnfs = 0;
    m_sum = 0;
    m_low.clear();
    m_middle.clear();
    m_high.clear();
    m_lowSum = m_highSum = 0;
}

void TrimmedWindow::push(ResultValue value)
{
    // The node of the time leaving the window carries the new one, so that a
    // full window allocates nothing.
    Keys::node_type node;
    const auto size = static_cast<std::size_t>(m_size);
    if (m_ring.size() == size) {
        const ResultValue out = m_ring[m_head];
        if (isValidTime(out)) {
            m_sum -= out;
            if (m_trim > 0)
                node = take(keyOf(out, m_pushed - size));
        } else {
            --m_dnfs;
        }
        m_ring[m_head] = value;
        m_head = (m_head + 1) % size;
    } else {
        m_ring.push_back(value);
    }

    if (isValidTime(value)) {
        m_sum += value;
        if (m_trim > 0)
            insert(keyOf(value, m_pushed), std::move(node));
    } else {
        ++m_dnfs;
    }
    ++m_pushed;
    if (m_trim > 0)
        rebalance();
}

TrimmedWindow::Keys::node_type TrimmedWindow::take(quint64 key)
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

void TrimmedWindow::insert(quint64 key, Keys::node_type node)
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

quint64 TrimmedWindow::move(Keys &from, Keys::iterator it, Keys &to, Keys::iterator hint)
{
    const quint64 key = *it;
    to.insert(hint, from.extract(it));
    return key;
}

void TrimmedWindow::rebalance()
{
    // The lowest `trim` times are dropped, and as many of the highest as
    // the DNFs, which count as the slowest, leave to drop.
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

std::optional<RollingAverage> TrimmedWindow::average(int last) const
{
    if (m_pushed < static_cast<quint64>(m_size))
        return std::nullopt;
    RollingAverage a;
    a.first = last - m_size + 1;
    a.last = last;
    if (m_dnfs > m_trim) {
        a.dnf = true;
        return a;
    }
    a.sum = m_sum - m_lowSum - m_highSum;
    a.count = m_size - 2 * m_trim;
    return a;
}

RollingAverages::RollingAverages()
{
    m_windows.reserve(AverageRules.size());
    for (const AverageRule &rule : AverageRules)
        m_windows.emplace_back(rule.size, rule.trim);
}

void RollingAverages::add(ResultValue value)
{
    ++m_count;
    for (std::size_t i = 0; i < m_windows.size(); ++i) {
        m_windows[i].push(value);
        m_current[i] = m_windows[i].average(m_count);
        if (m_current[i] && (!m_best[i] || m_current[i]->lowerThan(*m_best[i])))
            m_best[i] = m_current[i];
    }
}

void RollingAverages::clear()
{
    m_count = 0;
    for (TrimmedWindow &window : m_windows)
        window.clear();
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
