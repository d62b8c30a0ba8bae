#pragma once

#include <QSqlDatabase>

// Several writes as one: begun on construction (SqlExc when the database refuses), rolled
// back on destruction unless Commit() ran. Commit() raises SqlExc when it fails; the writes
// are then rolled back.
class SqlTransaction {
public:
    SqlTransaction();
    explicit SqlTransaction(const QSqlDatabase& db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void Commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};
