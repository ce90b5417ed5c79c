#include "filetest.h"

#include <history/sqlitehistorystore.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace tovo {
namespace {

// Each test gets its own QTemporaryDir, which is removed with the fixture, so tests never share a
// history file; within one test, every openStore call reaches the same file.
class HistoryStoreTest : public ::testing::Test {
protected:
    // Without a usable temporary directory, path() would point nowhere meaningful, so the test
    // stops at once.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The file sits two directories deep inside a directory that starts empty, so the first
    // successful open also shows that the store makes the missing directories itself.
    QString path() const { return m_dir.filePath(QStringLiteral("data/tovotimer/history.sqlite3")); }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. A failed open prints the store's error here and returns nullptr, and each
    // caller then stops on ASSERT_TRUE(store).
    std::unique_ptr<SqliteHistoryStore> openStore()
    {
        auto opened = SqliteHistoryStore::open(path());
        EXPECT_TRUE(opened) << opened.error.toStdString();
        return opened ? std::move(*opened.value) : nullptr;
    }

    // Fills in only what a session needs to start: its start stamp, a cube kind (3x3x3 unless
    // given) and a round size of 5, which the first test reads back.
    static HistorySessionInfo info(OleDate started, const QString &kind = QStringLiteral("3x3x3"))
    {
        HistorySessionInfo i;
        i.started = started;
        i.cubeKind = kind;
        i.roundSize = 5;
        return i;
    }

    QTemporaryDir m_dir;
};

// A message of the store is the program's own sentence: outside the file's
// name, SQLite's English words stand only in the detail at its end.
void expectOwnWords(QString message)
{
    // Everything from the detail's opening marker onward is SQLite's text. That text must close
    // with the bracket at the very end, and it is cut off so only the program's own part is
    // checked.
    const qsizetype detail = message.indexOf(QStringLiteral("（SQLite："));
    if (detail >= 0) {
        EXPECT_TRUE(message.endsWith(QStringLiteral("）"))) << message.toStdString();
        message.truncate(detail);
    }
    // The temporary path can hold ASCII letters from the machine's own naming, so it is removed
    // before the letter check.
    message.remove(QDir::toNativeSeparators(QDir::tempPath()));
    // Only the text after the last space is checked for ASCII letters. With no space, lastIndexOf
    // gives -1 and mid(0) checks the whole message.
    const qsizetype lastSpace = message.lastIndexOf(u' ');
    const QString words = message.mid(lastSpace + 1);
    for (const QChar c : words)
        EXPECT_FALSE(c.isLetter() && c.unicode() < 0x80) << message.toStdString();
}

// 2026-03-01 12:00 local.
constexpr OleDate March1 = 46082.5;

TEST_F(HistoryStoreTest, WritesAndLoadsASessionWithItsAttemptsCountsAndFigures)
{
    auto store = openStore();
    ASSERT_TRUE(store);
    const auto id = store->startSession(info(March1));
    ASSERT_TRUE(id) << id.error.toStdString();

    HistoryChange change;
    // Attempts are numbered from 1 here, so the three below become numbers 1, 2 and 3.
    change.firstAttempt = 1;
    // An empty scramble (a null one too) is kept as empty text, never NULL.
    change.attempts = {{12345, QStringLiteral("R U R' U'"), March1 + 0.001},
                       {DnfValue, QString(), March1 + 0.002},
                       {PopValue, QStringLiteral(""), March1 + 0.0031234567891}};
    change.counts = {{0, 2, 1}, {1, 2, 1}};
    change.roundSize = 5;
    change.mode = Mode::Competition;
    change.cubeKind = QStringLiteral("3x3x3");
    // Figures go in the order attempts, dnfPop, best, average, stdDev, validCount, validSum,
    // bestAo5, bestAo12. Here that is three attempts, two of them DNF or pop, and one valid time
    // of 12345.
    change.figures = {3, 2, 12345, 12345, 0.0, 1, 12345, 0, 0};
    // write returns std::nullopt on success and an error text otherwise; the same convention holds
    // for endSession, setNote and deleteSessions below.
    ASSERT_EQ(store->write(*id.value, change), std::nullopt);

    const auto loaded = store->loadSession(*id.value);
    ASSERT_TRUE(loaded) << loaded.error.toStdString();
    EXPECT_EQ(loaded.value->attempts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded.value->attempts[i].value, change.attempts[i].value) << i;
        // QString equality treats null and empty as equal, so this check cannot tell the null
        // scramble of attempt 2 from an empty one.
        EXPECT_EQ(loaded.value->attempts[i].scramble, change.attempts[i].scramble) << i;
        // The start stamp comes back to the last bit.
        EXPECT_EQ(loaded.value->attempts[i].start, change.attempts[i].start) << i;
    }
    EXPECT_EQ(loaded.value->counts, change.counts);
    EXPECT_EQ(loaded.value->info.figures, change.figures);
    EXPECT_EQ(loaded.value->info.mode, Mode::Competition);
    EXPECT_EQ(loaded.value->info.roundSize, 5);
    // A session that has had no endSession call loads with no end stamp, which reads as false.
    EXPECT_FALSE(loaded.value->info.ended);

