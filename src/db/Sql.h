#pragma once

#include "db/SqlExc.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <QVariant>

using SqlValues = QList<QPair<QString, QVariant>>; // column name -> value, in column order

// A statement on the club database (the default connection unless another is given).
//
// Two ways to run a statement:
//  - Execute: SQL text and queries. A failure is written to the log and reads as "no rows".
//  - ExecuteX and the builder writes Insert/Update/Delete: a failure throws SqlExc with the
//    engine's error text.
// Every value from a user, a file or the intranet goes in as a bound parameter ("?").
//
// Prepared statements are kept for reuse, per connection and thread: a statement run again,
// by this object or by a later one, runs on its prepared form with the new values. A
// statement that an object still holds is never handed to another one.
class Sql {
public:
    Sql();
    explicit Sql(const QSqlDatabase& db);
    ~Sql();
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;

    bool Execute(const QString& sql, const QVariantList& binds = {});
    void ExecuteX(const QString& sql, const QVariantList& binds = {});

    // Builder-style writes: an empty text or a Null value is written as NULL.
    void Insert(const QString& table, const SqlValues& values);
    void Update(const QString& table, const SqlValues& values, const QString& where,
                const QVariantList& whereBinds = {});
    void Delete(const QString& table, const QString& where, const QVariantList& whereBinds = {});

    bool Fetch();
    QVariant operator[](int column) const;
    QVariant operator[](const QString& column) const;
    int GetColumns() const;
    // A date column: Null for a missing value or a stored text shorter than ten characters.
    QDate GetDate(int column) const;
    qint64 GetInsertedId() const;
    QString GetLastError() const { return m_lastError; }
    // The last failure of this object as it would be raised (the engine's code, whether it was
    // a lock, whether the statement only read).
    SqlExc LastFailure() const { return SqlExc(m_lastError, m_lastLocked, m_lastCode, m_lastRead); }

    // Where the database stands: the rows changed through the connection since it was opened
    // and the count of commits by other connections. While it stays the same, no row has
    // changed. {-1, -1} when it cannot be read.
    static QPair<qint64, qint64> Stand(const QSqlDatabase& db = QSqlDatabase::database());

    static QVariant builderValue(const QVariant& v);
    static QString dateText(const QDate& d); // YYYY-MM-DD, Null for an invalid date
    static QDate dateFrom(const QVariant& stored);

    // The statements kept for reuse on this thread (for tests).
    static int KeptStatements();

private:
    bool run(const QString& sql, const QVariantList& binds);
    // Gives the statement held back to the kept ones, its rows let go.
    void release();

    QSqlDatabase m_db;
    QSqlQuery m_query{static_cast<QSqlResult*>(nullptr)}; // none until a statement runs
    QString m_lastError;
    QString m_prepared; // the statement m_query holds prepared (run again with new values)
    bool m_lastLocked = false;
    int m_lastCode = 0;
    bool m_lastRead = false;
    bool m_active = false;
};
