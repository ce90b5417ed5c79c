/*
 * Keeps the history in a SQLite file through Qt's QSQLITE driver. open reads the file's header and
 * schema version, sets up one named connection, runs any migration steps and returns a store bound
 * to that connection; the destructor closes and removes it. Each write method opens a Transaction,
 * runs its statements and commits. The first step that fails before the commit returns an error
 * text naming the file. Session rows carry the list figures, so the list and the progress chart
 * read only the sessions table. Attempts and round counts hang off a row and go with it.
 */
#include "history/sqlitehistorystore.h"

#include "history/sqlitesupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace tovo {

namespace {

using namespace sqlite;

// open refuses to start when Qt has no driver under this name.
const QString DriverName = QStringLiteral("QSQLITE");

// A SQLite file starts with these 16 bytes.
constexpr char SqliteHeader[] = "SQLite format 3";

// The statements that bring a file of version i to version i + 1.
const std::vector<std::vector<const char *>> &migrations()
{
    // Step v runs only when the file's user_version is v, so a new step goes at the end; files
    // already past an earlier step never run it again, so that step must stay as it is. open
    // indexes this list up to SchemaVersion - 1, so SchemaVersion may not exceed the number of
    // steps.
    static const std::vector<std::vector<const char *>> steps{
        {
            "CREATE TABLE sessions ("
            " id INTEGER PRIMARY KEY,"
            " started REAL NOT NULL,"
            " ended REAL,"
            " day TEXT NOT NULL,"  // the local date of `started`, YYYY-MM-DD
            " cube_kind TEXT NOT NULL,"
            " mode INTEGER NOT NULL,"
            " round_size INTEGER NOT NULL,"
            " note TEXT NOT NULL DEFAULT '',"
            " attempts INTEGER NOT NULL DEFAULT 0,"
            " dnf_pop INTEGER NOT NULL DEFAULT 0,"
            " best INTEGER NOT NULL DEFAULT 0,"
            " average INTEGER NOT NULL DEFAULT 0,"
            " std_dev REAL NOT NULL DEFAULT 0,"
            " valid_count INTEGER NOT NULL DEFAULT 0,"
            " valid_sum INTEGER NOT NULL DEFAULT 0,"
            " best_ao5 INTEGER NOT NULL DEFAULT 0,"
            " best_ao12 INTEGER NOT NULL DEFAULT 0)",
            "CREATE INDEX sessions_by_kind_day ON sessions (cube_kind, day)",
            "CREATE TABLE attempts ("
            " session_id INTEGER NOT NULL REFERENCES sessions (id) ON DELETE CASCADE,"
            " number INTEGER NOT NULL,"
            " value INTEGER NOT NULL,"
            " scramble TEXT NOT NULL,"
            " start REAL NOT NULL,"
            " PRIMARY KEY (session_id, number)) WITHOUT ROWID",
            "CREATE TABLE round_counts ("
            " session_id INTEGER NOT NULL REFERENCES sessions (id) ON DELETE CASCADE,"
            " round INTEGER NOT NULL,"
            " abandoned INTEGER NOT NULL,"
            " voided INTEGER NOT NULL,"
            " PRIMARY KEY (session_id, round)) WITHOUT ROWID",
        },
        // Verdicts beside the measured values: a +2 keeps its measured time.
        {
            "ALTER TABLE attempts ADD COLUMN verdict INTEGER NOT NULL DEFAULT 0",
        },
    };
    return steps;
}

QString dayOf(OleDate started)
{
    // The day text is written once, with the row in startSession, and progress groups sessions by
    // it. The ISO form YYYY-MM-DD sorts as text in date order.
    return fromOleDate(started).date().toString(Qt::ISODate);
}

// Runs an update of the session `id`; an error text when it fails or
// there is no such session.
std::optional<QString> runOnSession(Statement &update, qint64 id)
{
    if (auto error = update.run())
        return error;
    // An UPDATE that matches no row still succeeds in SQL, so only the row count shows an unknown
    // or deleted id.
    if (update.query().numRowsAffected() != 1)
        return QStringLiteral("没有编号为 %1 的会话").arg(id);
    return std::nullopt;
}

std::optional<int> userVersion(const QSqlDatabase &db, QString &error)
{
    QSqlQuery query(db);
    // user_version is 0 in a file that was never given one, including a new empty file.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        error = reasonOf(query.lastError());
        return std::nullopt;
    }
    return query.value(0).toInt();
}

