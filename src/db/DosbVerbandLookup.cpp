/*
 * Turns a DOSB sport number into FACHVERBAND ids by joining the three mapping tables. verbandId
 * wraps fachverbandIds and adds the whole-club and no-match cases.
 */
#include "db/DosbVerbandLookup.h"

#include "db/Sql.h"

namespace DosbVerbandLookup {

QList<qint64> fachverbandIds(qint64 spartenNr, const QSqlDatabase& db) {
    QList<qint64> ids;
    Sql sql(db);
    // The number is bound as an integer: sparten_nr holds integers.
    sql.ExecuteX("select f.id\r\n"
                 "from dosbfachverband d, fachverband f, kvqdosbzuordnung z\r\n"
                 "where d.sparten_nr = ?\r\n"
                 "and d.idobject = z.DOSB_Id \r\n"
                 "and f.idobject = z.KVQ_Id",
                 {spartenNr});
    // Every row is kept, so an association that is mapped twice yields two ids.
    while (sql.Fetch())
        ids.append(sql[0].toLongLong());
    return ids;
}

qint64 verbandId(const QVariant& spartenNr, qint64 wholeClubId, const QSqlDatabase& db) {
    // A Null value, 0 or a negative number gives wholeClubId. A value that toLongLong cannot
    // convert also reads as 0 and counts as the whole club.
    if (spartenNr.isNull() || spartenNr.toLongLong() < 1)
        return wholeClubId;
    const QList<qint64> ids = fachverbandIds(spartenNr.toLongLong(), db);
    // The first match wins.
    return ids.isEmpty() ? 0 : ids.first();
}

} // namespace DosbVerbandLookup
