#pragma once

#include <QSqlDatabase>

// Several reads in one read transaction on a connection: the engine takes its file lock and
// checks the file once instead of once per statement (a page reload runs some 35 statements;
// that was a tenth of its time).
//
// A write never becomes part of it: a statement that writes or ends a transaction (run through
// Sql) and a Transaction opened on the connection end it first, and the rest runs as it would
// without it. Opens nothing when a transaction is already open on the connection; ends at the
// latest with the object.
class ReadTransaction {
public:
    explicit ReadTransaction(QSqlDatabase db = QSqlDatabase::database());
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    // Whether a read transaction of this object is open.
    bool Active() const;

    // Takes the read lock of `db` now (inside a read transaction it is kept until the
    // transaction ends): raises SqlExc when the database cannot be read, for instance because
    // another program holds it exclusively.
    static void Sperren(const QSqlDatabase& db = QSqlDatabase::database());

    // Whether one is open on `db` on this thread.
    static bool OpenOn(const QSqlDatabase& db);
    // Ends the read transaction open on `db`, if there is one.
    static void End(const QSqlDatabase& db);

private:
    QSqlDatabase m_db;
};
