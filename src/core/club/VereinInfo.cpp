/*
 * Reads a club's two federation ids from its Verein row through ExecuteX, leaving both at zero
 * when no row is found.
 */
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
