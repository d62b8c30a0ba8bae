#include "core/club/VereinInfo.h"

#include "db/Sql.h"

VereinInfo ReadVereinInfo(int vereinId) {
    VereinInfo info;
    Sql sql;
    if (sql.Execute("select op_id, idobject,KURZNAME from Verein where ID=" +
                    QString::number(vereinId)) &&
        sql.Fetch()) {
        info.op_id = sql[0].toInt();
        info.idobject = sql[1].toInt();
    }
    return info;
}
