/*
 * Holds a timing session's attempts in slots numbered from 1 and derives round and session
 * figures, rolling averages, chart points and grid texts from them. Changes are relayed to
 * registered listeners. An attempt first goes through recordStored, which feeds the averages, the
 * DNF/POP counts, the lists of valid times, the chart and its grid cell. updateStatistics then
 * writes the round's summary cells and the session figures. In the rounds table, entry 0 holds
 * session totals and entry r holds round r. Changing a past verdict or the round size rebuilds
 * everything through replayResults, which clears the derived state and records every stored
 * attempt again in order.
 */
#include "session/session.h"

#include "session/statistics.h"

#include <algorithm>

namespace tovo {

namespace {

const QString &emptyText()
{
    static const QString empty;
    return empty;
}

// Mean times are brought to whole milliseconds, halves to even.
quint32 roundedMs(double ms)
{
    return static_cast<quint32>(roundHalfEven(ms));
}

}  // namespace

// Two round entries, the session totals and round 1. Grid notices reach the listeners through the
// relay.
Session::Session(const Options &options, QLocale locale)
    : m_options(options), m_locale(std::move(locale)), m_rounds(2)
{
    m_grid.setObserver(&m_gridRelay);
}

void Session::addListener(SessionListener *listener)
{
    // Null and duplicate listeners are ignored, so each listener hears each notice once.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void Session::removeListener(SessionListener *listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void Session::GridRelay::gridReset()
{
    m_session.tell(&SessionListener::gridReset);
}

void Session::GridRelay::gridRowsAppended(int first, int last)
{
    m_session.tell(&SessionListener::gridRowsAppended, first, last);
}

void Session::GridRelay::gridCellChanged(int column, int row)
{
    m_session.tell(&SessionListener::gridCellChanged, column, row);
}

ResultValue Session::time(int n) const
{
    return finalValue(measured(n), verdict(n));
}

ResultValue Session::measured(int n) const
{
    // Slot 0 is never used; an attempt number out of range reads as 0, no value.
    return n >= 1 && n < static_cast<int>(m_slots.size()) ? m_slots[static_cast<std::size_t>(n)].time : 0;
}

Verdict Session::verdict(int n) const
{
    if (n < 1 || n >= static_cast<int>(m_slots.size()))
        return Verdict::None;
    const Slot &s = m_slots[static_cast<std::size_t>(n)];
    // An attempt stored as a mark alone (a results file's DNF) is that.
    if (s.time == DnfValue)
        return Verdict::Dnf;
    if (s.time == PopValue)
        return Verdict::Pop;
    return s.verdict;
}

QString Session::attemptText(int n) const
{
    return verdictText(measured(n), verdict(n), 2, m_options.has(ResultItem::ShowMinute));
}

const QString &Session::scramble(int n) const
{
    return n >= 1 && n < static_cast<int>(m_slots.size())
               ? m_slots[static_cast<std::size_t>(n)].scramble
               : emptyText();
}

OleDate Session::startStamp(int n) const
{
    return n >= 1 && n < static_cast<int>(m_slots.size()) ? m_slots[static_cast<std::size_t>(n)].start : 0.0;
}

void Session::setStartStamp(int n, OleDate stamp)
{
    if (n >= 1)
        slot(n).start = stamp;
}

void Session::storeAttempt(int n, ResultValue value, const QString &scrambleText, Verdict verdict)
{
    if (n < 1)
        return;
    Slot &s = slot(n);
    s.time = value;
    s.verdict = verdict;
    s.scramble = scrambleText;
}

void Session::setAttemptCount(int count)
{
    // A negative count becomes 0. A positive count makes sure slots up to it exist.
    m_attemptCount = std::max(count, 0);
    if (m_attemptCount > 0)
        slot(m_attemptCount);
}

Session::Slot &Session::slot(int n)
{
    const auto index = static_cast<std::size_t>(n);
    // Storage at least doubles, so adding attempts one at a time resizes rarely. A resize moves
    // the slots, so a reference from slot() does not survive a later call to slot().
    if (index >= m_slots.size())
        m_slots.resize(std::max(index + 1, m_slots.size() * 2));
    return m_slots[index];
}

const RoundFigures &Session::round(int r) const
{
    static const RoundFigures zero;
    // Any out-of-range round reads as one shared all-zero figures object.
    return r >= 0 && r < static_cast<int>(m_rounds.size()) ? m_rounds[static_cast<std::size_t>(r)] : zero;
}

RoundFigures &Session::roundAt(int r)
{
    const auto index = static_cast<std::size_t>(r);
    if (index >= m_rounds.size())
        m_rounds.resize(std::max(index + 1, m_rounds.size() * 2));
    return m_rounds[index];
}

void Session::setRoundCounts(int r, quint32 abandoned, quint32 voided)
{
    if (r < 0)
        return;
    RoundFigures &figures = roundAt(r);
    figures.abandoned = abandoned;
    figures.voided = voided;
}

void Session::countAbandoned()
{
    // Each count goes to the session totals and to the current round.
    ++roundAt(0).abandoned;
    ++roundAt(m_currentRound).abandoned;
    tell(&SessionListener::countsChanged);
}

void Session::countVoided()
{
    ++roundAt(0).voided;
    ++roundAt(m_currentRound).voided;
    tell(&SessionListener::countsChanged);
}

void Session::blankNextCell()
{
    ensureRoundSize();
    // With m_attemptCount attempts done, the next one's cell is at column count % R + 1, row count
    // / R + 1. With R = 5 and 7 done, attempt 8 goes to column 3, row 2.
    m_grid.setCell(m_attemptCount % m_roundSize + 1, m_attemptCount / m_roundSize + 1, QString());
}

QString Session::resultText(ResultValue value) const
{
    return formatResult(value, 2, m_options.has(ResultItem::ShowMinute));
}

void Session::setModeLocked(bool locked)
{
    if (m_modeLocked == locked)
        return;
    m_modeLocked = locked;
    tell(&SessionListener::modeLockChanged, locked);
}

void Session::layOutGrid(int size)
{
    // Empties the round cells for the new size, then lays out its header and labels round 1.
    m_roundSize = size;
    m_grid.clearGrid(size);
    m_grid.prepareGrid(size, 0);
}

void Session::ensureRoundSize()
{
    // Results can arrive before the timer page has set a round size (an
    // import on the first run); they take the size the options hold.
    if (m_roundSize == 0)
        layOutGrid(Options::RoundRange.clamp(m_options.round));
}

void Session::recordAttempt(int n, ResultValue value)
{
    if (n < 1)
        return;
    Slot &s = slot(n);
    s.time = value;
    // Only the slot and the derived data change. The attempt count, the current round and the
    // summary figures are left to the caller.
    s.verdict = Verdict::None;
    recordStored(n);
}

void Session::recordStored(int n)
{
    ensureRoundSize();
    const ResultValue value = time(n);
    // Recording any attempt locks the mode; only clearResults unlocks it.
    setModeLocked(true);
    // Attempts reach the averages in order: replaying and clearing start
    // them again from nothing.
    m_averages.add(value);

    // Grow the table before taking references into it.
    RoundFigures &current = roundAt(m_currentRound);
    // roundAt may resize m_rounds, so this reference is taken only after it; taken earlier, it
    // could be left dangling.
    RoundFigures &session = m_rounds.front();
    if (value == DnfValue) {
        ++session.dnfs;
        ++current.dnfs;
    } else if (value == PopValue) {
        ++session.pops;
        ++current.pops;
    }

    // With a round size of 5, attempt 8 is position 2 of row 2.
    const int position = (n - 1) % m_roundSize;  // 0-based within the round
    const bool valid = isValidTime(value);

    // The lists hold exactly the valid times so far: the round list starts
    // again with a round's first attempt, whatever its value.
    const auto roundLength = static_cast<std::size_t>(position + 1) - current.dnfs - current.pops;
    const auto sessionLength = static_cast<std::size_t>(n) - session.dnfs - session.pops;
    // A round's first attempt cuts the round list to nothing when its counts are zero. With R = 5,
    // a valid attempt 8 after a DNF at 6 gives a round length of 3 - 1 = 2, so the list is cut to
    // 1 and this time is appended.
    m_roundValid.truncate(valid ? roundLength - 1 : roundLength);
    m_sessionValid.truncate(valid ? sessionLength - 1 : sessionLength);
    if (valid) {
        m_roundValid.append(value);
        m_sessionValid.append(value);
        // One point per valid time, the line at their mean, in seconds.
        tell(&SessionListener::chartPointAdded, static_cast<double>(m_sessionValid.size() - 1), value / 1000.0,
                                    m_sessionValid.mean() / 1000.0);
    }

    // An attempt that completes a round appends and labels the next round's row before the
    // attempt's own cell is written in the row it completes.
    if (n % m_roundSize == 0)
        m_grid.prepareGrid(m_roundSize, 1);
    m_grid.setCell(position + 1, (n - 1) / m_roundSize + 1, attemptText(n));
}

void Session::updateStatistics()
{
    if (m_attemptCount != 0 && !m_roundValid.empty()) {
        // addAttempt advances m_currentRound only after this call, so the figures land on the
        // round of the attempt just recorded.
        const int r = m_currentRound;
        RoundFigures &figures = roundAt(r);
        figures.average = roundedMs(m_roundValid.mean());
        figures.best = static_cast<quint32>(m_roundValid.min());
        figures.worst = static_cast<quint32>(m_roundValid.max());
        // A single time has no sample deviation; stdDev keeps its previous value.
        if (m_roundValid.size() > 1)
            figures.stdDev = m_roundValid.sampleStdDev();

        const int R = m_roundSize;
        m_grid.setCell(R + 1, r, resultText(figures.best));
        m_grid.setCell(R + 2, r, resultText(figures.worst));
        m_grid.setCell(R + 3, r, resultText(figures.average));
        // A round whose average is 0 has no stability to show.
        m_grid.setCell(R + 4, r,
                       figures.average != 0
                           ? stabilityText(figures.stdDev, figures.average, m_locale) + QLatin1Char('%')
                           : QString());

        RoundFigures &session = m_rounds.front();
        session.average = roundedMs(m_sessionValid.mean());
        session.best = static_cast<quint32>(m_sessionValid.min());
        session.worst = static_cast<quint32>(m_sessionValid.max());
        if (m_sessionValid.size() > 1)
            m_sessionStdDev = m_sessionValid.sampleStdDev();
    }
    // A replay tells the view once, at its end.
    if (!m_replaying) {
        tell(&SessionListener::statusPanesChanged);
        tell(&SessionListener::averagesChanged);
    }
}

StatusTexts Session::status() const
{
    const RoundFigures &session = round(0);
    StatusTexts texts;
    texts.fastest += resultText(session.best);
    texts.slowest += resultText(session.worst);
    texts.average += resultText(session.average);
    if (session.average != 0)
        texts.stability += stabilityText(m_sessionStdDev, session.average, m_locale) + QLatin1Char('%');
    return texts;
}

void Session::clearResults()
{
    tell(&SessionListener::aboutToClear);
    // aboutToClear goes out before any state changes, so listeners can still read the old results.
    m_attemptCount = 0;
    tell(&SessionListener::chartCleared);
    // Counts beyond the current round are zero already, apart from
    // given-up and voided counts left under old round numbers by a change
    // of the round size; clearing them all leaves nothing stale.
    m_rounds.assign(2, RoundFigures{});
    m_sessionStdDev = 0.0;
    m_roundValid.clear();
    m_sessionValid.clear();
    m_averages.clear();
    m_currentRound = 1;
    tell(&SessionListener::resultsCleared);
    m_grid.cutToFirstRound(m_roundSize);
    // With no attempts this writes no figures, but it still sends the pane and averages notices,
    // so views show the emptied figures.
    updateStatistics();
    setModeLocked(false);
}

void Session::replayResults()
{
    ensureRoundSize();
    // Given-up and voided counts are not derived from the results and stay.
    for (RoundFigures &figures : m_rounds) {
        // Everything derived from the results is zeroed before the replay rebuilds it.
        figures.pops = figures.dnfs = 0;
        figures.average = figures.best = figures.worst = 0;
        figures.stdDev = 0.0;
    }
    m_sessionStdDev = 0.0;
    m_roundValid.clear();
    m_sessionValid.clear();
    m_averages.clear();
    tell(&SessionListener::chartCleared);
    m_grid.cutToFirstRound(m_roundSize);

    m_currentRound = 1;
    m_replaying = true;
    // Follows addAttempt's order for each attempt: record, update statistics, then advance the
    // round once the attempt completes it.
    for (int n = 1; n <= m_attemptCount; ++n) {
        recordStored(n);
        updateStatistics();
        if (n % m_roundSize == 0)
            ++m_currentRound;
    }
    m_replaying = false;
    tell(&SessionListener::statusPanesChanged);
    tell(&SessionListener::averagesChanged);
    tell(&SessionListener::replayed);
}

bool Session::applyRoundSize(int size)
{
    // An unchanged size lays out and replays nothing and returns false.
    if (size == m_roundSize)
        return false;
    layOutGrid(size);
    replayResults();
    return true;
}

int Session::addAttempt(ResultValue value, const QString &scrambleText)
{
    return addAttempt(value, Verdict::None, scrambleText);
}

int Session::addAttempt(ResultValue measured, Verdict verdict, const QString &scrambleText)
{
    ensureRoundSize();
    // The count is raised first, so the new attempt's number is the new count, starting from 1.
    const int n = ++m_attemptCount;
    Slot &s = slot(n);
    s.time = measured;
    s.verdict = verdict;
    s.scramble = trimScramble(scrambleText);
    recordStored(n);
    updateStatistics();
    if (n % m_roundSize == 0)
        ++m_currentRound;
    tell(&SessionListener::attemptAdded, n);
    return n;
}

std::optional<QString> Session::verdictRefusal(int n, Verdict verdict) const
{
    // Only a recorded attempt in competition mode, with a laid-out grid, can be refused.
    if (!isRecorded(n) || m_options.mode != Mode::Competition || m_roundSize == 0)
        return std::nullopt;
    const auto withoutTime = [](Verdict v) { return v == Verdict::Dnf || v == Verdict::Pop; };
    // Only a change that turns an attempt without a mark into a DNF or POP is checked; switching
    // between marks, or back to none, always passes.
    if (!withoutTime(verdict) || withoutTime(this->verdict(n)))
        return std::nullopt;
    // The round's figures count its DNF and POP as they stand.
    const RoundFigures &figures = round((n - 1) / m_roundSize + 1);
    // Any DNF or POP already counted in that round refuses the change, and the refusal text is
    // returned.
    if (figures.dnfs + figures.pops != 0)
        return QStringLiteral("比赛模式下每轮只允许一次POP/DNF");
    return std::nullopt;
}

bool Session::setVerdict(int n, Verdict verdict)
{
    if (!isRecorded(n) || verdictRefusal(n, verdict))
        return false;
    Slot &s = slot(n);
    // A mark stored without a time stays what it is.
    if (!isValidTime(s.time) || verdict == this->verdict(n))
        return false;
    s.verdict = verdict;
    tell(&SessionListener::attemptChanged, n);
    // The attempt notice comes first; the replay then rebuilds every figure with the new verdict.
    replayResults();
    return true;
}

AverageTexts Session::averageTexts() const
{
    return tovo::averageTexts(m_averages, m_options.has(ResultItem::ShowMinute));
}

QString Session::averagesSummary() const
{
    return tovo::averagesSummary(m_averages, m_options.has(ResultItem::ShowMinute));
}

std::vector<CellRun> Session::cellRuns(int first, int last) const
{
    std::vector<CellRun> runs;
    const int size = m_roundSize;
    if (size <= 0)
        return runs;
    // A first below 1 is raised to 1; when last is below first, no runs are returned.
    first = std::max(first, 1);
    for (int n = first; n <= last;) {
        const int row = (n - 1) / size + 1;
        const int column = (n - 1) % size + 1;
        const int end = std::min(last, row * size);  // this row's last attempt in the run
        // Each run is (row, first column, last column). With size 5, attempts 4 to 12 give (1, 4,
        // 5), (2, 1, 5) and (3, 1, 2).
        runs.push_back({row, column, column + (end - n)});
        n = end + 1;
    }
    return runs;
}

QString Session::trimScramble(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Characters with a code of 0x20 or less, space and the control characters, are dropped from
    // both ends; an all-blank text becomes empty.
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace tovo
