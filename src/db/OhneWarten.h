#pragma once

#include <QSqlDatabase>

// While it lives, a statement on the connection that meets another program's lock fails at
// once instead of waiting for it: for reads whose failure changes nothing the user needs (the
// pages of no club read their lists), which would otherwise each wait the full time. The
// waiting time the connection had comes back with the end of the object.
class OhneWarten {
public:
    explicit OhneWarten(QSqlDatabase db = QSqlDatabase::database());
    ~OhneWarten();
    OhneWarten(const OhneWarten&) = delete;
    OhneWarten& operator=(const OhneWarten&) = delete;

private:
    QSqlDatabase m_db;
    int m_vorher = -1; // the waiting time before, in ms; -1: not changed
};
