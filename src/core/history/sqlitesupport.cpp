/*
 * Wraps the history's QtSql calls: one-off statements, prepared statements, a scoped transaction,
 * and a reason text built from a failed call's error. Each call returns std::nullopt on success
 * and reasonOf's text on failure, so callers pass errors on without reading QSqlError. A
 * Transaction is made first, statements then run on the same connection, and commit() must succeed
 * before the Transaction is destroyed, or its work is rolled back.
 */
#include "history/sqlitesupport.h"

#include <QSqlError>

namespace tovo::sqlite {

namespace {

// SQLite's primary result codes that say what is wrong with the file.
enum SqliteCode : int {
    SqlitePerm = 3,
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteIoError = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCantOpen = 14,
    SqliteNotADatabase = 26,
};

}  // namespace

QString sql(const char *text)
{
    return QString::fromLatin1(text);
}

QString reasonOf(const QSqlError &error)
{
    QString detail = error.databaseText();
    if (detail.isEmpty())
        detail = error.driverText();
    bool known = false;
    // Extended result codes carry the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    QString words = QStringLiteral("数据库出错");
    // When the native code is not a number, -1 falls to the default case and keeps the generic
    // words.
    switch (known ? code : -1) {
    case SqliteNotADatabase:
        words = QStringLiteral("不是历史记录数据库文件");
        break;
    case SqliteCorrupt:
        words = QStringLiteral("文件已损坏");
        break;
    case SqliteBusy:
    case SqliteLocked:
        words = QStringLiteral("文件正被另一个程序锁定");
        break;
    case SqliteFull:
        words = QStringLiteral("磁盘已满");
        break;
    case SqlitePerm:
    case SqliteReadOnly:
        words = QStringLiteral("没有写入文件的权限");
        break;
    case SqliteIoError:
    case SqliteCantOpen:
        words = QStringLiteral("无法读写文件");
        break;
    default:
        break;
    }
    return detail.isEmpty() ? words : QStringLiteral("%1（SQLite：%2）").arg(words, detail);
}

QString notNull(const QString &text)
{
    static const QChar none;
    // A non-null pointer with length 0 makes an empty but non-null QString; the static keeps that
    // pointer valid.
    return text.isNull() ? QString(&none, 0) : text;
}

std::optional<QString> exec(const QSqlDatabase &db, const char *text)
{
    QSqlQuery query(db);
    if (!query.exec(sql(text)))
        return reasonOf(query.lastError());
    return std::nullopt;
}

Statement::Statement(const QSqlDatabase &db, const char *text) : m_query(db)
{
    m_query.setForwardOnly(true);
    m_ok = m_query.prepare(sql(text));
}

std::optional<QString> Statement::run()
{
    // A failed prepare is reported here, from the same lastError, not at construction.
    if (!m_ok || !m_query.exec())
        return reasonOf(m_query.lastError());
    return std::nullopt;
}

Transaction::Transaction(const QSqlDatabase &db) : m_db(db)
{
    // IMMEDIATE takes SQLite's write lock at once, so a busy file fails here and not partway
    // through the writes.
    m_error = exec(m_db, "BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    // When BEGIN failed, no transaction was opened, so nothing is rolled back.
    if (!m_error && !m_done)
        exec(m_db, "ROLLBACK");
}

std::optional<QString> Transaction::commit()
{
    if (auto error = exec(m_db, "COMMIT"))
        return error;
    // A failed COMMIT leaves m_done false, so the destructor still rolls back.
    m_done = true;
    return std::nullopt;
}

}  // namespace tovo::sqlite