    // A later change replaces attempts from its first number on.
    HistoryChange next = change;
    // Starting at 3 keeps attempts 1 and 2 as first written and replaces number 3 with the single
    // new one, so three attempts still load. The counts, by contrast, are replaced whole by
    // next.counts.
    next.firstAttempt = 3;
    next.attempts = {{9999, QStringLiteral("F"), March1 + 0.004}};
    next.counts = {{0, 0, 0}};
    ASSERT_EQ(store->write(*id.value, next), std::nullopt);
    const auto again = store->loadSession(*id.value);
    ASSERT_TRUE(again);
    ASSERT_EQ(again.value->attempts.size(), 3u);
    // Attempt 2 lies below firstAttempt, so the second write must leave it exactly as the first
    // one stored it.
    EXPECT_EQ(again.value->attempts[1], change.attempts[1]);
    EXPECT_EQ(again.value->attempts[2], next.attempts[0]);
    EXPECT_EQ(again.value->counts, next.counts);
}

TEST_F(HistoryStoreTest, LatestOpenSessionSkipsEndedOnesAndWritingReopens)
{
    auto store = openStore();
    ASSERT_TRUE(store);
    // latestOpenSession wraps an optional id, and an empty file yields nullopt rather than an
    // error.
    EXPECT_EQ(*store->latestOpenSession().value, std::nullopt);
    const qint64 first = *store->startSession(info(March1)).value;
    const qint64 second = *store->startSession(info(March1 + 1)).value;
    // Of two open sessions, the one started later wins.
    EXPECT_EQ(*store->latestOpenSession().value, second);
    ASSERT_EQ(store->endSession(second, March1 + 1.5), std::nullopt);
    // Ending the later session falls back to the earlier one; end stamps need not follow start
    // order.
    EXPECT_EQ(*store->latestOpenSession().value, first);
    ASSERT_EQ(store->endSession(first, March1 + 0.5), std::nullopt);
    EXPECT_EQ(*store->latestOpenSession().value, std::nullopt);
    // The stamp passed to endSession is what loadSession reports.
    EXPECT_EQ(store->loadSession(first).value->info.ended, March1 + 0.5);

    HistoryChange change;
    change.firstAttempt = 1;
    // Even an empty change counts as a write and clears the end stamp, so the first session is
    // open again.
    ASSERT_EQ(store->write(first, change), std::nullopt);
    EXPECT_EQ(*store->latestOpenSession().value, first);

    // 12345 names no session, so write and endSession report an error and loadSession fails
    // instead of returning an empty session.
    EXPECT_NE(store->write(12345, change), std::nullopt);
    EXPECT_NE(store->endSession(12345, March1), std::nullopt);
    EXPECT_FALSE(store->loadSession(12345));
}

TEST_F(HistoryStoreTest, ListsSessionsNewestFirstAndDeletesWithTheirAttempts)
{
    auto store = openStore();
    ASSERT_TRUE(store);
    // The older session is started as 2x2x2, and the change written to it names 2x2x2 as well; the
    // newer one keeps 3x3x3.
    const qint64 older = *store->startSession(info(March1, QStringLiteral("2x2x2"))).value;
    const qint64 newer = *store->startSession(info(March1 + 2)).value;
    HistoryChange change;
    change.attempts = {{1000, QStringLiteral("R"), March1}};
    change.counts = {{0, 1, 0}};
    change.cubeKind = QStringLiteral("2x2x2");
    ASSERT_EQ(store->write(older, change), std::nullopt);

    // Sessions are listed by start, newest first, whichever one was written last.
    const auto list = store->listSessions();
    ASSERT_TRUE(list);
    ASSERT_EQ(list.value->size(), 2u);
    EXPECT_EQ((*list.value)[0].id, newer);
    EXPECT_EQ((*list.value)[1].id, older);
    // cubeKinds gives each kind once; here both kinds appear, in ascending order.
    EXPECT_EQ(*store->cubeKinds().value, (QStringList{QStringLiteral("2x2x2"), QStringLiteral("3x3x3")}));

    // Neither listSessions nor loadSession could show leftover rows of a deleted session. The raw
    // count therefore sums both child tables directly and expects 0.
    ASSERT_EQ(store->deleteSessions({older}), std::nullopt);
    EXPECT_EQ(store->listSessions().value->size(), 1u);
    QSqlQuery left(store->database());
    ASSERT_TRUE(left.exec(QStringLiteral("SELECT (SELECT count(*) FROM attempts) + (SELECT count(*) FROM round_counts)")));
    ASSERT_TRUE(left.next());
    EXPECT_EQ(left.value(0).toInt(), 0);
}

