#pragma once

#include <QSqlDatabase>
#include <QString>

// A second connection to a database file, as another program or another part of this one
// would hold it: it does not wait for a lock (a locked file fails at once). Closed and removed
// with the object.
class OtherConnection {
public:
    explicit OtherConnection(const QString& file, const QString& name = "other");
    ~OtherConnection();
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    bool ok() const { return m_ok; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_ok = false;
};
