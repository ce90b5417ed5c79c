#pragma once

#include "base/datetimetext.h"

#include <QString>

#include <optional>

namespace tovo {

class Session;
struct Options;

// The span between two date-times as text: days ("天"), hours ("小时"),
// minutes ("分") and seconds ("秒"), each left out when zero; leftover
// milliseconds are dropped, so a span under a second is empty.
QString formatTimeSpan(OleDate start, OleDate end);

// Writes the plain-text reports of a run of attempts. Lines are joined by
// CR LF with no break after the last.
class ReportWriter {
public:
    ReportWriter(const Session &session, const Options &options, const DateTimeFormat &dates);

    // The report of attempts first .. first + count - 1 with the run's
    // figures; nothing for fewer than four attempts.
    std::optional<QString> generateReport(int first, int count, double best, double worst,
                                          double average, double stdDev) const;
    // The report of the round in grid row `row`: the whole round, or the
    // attempts so far of the round in progress.
    std::optional<QString> roundReport(int row) const;
    // The report of the whole session.
    std::optional<QString> totalReport() const;

private:
    const Session &m_session;
    const Options &m_options;
    const DateTimeFormat &m_dates;
};

}  // namespace tovo