TEST_F(HistoryStoreTest, NotesAreShortSingleLines)
{
    auto store = openStore();
    ASSERT_TRUE(store);
    const qint64 id = *store->startSession(info(March1)).value;
    struct Case {
        const char *name;
        QString note;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"plain", QStringLiteral("早上练习"), true},
        {"empty", QString(), true},
        {"200 characters", QString(200, QLatin1Char('x')), true},
        {"201 characters", QString(201, QLatin1Char('x')), false},
        {"line break", QStringLiteral("a\nb"), false},
        {"carriage return", QStringLiteral("a\rb"), false},
    };
    // kept follows the last accepted note, since a refused note must leave the stored one
    // unchanged. After the 201-character case, the 200-character note still loads.
    QString kept;
    for (const Case &c : cases) {
        const auto error = store->setNote(id, c.note);
        EXPECT_EQ(!error.has_value(), c.accepted) << c.name;
        if (c.accepted)
            kept = c.note;
        EXPECT_EQ(store->loadSession(id).value->info.note, kept) << c.name;
    }
}

TEST_F(HistoryStoreTest, ProgressGroupsSessionsByDayOfOneKind)
{
    auto store = openStore();
    ASSERT_TRUE(store);
    // Each call starts a session and writes only its kind and figures, with no attempts, so
    // progress has to work from the stored figures.
    const auto add = [&](OleDate started, const QString &kind, HistoryFigures figures) {
        const qint64 id = *store->startSession(info(started, kind)).value;
        HistoryChange change;
        change.cubeKind = kind;
        change.figures = figures;
        ASSERT_EQ(store->write(id, change), std::nullopt);
    };
    // Day 1: two sessions; the second's best is a DNF average and no Ao12.
    add(March1, QStringLiteral("3x3x3"), {5, 0, 10000, 11000, 0, 5, 55000, 10500, 0});
    // Day 1 worked through: best is min(10000, 9000) = 9000; validCount is 5 + 11 = 16; the mean
    // is (55000 + 132000) / 16 = 11687.5 from the validSum fields. Best Ao5 is 10500 because the
    // DNF average is passed over, and best Ao12 is 11800 because 0 means no figure.
    add(March1 + 0.2, QStringLiteral("3x3x3"), {12, 1, 9000, 12000, 0, 11, 132000, DnfValue, 11800});
    // Day 2: only DNFs, so no valid time: not a day on the chart.
    add(March1 + 1, QStringLiteral("3x3x3"), {2, 2, 0, 0, 0, 0, 0, 0, 0});
    // Another kind the same day.
    add(March1 + 0.1, QStringLiteral("2x2x2"), {5, 0, 2000, 3000, 0, 5, 15000, 2500, 0});
    // Day 3.
    add(March1 + 2, QStringLiteral("3x3x3"), {5, 0, 9500, 10000, 0, 5, 50000, DnfValue, 0});

    // Only 3x3x3 sessions count, so the 2x2x2 session on day 1 changes nothing. Day 2 has no valid
    // time and is dropped, which leaves days 1 and 3.
    const auto days = store->progress(QStringLiteral("3x3x3"));
    ASSERT_TRUE(days) << days.error.toStdString();
    ASSERT_EQ(days.value->size(), 2u);
    const HistoryDay &first = (*days.value)[0];
    // Days come from the local start: March1 (12:00) and March1 + 0.2 (16:48) both fall on March
    // 1.
    EXPECT_EQ(first.day, QDate(2026, 3, 1));
    EXPECT_EQ(first.best, 9000u);
    EXPECT_EQ(first.validCount, 16);
    EXPECT_DOUBLE_EQ(first.mean, 187000.0 / 16);
    EXPECT_EQ(first.bestAo5, 10500u);
    EXPECT_EQ(first.bestAo12, 11800u);
    const HistoryDay &third = (*days.value)[1];
    EXPECT_EQ(third.day, QDate(2026, 3, 3));
    // Day 3's only Ao5 is a DNF, and the day reports it as 0, the same as having no Ao5 at all.
    EXPECT_EQ(third.bestAo5, 0u);
    EXPECT_EQ(third.bestAo12, 0u);
}

