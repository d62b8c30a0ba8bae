#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QVariant>

// From a DOSB association number (as the DOSB export files give it) to the federation's
// association row: DosbFACHVERBAND (sparten_nr -> idobject), KvqDosbZuordnung (DOSB_Id ->
// KVQ_Id) and FACHVERBAND (idobject -> ID). FACHVERBAND is filled by the intranet download, so
// before the first download every lookup finds nothing.
namespace DosbVerbandLookup {

// The FACHVERBAND.ID of every mapping row of the DOSB association with this number, in the
// order the query returns them (one association can be mapped twice). Empty when the
// association has no mapping or its federation association is not (yet) stored. A query that
// fails raises SqlExc: a failure is never taken for a number without an association.
QList<qint64> fachverbandIds(qint64 spartenNr, const QSqlDatabase& db = QSqlDatabase::database());

// The Verband_ID of a DOSB census record with this sport number: wholeClubId for a number
// below 1 or a missing number (Null, the whole club), else the first id of fachverbandIds,
// else 0 (a number without an association); raises SqlExc like fachverbandIds.
qint64 verbandId(const QVariant& spartenNr, qint64 wholeClubId = 1,
                 const QSqlDatabase& db = QSqlDatabase::database());

} // namespace DosbVerbandLookup
