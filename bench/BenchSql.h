#pragma once

// What the benchmarks share around their statements and times.

#include "db/Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Runs a statement of a benchmark's set-up or floor; a failure ends the benchmark.
inline void BenchExec(Sql& sql, const QString& text, const QVariantList& binds = {}) {
    if (!sql.Execute(text, binds)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(text), qPrintable(sql.GetLastError()));
        std::exit(1);
    }
}

// The median of a series of times.
inline double BenchMedian(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The census floor: one club's counts by one GROUP BY, "association, birth year, men, women",
// the whole club under its own association. Binds: that association's id, the club, the club.
inline const char* const BenchCensusGroupBy =
    "select verband, jahrgang, sum(geschlecht <> 'Frau' or geschlecht is null), "
    "sum(geschlecht = 'Frau') from ("
    "  select ? as verband, cast(substr(p.GeburtsDatum, 1, 4) as integer) as jahrgang, "
    "         p.Geschlecht as geschlecht from PERSON p "
    "  where p.Verein_ID = ? and p.MitgliedArt > 0 and length(p.GeburtsDatum) >= 10 "
    "  union all "
    "  select x.vid, cast(substr(p.GeburtsDatum, 1, 4) as integer), p.Geschlecht from ("
    "    select distinct apz.Person_ID as pid, f.ID as vid from AbteilPersonZuordn apz "
    "    join AbteilVerbandZuordn avz on avz.Abteilung_ID = apz.Abteilung_ID "
    "    join FACHVERBAND f on f.ID = avz.Verband_ID and f.sparten_nr > 0) x "
    "  join PERSON p on p.ID = x.pid "
    "  where p.Verein_ID = ? and p.MitgliedArt > 0 and length(p.GeburtsDatum) >= 10) "
    "group by verband, jahrgang";

// The storing floor: the club's census of the year replaced by the GROUP BY's rows, by SQL
// alone, in one transaction.
inline void BenchCensusStored(int verein, int jahr, int gesamtVerband) {
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    Sql sql;
    BenchExec(sql, "delete from BESTAND where Verein_ID = ? and ErfassungsJahr = ?",
              {verein, jahr});
    BenchExec(sql,
              QStringLiteral("insert into BESTAND (Verband_ID, jahrgang, aktiv_mann, aktiv_frau, "
                             "ErfassungsJahr, Verein_ID) select g.*, ?, ? from (") +
                  BenchCensusGroupBy + ") g",
              {jahr, verein, gesamtVerband, verein, verein});
    db.commit();
}