TEST_F(HistoryStoreTest, KeepsWhatItWroteAcrossReopeningAndRunsInWalWithFullSync)
{
    qint64 id = 0;
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        // The second store, on its own connection, already sees this id, so startSession has
        // committed by the time it returns.
        id = *store->startSession(info(March1)).value;
        // Two stores on one file keep separate connections.
        auto second = openStore();
        ASSERT_TRUE(second);
        EXPECT_EQ(*second->latestOpenSession().value, id);
    }
    // Both earlier stores were closed when their block ended, so this one reads the session back
    // from the file alone.
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(*store->latestOpenSession().value, id);
    QSqlQuery q(store->database());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("wal"));
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
    // synchronous 2 is FULL and foreign_keys 1 is on. Both settings belong to the connection, so
    // they show what open configures; journal_mode WAL is kept in the file itself.
    EXPECT_EQ(q.value(0).toInt(), 2);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA foreign_keys")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), SqliteHistoryStore::SchemaVersion);
}

TEST_F(HistoryStoreTest, RefusesFilesItCannotTrustAndLeavesThemByteForByte)
{
    // A history of a newer version, made with this program's own schema.
    QByteArray current;
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        store->startSession(info(March1));
        QSqlQuery q(store->database());
        // Leaving WAL mode folds the log back into the main file, so fileBytes captures every
        // committed page of a valid history with the current schema.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode = DELETE")));
        current = fileBytes(path());
        // Raising user_version after the copy makes the next snapshot the same history, marked
        // with a schema version higher than the store's.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 99")));
    }
    const QByteArray newer = fileBytes(path());

    // A history of this version whose pages past the header are spoilt.
    QByteArray damaged = current;
    // The first 100 bytes are SQLite's file header and stay intact, so the file is still taken as
    // SQLite. Every seventh byte after the header is overwritten, so the pages past it no longer
    // read correctly.
    for (qsizetype i = 100; i < damaged.size(); i += 7)
        damaged[i] = static_cast<char>(0xA5);

    struct Case {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    // An empty bytes field marks the case whose file is built below: a real SQLite database
    // holding only an unrelated table.
    const std::vector<Case> cases{
        {"newer version", newer, "较新版本"},
        {"not a database", QByteArray("just some text, not a database\n").repeated(200), "不是 SQLite"},
        {"damaged pages", damaged, "文件已损坏（SQLite："},
        {"a SQLite header and nothing else of one",
         QByteArray("SQLite format 3").append('\0').append(QByteArray(5000, '\x5a')), "不是历史记录数据库文件（SQLite："},
        {"other tables", QByteArray(), "不是历史记录"},
    };
    // The previous case's file and any -wal or -shm companions are removed first. Each case then
    // starts from its own bytes, and the -wal check at the end reflects only this open.
    for (const Case &c : cases) {
        QFile::remove(path());
        QFile::remove(path() + QStringLiteral("-wal"));
        QFile::remove(path() + QStringLiteral("-shm"));
        QByteArray bytes = c.bytes;
        if (bytes.isEmpty()) {
            {
                // This is a separately named connection, and its handle leaves scope before
                // removeDatabase is called, as Qt requires for removing a connection cleanly.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                db.setDatabaseName(path());
                ASSERT_TRUE(db.open());
                QSqlQuery q(db);
                ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE notes (text TEXT)")));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
            // The bytes to compare are taken after that connection closed, exactly as SQLite left
            // them.
            bytes = fileBytes(path());
        } else {
            putFile(path(), bytes);
        }
        const auto opened = SqliteHistoryStore::open(path());
        // Each refusal must name the file in native separators and give the case's reason. It must
        // also keep SQLite's wording inside the detail, leave the file byte for byte, and create
        // no -wal file.
        ASSERT_FALSE(opened) << c.name;
        EXPECT_TRUE(opened.error.contains(QDir::toNativeSeparators(path()))) << c.name;
        EXPECT_TRUE(opened.error.contains(QString::fromUtf8(c.reason))) << c.name << ": " << opened.error.toStdString();
        expectOwnWords(opened.error);
        EXPECT_EQ(fileBytes(path()), bytes) << c.name;
        EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-wal"))) << c.name;
    }
}

// A history written by the version before verdicts (schema 1, made here
// with that version's own statements) is upgraded in place: its attempts
// read back with no verdict and the same values, and it takes verdicts
// from then on.
TEST_F(HistoryStoreTest, UpgradesAHistoryOfTheVersionBeforeVerdicts)
{
    // The SQLite driver does not create missing directories, and no store has run yet to make
    // them, so the directory is made here.
    QDir().mkpath(QFileInfo(path()).absolutePath());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(path());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // These statements lay down schema 1: no verdict column, user_version 1, one session with
        // id 1 and two attempts.
        for (const char *statement : {
                 "CREATE TABLE sessions (id INTEGER PRIMARY KEY, started REAL NOT NULL, ended REAL,"
                 " day TEXT NOT NULL, cube_kind TEXT NOT NULL, mode INTEGER NOT NULL, round_size INTEGER NOT NULL,"
                 " note TEXT NOT NULL DEFAULT '', attempts INTEGER NOT NULL DEFAULT 0,"
                 " dnf_pop INTEGER NOT NULL DEFAULT 0, best INTEGER NOT NULL DEFAULT 0,"
                 " average INTEGER NOT NULL DEFAULT 0, std_dev REAL NOT NULL DEFAULT 0,"
                 " valid_count INTEGER NOT NULL DEFAULT 0, valid_sum INTEGER NOT NULL DEFAULT 0,"
                 " best_ao5 INTEGER NOT NULL DEFAULT 0, best_ao12 INTEGER NOT NULL DEFAULT 0)",
                 "CREATE INDEX sessions_by_kind_day ON sessions (cube_kind, day)",
                 "CREATE TABLE attempts (session_id INTEGER NOT NULL REFERENCES sessions (id) ON DELETE CASCADE,"
                 " number INTEGER NOT NULL, value INTEGER NOT NULL, scramble TEXT NOT NULL, start REAL NOT NULL,"
                 " PRIMARY KEY (session_id, number)) WITHOUT ROWID",
                 "CREATE TABLE round_counts (session_id INTEGER NOT NULL REFERENCES sessions (id) ON DELETE CASCADE,"
                 " round INTEGER NOT NULL, abandoned INTEGER NOT NULL, voided INTEGER NOT NULL,"
                 " PRIMARY KEY (session_id, round)) WITHOUT ROWID",
                 "PRAGMA user_version = 1",
                 "INSERT INTO sessions (id, started, day, cube_kind, mode, round_size, attempts, dnf_pop)"
                 " VALUES (1, 46082.5, '2026-03-01', '三阶', 0, 5, 2, 1)",
                 "INSERT INTO attempts VALUES (1, 1, 12345, 'R U', 46082.5)",
                 "INSERT INTO attempts VALUES (1, 2, 1000000001, '', 46082.6)",
             })
            ASSERT_TRUE(q.exec(QString::fromUtf8(statement))) << statement;
        db.close();
    }
    // The old connection's handle has already left scope, so the store opens the file with nothing
    // else attached to it.
    QSqlDatabase::removeDatabase(QStringLiteral("old"));

    auto store = openStore();
    ASSERT_TRUE(store);
    QSqlQuery version(store->database());
    ASSERT_TRUE(version.exec(QStringLiteral("PRAGMA user_version")) && version.next());
    // Opening upgrades the file in place to user_version 2.
    EXPECT_EQ(version.value(0).toInt(), 2);
    const auto loaded = store->loadSession(1);
    ASSERT_TRUE(loaded) << loaded.error.toStdString();
    // Upgraded attempts load with Verdict::None and their stored values. The second attempt's
    // value loads as DnfValue, and its empty scramble equals QString().
    const std::vector<HistoryAttempt> old{{12345, QStringLiteral("R U"), 46082.5, Verdict::None},
                                          {DnfValue, QString(), 46082.6, Verdict::None}};
    EXPECT_EQ(loaded.value->attempts, old);

    HistoryChange change;
    // Numbers 3 and 4 follow the two upgraded attempts. PlusTwo and Dnf must round-trip, which
    // needs the verdict storage that schema 1 lacked.
    change.firstAttempt = 3;
    change.attempts = {{1000, QStringLiteral("F"), 46082.7, Verdict::PlusTwo}, {9000, QString(), 46082.8, Verdict::Dnf}};
    ASSERT_EQ(store->write(1, change), std::nullopt);
    const auto again = store->loadSession(1);
    ASSERT_TRUE(again);
    ASSERT_EQ(again.value->attempts.size(), 4u);
    EXPECT_EQ(again.value->attempts[2], change.attempts[0]);
    EXPECT_EQ(again.value->attempts[3], change.attempts[1]);
}

