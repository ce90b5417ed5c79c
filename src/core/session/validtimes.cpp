/*
 * Keeps valid times with a running sum, sum of squares, minimum and maximum, updated on each
 * append so that the mean and the sample deviation need no loop over the values.
 */
#include "session/validtimes.h"

#include <algorithm>
#include <cmath>

namespace tovo {

void ValidTimes::append(double ms)
{
    // The first value sets both bounds, since an empty list's zeros are not a time.
    if (m_values.empty()) {
        m_min = ms;
        m_max = ms;
    } else {
        m_min = std::min(m_min, ms);
        m_max = std::max(m_max, ms);
    }
    m_values.push_back(ms);
    m_sum += ms;
    m_sumSquares += ms * ms;
}

void ValidTimes::truncate(std::size_t length)
{
    if (length >= m_values.size())
        return;
    if (length == 0) {
        clear();
        return;
    }
    // Rebuild the sums over what stays, in the same order.
    std::vector<double> kept(m_values.begin(), m_values.begin() + static_cast<std::ptrdiff_t>(length));
    // Appending the kept values again rebuilds the sums and bounds: {3, 1, 2} truncated to 2 gives
    // sum 4, min 1 and max 3.
    clear();
    for (const double v : kept)
        append(v);
}

void ValidTimes::clear()
{
    m_values.clear();
    m_sum = 0.0;
    m_sumSquares = 0.0;
    m_min = 0.0;
    m_max = 0.0;
}

double ValidTimes::mean() const
{
    return m_values.empty() ? 0.0 : m_sum / static_cast<double>(m_values.size());
}

double ValidTimes::sampleStdDev() const
{
    return tovo::sampleStdDev(m_sum, m_sumSquares, m_values.size());
}

double sampleStdDev(double sum, double sumOfSquares, std::size_t n)
{
    if (n < 2)
        return 0.0;
    const auto count = static_cast<double>(n);
    // For the values 2 and 4: (20 - 36 / 2) / 1 = 2, a deviation of about 1.414.
    const double variance = (sumOfSquares - sum * sum / count) / (count - 1.0);
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

}  // namespace tovo
