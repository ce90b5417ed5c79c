#pragma once

#include "history/historystore.h"
#include "session/session.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLockFile;

namespace tovo {

// The figures of the whole session as the history keeps them with its row.
HistoryFigures historyFigures(const Session &session);

// Puts a stored session in place of the session's results, as an import
// does: the attempts with their scrambles and start stamps, the round size,
// the given-up and voided counts per round, then one replay.
void rebuildSession(Session &session, const HistorySession &stored);

// Keeps the session in the history: every change the session reports
// becomes one write of the store while automatic saving is on (before the
// call that made the change returns, so before the next attempt can start).
// A write that fails changes nothing in the session: what was not written
// is remembered and written with the next change or saveAll(), and the
// failure is reported once until a write succeeds again.
//
// While it holds a history session the recorder holds a lock file named
// after it in the lock folder, so that a second running copy of the
// program neither restores nor continues that session. A lock left by a
// process that died is taken over.
class HistoryRecorder : public SessionListener {
public:
    using Clock = std::function<OleDate()>;
    using Reporter = std::function<void(const QString &)>;

    // Listens to `session`; `store` may be null (no history: nothing is
    // written and nothing reported). Locks live in `lockFolder`, none when
    // it is empty.
    HistoryRecorder(Session &session, HistoryStore *store, QString lockFolder, Clock now);
    ~HistoryRecorder() override;
    HistoryRecorder(const HistoryRecorder &) = delete;
    HistoryRecorder &operator=(const HistoryRecorder &) = delete;

    void setReporter(Reporter report) { m_report = std::move(report); }
    void setAutoSave(bool on);
    bool autoSave() const { return m_autoSave; }

    // The history session the timer writes into, if one is open.
    std::optional<qint64> sessionId() const { return m_id; }
    // Whether the session holds something the history does not.
    bool hasUnwritten() const;

    // Writes what the history does not hold yet; the error is returned to
    // the caller to tell, not reported.
    std::optional<QString> saveAll();
    // The mode changed (the row keeps it).
    void modeChanged();

    // At start-up: when the history's newest session is still open and no
    // other copy holds it, rebuilds the session from it and continues into
    // it. Its row, or nothing when there was none to restore; an error
    // when the history could not be read (the session is left empty).
    HistoryResult<std::optional<HistorySessionInfo>> restoreLatest();
    // Makes the stored session `id` the one the timer continues into: the
    // present session is first written whole and ended, then the stored one
    // replaces it in the timer and is open again. On an error nothing has
    // changed in the session.
    HistoryResult<HistorySessionInfo> continueSession(qint64 id);

    // SessionListener
    void attemptAdded(int n) override;
    void attemptChanged(int n) override;
    void countsChanged() override;
    void aboutToClear() override;
    void replayed() override;

private:
    void changed();
    std::optional<QString> flush();
    std::optional<QString> failed(const QString &error);
    bool lock(qint64 id);
    void unlock();
    void adopt(qint64 id, const HistorySession &stored);
    bool sessionIsEmpty() const;

    Session &m_session;
    HistoryStore *m_store;
    QString m_lockFolder;
    Clock m_now;
    Reporter m_report;
    bool m_autoSave = true;
    bool m_muted = false;

    std::optional<qint64> m_id;
    std::unique_ptr<QLockFile> m_lock;
    int m_written = 0;     // attempts 1..m_written are in the history
    bool m_dirty = false;  // counts, round size or mode changed since
    bool m_failing = false;
};

}  // namespace tovo