// A verdict the program does not know is named, not guessed.
TEST_F(HistoryStoreTest, AnUnknownVerdictIsNamed)
{
    auto store = openStore();
    ASSERT_TRUE(store);
    const qint64 id = *store->startSession(info(March1)).value;
    HistoryChange change;
    change.attempts = {{1000, QStringLiteral("R"), March1, Verdict::None}};
    ASSERT_EQ(store->write(id, change), std::nullopt);
    QSqlQuery q(store->database());
    // A verdict outside the known ones can only be planted by raw SQL, because write takes Verdict
    // values; loading must then fail and name the stored number.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE attempts SET verdict = 9")));
    const auto loaded = store->loadSession(id);
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.error.contains(QStringLiteral("判罚无法识别：9"))) << loaded.error.toStdString();
}

// A history that another program holds locked is named as such once the
// wait for it runs out.
TEST_F(HistoryStoreTest, ALockedHistoryIsToldAsLocked)
{
    // Opening and dropping a store first leaves a history with the program's own schema, so the
    // lock is the only reason the later open can fail.
    openStore().reset();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        db.setDatabaseName(path());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // EXCLUSIVE locking mode plus an exclusive transaction that writes holds the file until
        // ROLLBACK. The store's open waits for the lock, gives up, and reports the file as locked.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE held (x)")));
        const auto opened = SqliteHistoryStore::open(path());
        ASSERT_FALSE(opened);
        EXPECT_TRUE(opened.error.contains(QStringLiteral("无法打开：文件正被另一个程序锁定（SQLite："))) << opened.error.toStdString();
        expectOwnWords(opened.error);
        // Rolling back before close leaves the file as the store made it; removeDatabase then runs
        // after the handle has left scope.
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
}