// Whether the file is empty or starts as a SQLite file does; it is only read.
std::optional<QString> checkHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取：%1").arg(file.errorString());
    // SQLite builds a new database in an empty file, so an empty file is accepted like a missing
    // one.
    if (file.size() == 0)
        return std::nullopt;
    const QByteArray head = file.read(16);
    // sizeof counts the terminating zero byte, so all 16 bytes are compared: the 15 letters and
    // the zero. A file shorter than that fails too.
    if (head != QByteArray(SqliteHeader, sizeof SqliteHeader))
        return QStringLiteral("不是 SQLite 数据库文件");
    return std::nullopt;
}

HistorySessionInfo infoFrom(const QSqlQuery &q)
{
    HistorySessionInfo info;
    // The column indexes follow the order of SessionColumns; a change to one needs the same change
    // to the other.
    info.id = q.value(0).toLongLong();
    info.started = q.value(1).toDouble();
    // A NULL ended leaves the optional empty, which marks the session open.
    if (!q.value(2).isNull())
        info.ended = q.value(2).toDouble();
    info.cubeKind = q.value(3).toString();
    // Any stored mode number other than 1 reads as Practice.
    info.mode = q.value(4).toInt() == 1 ? Mode::Competition : Mode::Practice;
    info.roundSize = q.value(5).toInt();
    info.note = q.value(6).toString();
    HistoryFigures &f = info.figures;
    f.attempts = q.value(7).toInt();
    f.dnfPop = q.value(8).toInt();
    f.best = static_cast<ResultValue>(q.value(9).toLongLong());
    f.average = static_cast<ResultValue>(q.value(10).toLongLong());
    f.stdDev = q.value(11).toDouble();
    f.validCount = q.value(12).toInt();
    f.validSum = q.value(13).toLongLong();
    f.bestAo5 = static_cast<ResultValue>(q.value(14).toLongLong());
    f.bestAo12 = static_cast<ResultValue>(q.value(15).toLongLong());
    return info;
}

constexpr const char *SessionColumns =
    "SELECT id, started, ended, cube_kind, mode, round_size, note, attempts, dnf_pop, best, average,"
    " std_dev, valid_count, valid_sum, best_ao5, best_ao12 FROM sessions";

}  // namespace

