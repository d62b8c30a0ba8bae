#pragma once

#include "db/SqlExc.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// One transaction on a connection for the lifetime of the object: rolled back unless
// Commit() succeeded. When a transaction is already open on the connection (a caller runs
// us inside its own; the engine says so), this one owns nothing: Commit() returns and the
// caller decides. A BEGIN that fails raises SqlExc: the work never runs outside a transaction
// it asked for.
//
// A part (Nested::Part) opened inside a caller's transaction is a savepoint of it instead:
// Commit() keeps its writes in the caller's transaction (which writes them to the disk when it
// commits), Rollback() undoes them alone. Without an open transaction a part is a transaction
// of its own. A savepoint that cannot be set raises SqlExc as well.
//
// After some failures (a full disk, an input/output error, no memory left) the engine rolls
// back the whole transaction, not just the statement. The work's transaction is then gone
// while the object lives: what follows fails with the failure that ended it. No statement
// through Sql writes outside it, a Transaction or part opened in it raises, and Commit()
// raises that failure.
class Transaction {
public:
    enum class Nested { Join, Part };

    explicit Transaction(QSqlDatabase db = QSqlDatabase::database());
    explicit Transaction(Nested nested, QSqlDatabase db = QSqlDatabase::database());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether this object owns an open transaction or part.
    bool Active() const { return m_owned; }
    // Whether a transaction is open on the connection, whoever opened it (the engine's
    // autocommit mode is off).
    static bool Open(const QSqlDatabase& db = QSqlDatabase::database());
    // Commits; throws SqlExc with the engine's text and code when the commit fails (then rolled
    // back).
    void Commit();
    // Rolls back now (nothing when it owns nothing). Returns false when the caller's
    // transaction that a part belonged to is gone as well.
    bool Rollback();

    // The failure with which the engine ended the transaction that a Transaction object opened
    // on `db` and still holds; nothing while that transaction is open, or when none is held.
    static std::optional<SqlExc> Ended(const QSqlDatabase& db);
    // A statement that failed on `db` (Sql tells): when the engine ended the held transaction
    // with it, its failure is what the rest of the work raises.
    static void Failed(const QSqlDatabase& db, const SqlExc& failure);

private:
    // The failure of a statement of the transaction's own: the one that ended the transaction
    // when it is gone, else the statement's; logged.
    SqlExc failure(const QSqlError& err, const char* what) const;
    void letGo(); // no longer holds the connection's transaction

    QSqlDatabase m_db;
    QString m_savepoint; // the part's savepoint; empty for a transaction
    bool m_owned = false;
};
