#include "core/import/DosbBestandSpeichern.h"

#include "db/DosbVerbandLookup.h"
#include "db/Sql.h"
#include "db/Transaction.h"

namespace {
QVariant wert(const std::optional<int>& zahl) {
    return zahl ? QVariant(*zahl) : QVariant();
}
} // namespace

void DosbBestandSpeichern(int verein, int jahr, int gesamtVerbandId,
                          const QList<DosbBestandSatz>& saetze,
                          const std::function<void(int zeile)>& nachSatz) {
    Transaction transaktion;
    Sql sql;
    sql.Delete(QStringLiteral("BESTAND"), QStringLiteral("Verein_ID = ? and ErfassungsJahr = ?"),
               {verein, jahr});
    for (const DosbBestandSatz& s : saetze) {
        const qint64 verband = DosbVerbandLookup::verbandId(wert(s.sparten_nr), gesamtVerbandId);
        sql.Insert(QStringLiteral("BESTAND"), {{"ErfassungsJahr", jahr},
                                               {"aktiv_frau", wert(s.aktiv_frau)},
                                               {"aktiv_mann", wert(s.aktiv_mann)},
                                               {"jahrgang", wert(s.jahrgang)},
                                               {"Verein_ID", verein},
                                               {"Verband_ID", verband}});
        if (nachSatz)
            nachSatz(s.zeile);
    }
    transaktion.Commit();
}