HistoryResult<std::unique_ptr<SqliteHistoryStore>> SqliteHistoryStore::open(const QString &path)
{
    using Result = HistoryResult<std::unique_ptr<SqliteHistoryStore>>;
    const QString shown = QDir::toNativeSeparators(path);
    const auto failed = [&](const QString &reason) {
        return historyFailure<std::unique_ptr<SqliteHistoryStore>>(
            QStringLiteral("历史记录 %1 无法打开：%2").arg(shown, reason));
    };
    // Nothing else can work without the driver, so this is checked before any folder is made.
    if (!QSqlDatabase::isDriverAvailable(DriverName))
        return failed(QStringLiteral("没有 Qt 的 SQLite 驱动（libqt6sql6-sqlite）"));

    const QFileInfo info(path);
    // The folder is made first so that a first run can create the file inside it.
    if (!QDir().mkpath(info.absolutePath()))
        return failed(QStringLiteral("无法建立文件夹 %1").arg(QDir::toNativeSeparators(info.absolutePath())));
    // Nothing is written to a file that was not read and found a history of
    // a version this program knows.
    if (info.exists()) {
        // These checks only read, so a folder, a file that is not SQLite or a read-only file is
        // refused before SQLite opens it.
        if (!info.isFile())
            return failed(QStringLiteral("不是文件"));
        if (auto error = checkHeader(path))
            return failed(*error);
        if (!info.isWritable())
            return failed(QStringLiteral("文件只读"));
    }

    // Qt keeps connections by name across the whole process, so each store gets its own name. Two
    // stores on one path then neither share nor remove each other's connection.
    static std::atomic<int> serial{0};
    const QString connection = QStringLiteral("tovo-history-%1").arg(++serial);
    // The store is made before the connection, so every early return below destroys it and its
    // destructor removes the connection again. The inner braces end the QSqlDatabase handle and
    // the queries first, because Qt warns when a connection is removed while still in use.
    std::unique_ptr<SqliteHistoryStore> store(new SqliteHistoryStore(path, connection));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DriverName, connection);
        db.setDatabaseName(path);
        // Another program in the middle of a write is waited for a moment.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open())
            return failed(reasonOf(db.lastError()));

        QString error;
        const std::optional<int> version = userVersion(db, error);
        // Any read failure here, such as a damaged or locked file, ends the open.
        if (!version)
            return failed(error);
        // A newer file is refused and not read, because this program cannot know what the later
        // steps changed.
        if (*version > SchemaVersion)
            return failed(QStringLiteral("文件由较新版本的程序写成（版本 %1，本程序只认识到 %2）")
                              .arg(*version)
                              .arg(SchemaVersion));
        // A version 0 file with any table or index belongs to something else and is refused. A
        // file with none gets the whole schema from the steps below.
        if (*version == 0) {
            QSqlQuery tables(db);
            if (!tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !tables.next())
                return failed(reasonOf(tables.lastError()));
            if (tables.value(0).toInt() != 0)
                return failed(QStringLiteral("文件里有别的数据，不是历史记录"));
        } else {
            // Reads the whole schema: a damaged file fails here.
            QSqlQuery check(db);
            if (!check.exec(QStringLiteral("SELECT count(*) FROM sessions")) || !check.next())
                return failed(reasonOf(check.lastError()));
        }

        // WAL lets readers go on while a write is open. FULL syncs at each commit, so a committed
        // change survives a power loss. SQLite turns foreign keys off for each new connection;
        // they must be on for the ON DELETE CASCADE of attempts and round_counts.
        if (auto e = exec(db, "PRAGMA journal_mode = WAL"))
            return failed(*e);
        if (auto e = exec(db, "PRAGMA synchronous = FULL"))
            return failed(*e);
        if (auto e = exec(db, "PRAGMA foreign_keys = ON"))
            return failed(*e);

        if (*version < SchemaVersion) {
            // The steps and the new user_version are committed in one transaction, so the version
            // moves only once every step has run. Example: a file at version 1 runs the steps from
            // index 1 on, first adding the verdict column.
            Transaction transaction(db);
            if (transaction.error())
                return failed(*transaction.error());
            for (int v = *version; v < SchemaVersion; ++v) {
                for (const char *statement : migrations()[static_cast<std::size_t>(v)]) {
                    if (auto e = exec(db, statement))
                        return failed(*e);
                }
            }
            QSqlQuery setVersion(db);
            if (!setVersion.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion)))
                return failed(reasonOf(setVersion.lastError()));
            if (auto e = transaction.commit())
                return failed(*e);
        }
    }
    Result result;
    result.value = std::move(store);
    return result;
}

SqliteHistoryStore::SqliteHistoryStore(QString path, QString connection)
    : m_path(std::move(path)), m_connection(std::move(connection))
{
}

