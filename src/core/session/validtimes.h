#pragma once

#include <cstddef>
#include <vector>

namespace tovo {

// A list of valid times in recording order with its running sums, minimum
// and maximum. The sums are added in the same order a loop over the list
// would add them, so every figure is bit-identical to recomputing from
// scratch, yet appending costs O(1) however long the session grows.
class ValidTimes {
public:
    std::size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    const std::vector<double> &values() const { return m_values; }

    void append(double ms);
    // Keeps the first `length` values; a longer length adds nothing.
    void truncate(std::size_t length);
    void clear();

    double sum() const { return m_sum; }
    double sumOfSquares() const { return m_sumSquares; }
    double min() const { return m_min; }
    double max() const { return m_max; }
    double mean() const;
    // Sample standard deviation (n - 1); 0 with fewer than two values.
    double sampleStdDev() const;

private:
    std::vector<double> m_values;
    double m_sum = 0.0;
    double m_sumSquares = 0.0;
    double m_min = 0.0;
    double m_max = 0.0;
};

// Sample standard deviation from the sums of n values, n >= 2:
// sqrt((sum of squares - sum^2 / n) / (n - 1)). Cancellation can leave a
// hair below zero for equal values; that is a deviation of 0.
double sampleStdDev(double sum, double sumOfSquares, std::size_t n);

}  // namespace tovo
