#include "support/OtherConnection.h"

#include "db/Sql.h"

OtherConnection::OtherConnection(const QString& file, const QString& name) : m_name(name) {
    QSqlDatabase con = QSqlDatabase::addDatabase("QSQLITE", m_name);
    con.setDatabaseName(file);
    m_ok = con.open() && Sql(con).Execute("pragma busy_timeout = 0");
}

OtherConnection::~OtherConnection() {
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}
