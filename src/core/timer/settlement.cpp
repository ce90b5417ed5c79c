// The verdict on a stopped time, the grid's current cell and the report
// commands of the solve timer.
#include "session/session.h"
#include "settings/options.h"
#include "timer/timer.h"

namespace tovo {

// The count n returned by addAttempt tells whether a round has just filled. With a round size of
// 5, the fifth and tenth attempts write a round report when auto-generation is on.
void SolveTimer::settleAttempt(ResultValue measured, Verdict verdict)
{
    m_inspectionStart.reset();
    const int n = m_session.addAttempt(measured, verdict, m_scramble);
    showTime(0, false);
    setGrade(QString());
    if (m_options.has(ResultItem::AutoGenerate) && n % m_session.roundSize() == 0)
        writeRoundReport();
    returnToRest();
    m_leftHand = m_rightHand = false;
}

void SolveTimer::cancelAttempt()
{
    m_inspectionStart.reset();
    showTime(0, false);
    setGrade(QString());
    // An attempt given up while timing counts as abandoned. One given up after the stop but before
    // settling counts as voided. From Stopped or Arming, neither is counted.
    if (m_phase == Phase::Timing)
        m_session.countAbandoned();
    if (m_phase == Phase::Finished)
        m_session.countVoided();
    updateCounts();
    releaseCursor();
    returnToRest();
}

void SolveTimer::settleWith(Verdict verdict)
{
    if (m_phase != Phase::Finished)
        return;
    // Competition rounds allow one DNF or POP.
    const RoundFigures &round = m_session.round(m_session.currentRound());
    // For example, in Competition a round that already has one DNF refuses a second DNF or a POP,
    // while a +2 is always accepted.
    if ((verdict == Verdict::Dnf || verdict == Verdict::Pop) && m_options.mode == Mode::Competition
        && round.dnfs + round.pops != 0)
        return;
    // The stopped time is kept with the verdict, so that it can be changed.
    settleAttempt(m_elapsed, verdict);
}

void SolveTimer::recordDnf()
{
    settleWith(Verdict::Dnf);
}

void SolveTimer::recordPop()
{
    settleWith(Verdict::Pop);
}

void SolveTimer::recordPlusTwo()
{
    settleWith(Verdict::PlusTwo);
}

void SolveTimer::setCurrentCell(int column, int row)
{
    if (column == m_currentColumn && row == m_currentRow)
        return;
    m_currentColumn = column;
    m_currentRow = row;
    m_view->currentCellChanged();
}

void SolveTimer::recallCurrentCell()
{
    if (attemptUnderWay())
        return;
    // Only a cell holding a recorded attempt recalls anything.
    const int size = m_session.roundSize();
    if (size == 0 || m_currentColumn < 1 || m_currentColumn > size || m_currentRow < 1)
        return;
    // Cells are counted row by row: with a round size of 5, row 2, column 3 is attempt 8.
    const int n = (m_currentRow - 1) * size + m_currentColumn;
    if (!m_session.isRecorded(n))
        return;
    if (!m_session.scramble(n).isEmpty()) {
        m_scramble = m_session.scramble(n);
        m_view->scrambleChanged();
    }
    // The scramble and the time are recalled independently: an empty scramble or an invalid time
    // leaves that part of the display as it was.
    if (isValidTime(m_session.time(n)))
        showTime(m_session.time(n), false);
}

void SolveTimer::showReport(const std::optional<QString> &report)
{
    // With no report, the shown report and the view stay unchanged.
    if (!report)
        return;
    m_report = *report;
    m_view->reportChanged();
}

void SolveTimer::writeRoundReport()
{
    showReport(m_reports.roundReport(m_currentRow));
}

void SolveTimer::writeSessionReport()
{
    showReport(m_reports.totalReport());
}

void SolveTimer::clearResults()
{
    m_session.clearResults();
}

}  // namespace tovo
