// The main window's part in keeping the session in the history: opening
// the history at start-up and taking back the session left open in it,
// opening a past session from the history page and 保存历史记录.

#include "historymessages.h"
#include "mainwindow.h"
#include "historypage/historypage.h"
#include "optionspage/optionspage.h"
#include "timerpage/timerpage.h"

#include <history/historypath.h>
#include <history/sqlitehistorystore.h>

#include <QFileInfo>

namespace tovo {

void MainWindow::openHistory()
{
    const QString path = m_env.historyPath.isEmpty() ? defaultHistoryPath() : m_env.historyPath;
    if (m_env.history) {
        m_history = std::move(m_env.history);
    } else {
        auto opened = SqliteHistoryStore::open(path);
        if (opened)
            m_history = std::move(*opened.value);
        else
            // Timing goes on without a history; the file stays as it was.
            m_env.error(opened.error);
    }
    m_recorder = std::make_unique<HistoryRecorder>(m_session, m_history.get(), QFileInfo(path).absolutePath(),
                                                   [this] { return toOleDate(m_env.clock->now()); });
    m_recorder->setReporter([this](const QString &text) { m_env.error(text); });
    m_recorder->setAutoSave(m_options.has(OtherItem::AutoSaveHistory));
    m_historyPage->setStore(m_history.get());

    HistoryResult<std::optional<HistorySessionInfo>> restored;
    replay([&] { restored = m_recorder->restoreLatest(); });
    if (!restored) {
        m_env.error(restored.error);
        return;
    }
    if (*restored.value)
        showHistorySession(**restored.value);
}

void MainWindow::showHistorySession(const HistorySessionInfo &info)
{
    // The grid keeps the session's round size and the mode it was timed in.
    m_options.round = m_session.roundSize();
    m_options.mode = info.mode;
    const qsizetype kind = m_options.cubeKinds.indexOf(info.cubeKind);
    if (kind >= 0 && !info.cubeKind.isEmpty())
        m_options.cubeIndex = static_cast<int>(kind);
    m_optionsPage->refresh();
    m_timer->updateCounts();
    m_timer->returnToRest();
    // The current cell is the last attempt's, as when it was timed.
    const int count = m_session.attemptCount();
    const int size = m_session.roundSize();
    if (count > 0 && size > 0)
        m_timer->setCurrentCell((count - 1) % size + 1, (count - 1) / size + 1);
}

std::optional<qint64> MainWindow::historySessionId() const
{
    return m_recorder ? m_recorder->sessionId() : std::nullopt;
}

std::optional<QString> MainWindow::openHistorySession(qint64 id)
{
    if (auto refusal = refusalWhileUnderWay(QStringLiteral("打开历史会话")))
        return refusal;
    HistoryResult<HistorySessionInfo> opened;
    replay([&] { opened = m_recorder->continueSession(id); });
    if (!opened)
        return opened.error;
    showHistorySession(*opened.value);
    return std::nullopt;
}

void MainWindow::saveHistory()
{
    if (!m_history) {
        m_timerPage->showStatusMessage(noHistoryText());
        return;
    }
    const int count = m_session.attemptCount();
    if (!m_recorder->hasUnwritten()) {
        m_timerPage->showStatusMessage(historyUpToDateText(count));
        return;
    }
    // The status bar tells how it went; no box is shown.
    const auto error = m_recorder->saveAll();
    m_timerPage->showStatusMessage(error ? historySaveFailedText(*error) : historySavedText(count));
}

}  // namespace tovo
