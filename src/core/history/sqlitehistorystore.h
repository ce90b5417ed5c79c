#pragma once

#include "history/historystore.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

namespace tovo {

// The history in one SQLite file: WAL journal, every commit synced to the
// disk, foreign keys on. The schema's version is the file's user_version and
// is brought forward on open; a file of a newer version, one that is not a
// history or one that cannot be read is refused and left exactly as it was.
class SqliteHistoryStore : public HistoryStore {
public:
    // The schema version this program writes.
    static constexpr int SchemaVersion = 2;

    // Opens the file at `path`, creating it and its folder when missing.
    static HistoryResult<std::unique_ptr<SqliteHistoryStore>> open(const QString &path);

    SqliteHistoryStore(const SqliteHistoryStore &) = delete;
    SqliteHistoryStore &operator=(const SqliteHistoryStore &) = delete;
    ~SqliteHistoryStore() override;

    const QString &path() const { return m_path; }
    // The open connection, for tools and tests that look at the file.
    QSqlDatabase database() const;

    HistoryResult<qint64> startSession(const HistorySessionInfo &info) override;
    // Writing into a session that was ended opens it again: it is the one
    // the timer continues into.
    std::optional<QString> write(qint64 id, const HistoryChange &change) override;
    std::optional<QString> endSession(qint64 id, OleDate ended) override;
    HistoryResult<std::optional<qint64>> latestOpenSession() override;
    HistoryResult<HistorySession> loadSession(qint64 id) override;
    HistoryResult<std::vector<HistorySessionInfo>> listSessions() override;
    HistoryResult<QStringList> cubeKinds() override;
    HistoryResult<std::vector<HistoryDay>> progress(const QString &cubeKind) override;
    std::optional<QString> setNote(qint64 id, const QString &note) override;
    std::optional<QString> deleteSessions(const std::vector<qint64> &ids) override;

private:
    SqliteHistoryStore(QString path, QString connection);

    QString writeError(const QString &reason) const;
    QString readError(const QString &reason) const;
    // Sets one column of the session `id` (`text` binds the value, then the
    // id) in a transaction of its own.
    std::optional<QString> updateSession(qint64 id, const char *text, const QVariant &value);

    QString m_path;
    QString m_connection;
};

}  // namespace tovo
