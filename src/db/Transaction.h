#pragma once

#include <QSqlDatabase>
#include <QString>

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
    // Commits; throws SqlExc with the engine's text when the commit fails (then rolled back).
    void Commit();
    // Rolls back now (nothing when it owns nothing). Returns false when the caller's
    // transaction that a part belonged to is gone as well: after some failures (a full disk, an
    // input/output error) the engine rolls back the whole transaction, not just the statement.
    bool Rollback();

private:
    QSqlDatabase m_db;
    QString m_savepoint; // the part's savepoint; empty for a transaction
    bool m_owned = false;
};