TEST_F(HistoryStoreTest, AFailedWriteLeavesTheSessionAsItWas)
{
    auto store = openStore();
    ASSERT_TRUE(store);
    const qint64 id = *store->startSession(info(March1)).value;
    HistoryChange first;
    first.attempts = {{1000, QStringLiteral("R"), March1}};
    // Setting figures.attempts to 1 lets the end of the test check that the stored figures, and
    // not only the attempts, survive the failed write.
    first.figures.attempts = 1;
    ASSERT_EQ(store->write(id, first), std::nullopt);

    // The disk is full: the file may not grow by another page.
    QSqlQuery q(store->database());
    // Capping max_page_count at the current page count makes any write that needs a new page fail,
    // just as it would on a full disk.
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA page_count")) && q.next());
    const int pages = q.value(0).toInt();
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    q.finish();

    HistoryChange big;
    big.firstAttempt = 1;
    // 2000 attempts with 200-character scrambles need far more pages than the cap allows. Because
    // firstAttempt is 1, the change would replace the one stored attempt.
    for (int n = 0; n < 2000; ++n)
        big.attempts.push_back({static_cast<ResultValue>(n + 1), QString(200, QLatin1Char('R')), March1});
    big.figures.attempts = 2000;
    const auto error = store->write(id, big);
    ASSERT_NE(error, std::nullopt);
    EXPECT_TRUE(error->contains(QDir::toNativeSeparators(path()))) << error->toStdString();
    EXPECT_TRUE(error->contains(QStringLiteral("磁盘已满"))) << error->toStdString();
    expectOwnWords(*error);

    // The failed write rolled back as a whole: the first attempt and the figures count of 1 both
    // remain.
    const auto loaded = store->loadSession(id);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded.value->attempts.size(), 1u);
    EXPECT_EQ(loaded.value->attempts[0], first.attempts[0]);
    EXPECT_EQ(loaded.value->info.figures.attempts, 1);
    // And the store goes on once there is room again.
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = 1000000")));
    q.finish();
    EXPECT_EQ(store->write(id, big), std::nullopt);
}

}  // namespace
}  // namespace tovo