SqliteHistoryStore::~SqliteHistoryStore()
{
    {
        // With open set to false the connection is looked up without reopening it. The block ends
        // this handle before removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase SqliteHistoryStore::database() const
{
    // The connection is looked up by the name open gave it; it is already open.
    return QSqlDatabase::database(m_connection, false);
}

QString SqliteHistoryStore::writeError(const QString &reason) const
{
    return QStringLiteral("历史记录 %1 无法写入：%2").arg(QDir::toNativeSeparators(m_path), reason);
}

QString SqliteHistoryStore::readError(const QString &reason) const
{
    return QStringLiteral("历史记录 %1 无法读取：%2").arg(QDir::toNativeSeparators(m_path), reason);
}

// Only the row's own fields are inserted. The figure columns keep their defaults of 0 until the
// first write.
HistoryResult<qint64> SqliteHistoryStore::startSession(const HistorySessionInfo &info)
{
    const QSqlDatabase db = database();
    Transaction transaction(db);
    if (transaction.error())
        return historyFailure<qint64>(writeError(*transaction.error()));
    qint64 id = 0;
    {
        Statement insert(db,
                         "INSERT INTO sessions (started, ended, day, cube_kind, mode, round_size, note)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?)");
        // For an open session ended binds an empty QVariant, which is stored as NULL.
        insert.bind(info.started)
            .bind(info.ended ? QVariant(*info.ended) : QVariant())
            .bind(dayOf(info.started))
            .bind(notNull(info.cubeKind))
            .bind(static_cast<int>(info.mode))
            .bind(info.roundSize)
            .bind(notNull(info.note));
        if (auto error = insert.run())
            return historyFailure<qint64>(writeError(*error));
        // lastInsertId is the new row's INTEGER PRIMARY KEY, read on the same connection before
        // the commit.
        id = insert.query().lastInsertId().toLongLong();
    }
    if (auto error = transaction.commit())
        return historyFailure<qint64>(writeError(*error));
    return historySuccess(id);
}

std::optional<QString> SqliteHistoryStore::write(qint64 id, const HistoryChange &change)
{
    const QSqlDatabase db = database();
    Transaction transaction(db);
    if (transaction.error())
        return writeError(*transaction.error());
    {
        const HistoryFigures &f = change.figures;
        // The row is updated first, so an unknown id fails before any attempt is deleted. Setting
        // ended to NULL reopens an ended session that is written again; started and day are left
        // as they were.
        Statement row(db,
                      "UPDATE sessions SET ended = NULL, cube_kind = ?, mode = ?, round_size = ?, attempts = ?,"
                      " dnf_pop = ?, best = ?, average = ?, std_dev = ?, valid_count = ?, valid_sum = ?,"
                      " best_ao5 = ?, best_ao12 = ? WHERE id = ?");
        row.bind(notNull(change.cubeKind))
            .bind(static_cast<int>(change.mode))
            .bind(change.roundSize)
            .bind(f.attempts)
            .bind(f.dnfPop)
            .bind(qint64{f.best})
            .bind(qint64{f.average})
            .bind(f.stdDev)
            .bind(f.validCount)
            .bind(f.validSum)
            .bind(qint64{f.bestAo5})
            .bind(qint64{f.bestAo12})
            .bind(id);
        if (auto error = runOnSession(row, id))
            return writeError(*error);

        // Example: firstAttempt 5 with two attempts deletes numbers 5 and up, then inserts 5 and
        // 6. An empty list cuts the session back to attempts 1 to 4.
        Statement drop(db, "DELETE FROM attempts WHERE session_id = ? AND number >= ?");
        drop.bind(id).bind(change.firstAttempt);
        if (auto error = drop.run())
            return writeError(*error);

        Statement insert(
            db, "INSERT INTO attempts (session_id, number, value, scramble, start, verdict) VALUES (?, ?, ?, ?, ?, ?)");
        int number = change.firstAttempt;
        // One prepared statement is bound again and run for each attempt; numbers follow the list
        // order from firstAttempt on.
        for (const HistoryAttempt &attempt : change.attempts) {
            QSqlQuery &q = insert.query();
            q.bindValue(0, id);
            q.bindValue(1, number++);
            q.bindValue(2, qint64{attempt.value});
            q.bindValue(3, notNull(attempt.scramble));
            q.bindValue(4, attempt.start);
            q.bindValue(5, static_cast<int>(attempt.verdict));
            if (!q.exec())
                return writeError(reasonOf(q.lastError()));
        }

        // Counts are replaced whole and not merged, so a round missing from change.counts is gone
        // after the write.
        Statement dropCounts(db, "DELETE FROM round_counts WHERE session_id = ?");
        dropCounts.bind(id);
        if (auto error = dropCounts.run())
            return writeError(*error);
        Statement counts(db, "INSERT INTO round_counts (session_id, round, abandoned, voided) VALUES (?, ?, ?, ?)");
        for (const HistoryRoundCounts &c : change.counts) {
            QSqlQuery &q = counts.query();
            q.bindValue(0, id);
            q.bindValue(1, c.round);
            q.bindValue(2, qint64{c.abandoned});
            q.bindValue(3, qint64{c.voided});
            if (!q.exec())
                return writeError(reasonOf(q.lastError()));
        }
    }
    if (auto error = transaction.commit())
        return writeError(*error);
    return std::nullopt;
}

// text must hold the new value's placeholder first and the id's second, as they are bound below.
std::optional<QString> SqliteHistoryStore::updateSession(qint64 id, const char *text, const QVariant &value)
{
    const QSqlDatabase db = database();
    Transaction transaction(db);
    if (transaction.error())
        return writeError(*transaction.error());
    {
        Statement update(db, text);
        update.bind(value).bind(id);
        if (auto error = runOnSession(update, id))
            return writeError(*error);
    }
    if (auto error = transaction.commit())
        return writeError(*error);
    return std::nullopt;
}

std::optional<QString> SqliteHistoryStore::endSession(qint64 id, OleDate ended)
{
    return updateSession(id, "UPDATE sessions SET ended = ? WHERE id = ?", ended);
}

// Newest means the highest id, not the latest start stamp.
HistoryResult<std::optional<qint64>> SqliteHistoryStore::latestOpenSession()
{
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SELECT id FROM sessions WHERE ended IS NULL ORDER BY id DESC LIMIT 1")))
        return historyFailure<std::optional<qint64>>(readError(reasonOf(q.lastError())));
    std::optional<qint64> id;
    if (q.next())
        id = q.value(0).toLongLong();
    return historySuccess(id);
}

HistoryResult<HistorySession> SqliteHistoryStore::loadSession(qint64 id)
{
    const QSqlDatabase db = database();
    // One read transaction: the attempts belong to the row that was read.
    Transaction transaction(db);
    if (transaction.error())
        return historyFailure<HistorySession>(readError(*transaction.error()));
    HistorySession session;
    {
        // The SessionColumns text is joined with the filter here and handed on as a C string.
        Statement row(db, (std::string(SessionColumns) + " WHERE id = ?").c_str());
        row.bind(id);
        if (auto error = row.run())
            return historyFailure<HistorySession>(readError(*error));
        if (!row.query().next())
            return historyFailure<HistorySession>(readError(QStringLiteral("没有编号为 %1 的会话").arg(id)));
        session.info = infoFrom(row.query());
    }
    {
        Statement attempts(db, "SELECT number, value, scramble, start, verdict FROM attempts WHERE session_id = ? ORDER BY number");
        attempts.bind(id);
        if (auto error = attempts.run())
            return historyFailure<HistorySession>(readError(*error));
        // The row's attempts figure sizes the buffer; a negative figure counts as 0.
        session.attempts.reserve(static_cast<std::size_t>(std::max(session.info.figures.attempts, 0)));
        QSqlQuery &q = attempts.query();
        int expected = 1;
        while (q.next()) {
            // Numbers must run 1, 2, 3 with no gap, because attempts are kept by position.
            // Example: stored rows 1, 2 and 4 fail at the third, where 3 was expected.
            if (q.value(0).toInt() != expected++)
                return historyFailure<HistorySession>(readError(QStringLiteral("会话 %1 的成绩编号不连续").arg(id)));
            const int verdict = q.value(4).toInt();
            // A stored verdict number outside the range from Verdict::None to Verdict::Pop is
            // refused rather than cast into the enum.
            if (verdict < static_cast<int>(Verdict::None) || verdict > static_cast<int>(Verdict::Pop))
                return historyFailure<HistorySession>(
                    readError(QStringLiteral("会话 %1 第 %2 次成绩的判罚无法识别：%3").arg(id).arg(expected - 1).arg(verdict)));
            session.attempts.push_back(HistoryAttempt{static_cast<ResultValue>(q.value(1).toLongLong()),
                                                      q.value(2).toString(), q.value(3).toDouble(),
                                                      static_cast<Verdict>(verdict)});
        }
    }
    {
        Statement counts(db, "SELECT round, abandoned, voided FROM round_counts WHERE session_id = ? ORDER BY round");
        counts.bind(id);
        if (auto error = counts.run())
            return historyFailure<HistorySession>(readError(*error));
        QSqlQuery &q = counts.query();
        while (q.next()) {
            // Counts come back ordered by round, so round 0 comes first when it is stored.
            session.counts.push_back(HistoryRoundCounts{q.value(0).toInt(), static_cast<quint32>(q.value(1).toLongLong()),
                                                        static_cast<quint32>(q.value(2).toLongLong())});
        }
    }
    transaction.commit();
    return historySuccess(std::move(session));
}

HistoryResult<std::vector<HistorySessionInfo>> SqliteHistoryStore::listSessions()
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    // Sessions with the same start stamp fall back to the higher id first. A forward-only query
    // lets Qt drop rows it has already read.
    if (!q.exec(sql(SessionColumns) + QStringLiteral(" ORDER BY started DESC, id DESC")))
        return historyFailure<std::vector<HistorySessionInfo>>(readError(reasonOf(q.lastError())));
    std::vector<HistorySessionInfo> sessions;
    while (q.next())
        sessions.push_back(infoFrom(q));
    return historySuccess(std::move(sessions));
}

HistoryResult<QStringList> SqliteHistoryStore::cubeKinds()
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    // Each kind is listed once, in text order.
    if (!q.exec(QStringLiteral("SELECT DISTINCT cube_kind FROM sessions ORDER BY cube_kind")))
        return historyFailure<QStringList>(readError(reasonOf(q.lastError())));
    QStringList kinds;
    while (q.next())
        kinds.append(q.value(0).toString());
    return historySuccess(std::move(kinds));
}

