#include "db/ConfigVal.h"

#include "db/Sql.h"

QString ReadConfigVal(const QString& key) {
    Sql sql;
    if (!sql.Execute("select Conf_Name,Conf_Val from CFG_VALS where Conf_Name = ?", {key}))
        return QString();
    if (!sql.Fetch())
        return QString();
    return sql[1].toString();
}
