#pragma once

#include <QSqlDatabase>

// One transaction on a connection for the lifetime of the object: rolled back unless
// Commit() succeeded. When a transaction is already open on the connection (a caller runs
// us inside its own), this one owns nothing: Commit() returns true and the caller decides.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db = QSqlDatabase::database());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether this object owns an open transaction.
    bool Active() const { return m_owned; }
    // Commits; throws SqlExc with the engine's text when the commit fails (then rolled back).
    void Commit();
    // Rolls back now (nothing when it owns no transaction).
    void Rollback();

private:
    QSqlDatabase m_db;
    bool m_owned = false;
};