// Only sessions of the given kind are summed. HAVING drops days without one valid time, so every
// day returned has a mean.
HistoryResult<std::vector<HistoryDay>> SqliteHistoryStore::progress(const QString &cubeKind)
{
    // A best of 0 is none yet; DNF and POP are at or above ValidLimit.
    Statement days(database(),
                   "SELECT day,"
                   " MIN(CASE WHEN best > 0 AND best < 1000000000 THEN best END),"
                   " SUM(valid_sum), SUM(valid_count),"
                   " MIN(CASE WHEN best_ao5 > 0 AND best_ao5 < 1000000000 THEN best_ao5 END),"
                   " MIN(CASE WHEN best_ao12 > 0 AND best_ao12 < 1000000000 THEN best_ao12 END)"
                   " FROM sessions WHERE cube_kind = ? GROUP BY day HAVING SUM(valid_count) > 0 ORDER BY day");
    days.bind(notNull(cubeKind));
    if (auto error = days.run())
        return historyFailure<std::vector<HistoryDay>>(readError(*error));
    std::vector<HistoryDay> out;
    QSqlQuery &q = days.query();
    while (q.next()) {
        HistoryDay day;
        day.day = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        // MIN is NULL on a day where no session had a figure, and NULL reads as 0 here, the value
        // for none.
        day.best = static_cast<ResultValue>(q.value(1).toLongLong());
        const qint64 sum = q.value(2).toLongLong();
        day.validCount = q.value(3).toInt();
        // Example: sessions with valid sums of 60000 and 36000 ms over 5 and 3 times give 96000 /
        // 8 = 12000 ms.
        day.mean = day.validCount > 0 ? static_cast<double>(sum) / day.validCount : 0.0;
        day.bestAo5 = static_cast<ResultValue>(q.value(4).toLongLong());
        day.bestAo12 = static_cast<ResultValue>(q.value(5).toLongLong());
        out.push_back(day);
    }
    return historySuccess(std::move(out));
}

std::optional<QString> SqliteHistoryStore::setNote(qint64 id, const QString &note)
{
    // Both checks run before any transaction, so a refused note writes nothing.
    if (note.size() > 200)
        return writeError(QStringLiteral("备注长于 200 个字符"));
    if (note.contains(QLatin1Char('\n')) || note.contains(QLatin1Char('\r')))
        return writeError(QStringLiteral("备注里有换行"));
    return updateSession(id, "UPDATE sessions SET note = ? WHERE id = ?", notNull(note));
}

std::optional<QString> SqliteHistoryStore::deleteSessions(const std::vector<qint64> &ids)
{
    const QSqlDatabase db = database();
    Transaction transaction(db);
    if (transaction.error())
        return writeError(*transaction.error());
    {
        Statement drop(db, "DELETE FROM sessions WHERE id = ?");
        for (const qint64 id : ids) {
            drop.query().bindValue(0, id);
            if (!drop.query().exec())
                return writeError(reasonOf(drop.query().lastError()));
        }
    }
    if (auto error = transaction.commit())
        return writeError(*error);
    return std::nullopt;
}

}  // namespace tovo
