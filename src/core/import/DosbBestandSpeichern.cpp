/*
 * Replaces a club's census of a year with the file's records inside one transaction, so the delete
 * and all the inserts commit together or not at all.
 */
#include "core/import/DosbBestandSpeichern.h"

#include "core/census/BestandStorage.h"
#include "db/DosbVerbandLookup.h"
#include "db/Sql.h"
#include "db/Transaction.h"

void DosbBestandSpeichern(int verein, int jahr, int gesamtVerbandId,
                          const QList<DosbBestandSatz>& saetze,
                          const std::function<void(int zeile)>& nachSatz) {
    Transaction transaktion;
    BestandStorage::ClearBestand(verein, jahr);
    Sql sql; // one insert statement for all the records
    for (const DosbBestandSatz& s : saetze) {
        const QVariant sparte = s.sparten_nr ? QVariant(*s.sparten_nr) : QVariant();
        // This check runs before the look-up, so a missing whole-club association raises before
        // anything for this record is inserted.
        if (!s.sparten_nr || *s.sparten_nr < 1) // a record of the whole club
            BestandStorage::GesamtVerbandPruefen(gesamtVerbandId);
        const int verband = int(DosbVerbandLookup::verbandId(sparte, gesamtVerbandId));
        BestandStorage::InsertBestand(sql, verein, jahr, verband, s.jahrgang, s.aktiv_mann,
                                      s.aktiv_frau);
        if (nachSatz)
            nachSatz(s.zeile);
    }
    transaktion.Commit();
}
