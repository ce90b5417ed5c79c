#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>

class QSqlError;

// The history's use of SQLite through QtSql: statements, transactions and
// why a call failed, in the program's own words.
namespace tovo::sqlite {

// A statement's text, written in ASCII.
QString sql(const char *text);

// Why SQLite failed, in the program's own words; SQLite's text follows as a
// detail.
QString reasonOf(const QSqlError &error);

// A text SQLite stores as text even when it is empty: a null QString would
// be bound as NULL.
QString notNull(const QString &text);

// Runs a statement without values; its error text when it fails.
std::optional<QString> exec(const QSqlDatabase &db, const char *text);

// One statement prepared, bound and run; its error text when it fails.
class Statement {
public:
    Statement(const QSqlDatabase &db, const char *text);
    Statement &bind(const QVariant &value)
    {
        m_query.addBindValue(value);
        return *this;
    }
    // Runs it; an error text when it failed.
    std::optional<QString> run();
    QSqlQuery &query() { return m_query; }

private:
    QSqlQuery m_query;
    bool m_ok = false;
};

// BEGIN IMMEDIATE on construction; ROLLBACK unless committed.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    const std::optional<QString> &error() const { return m_error; }
    std::optional<QString> commit();

private:
    QSqlDatabase m_db;
    std::optional<QString> m_error;
    bool m_done = false;
};

}  // namespace tovo::sqlite
