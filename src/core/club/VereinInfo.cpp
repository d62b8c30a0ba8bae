#include "core/club/VereinInfo.h"

#include "db/Sql.h"

VereinInfo ReadVereinInfo(int vereinId) {
    VereinInfo info;
    Sql sql;
    sql.ExecuteX("select op_id, idobject,KURZNAME from Verein where ID=" +
                 QString::number(vereinId));
    if (sql.Fetch()) {
        info.op_id = sql[0].toInt();
        info.idobject = sql[1].toInt();
    }
    return info;
}

VereinRecord getVereinInfoByIdobject(int idobject) {
    VereinRecord r;
    Sql sql;
    if (sql.Execute(QStringLiteral("select ID, op_id, idobject, KURZNAME from VEREIN where "
                                   "idobject = ?"),
                    {idobject}) &&
        sql.Fetch()) {
        r.ID = sql[0].toInt();
        r.op_id = sql[1].toInt();
        r.idobject = sql[2].toInt();
        r.KURZNAME = sql[3].toString();
    }
    return r;
}
