/*
 * Reads and writes single values of the CFG_VALS key-value table through Sql. ReadConfigVal turns
 * a failed query into the empty text, while the two others let the failure raise.
 */
#include "db/ConfigVal.h"

#include "db/Sql.h"

QString ReadConfigVal(const QString& key) {
    Sql sql;
    if (!sql.Execute("select Conf_Name,Conf_Val from CFG_VALS where Conf_Name = ?", {key}))
        return QString();
    if (!sql.Fetch())
        return QString();
    // Column 1 is Conf_Val, and only the first row of the key is read.
    return sql[1].toString();
}

QString ReadConfigValX(const QString& key) {
    Sql sql;
    sql.ExecuteX("select Conf_Name,Conf_Val from CFG_VALS where Conf_Name = ?", {key});
    return sql.Fetch() ? sql[1].toString() : QString();
}

void WriteConfigVal(const QString& key, const QString& value) {
    Sql sql;
    // This read decides between update and insert. The update reaches every row of the key.
    sql.ExecuteX("select Conf_Name, Conf_Val from CFG_VALS where Conf_Name = ?", {key});
    if (sql.Fetch())
        sql.ExecuteX("update CFG_VALS set Conf_Val = ? where Conf_Name = ?", {value, key});
    else
        sql.ExecuteX("insert into CFG_VALS (Conf_Val, Conf_Name) values (?, ?)", {value, key});
}
