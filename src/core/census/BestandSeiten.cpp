#include "core/census/BestandSeiten.h"

#include "db/Sql.h"

#include <QMap>
#include <algorithm>

BestandSeiteA SeiteALesen(int Verein_ID, int ErfassungsJahr) {
    BestandSeiteA a;
    Sql sql;
    sql.Execute("select b.ID, b.jahrgang, b.aktiv_mann, b.aktiv_frau from BESTAND b "
                "join FACHVERBAND f on f.ID = b.Verband_ID and f.sparten_nr = 0 "
                "where b.Verein_ID = ? and b.ErfassungsJahr = ? order by b.jahrgang",
                {Verein_ID, ErfassungsJahr});
    while (sql.Fetch()) {
        BestandJahrgang j;
        j.ID = sql[0].toInt();
        j.jahrgang = sql[1].toInt();
        j.gesamt_m = sql[2].toInt();
        j.gesamt_f = sql[3].toInt();
        a.gesamt_m += j.gesamt_m;
        a.gesamt_f += j.gesamt_f;
        a.jahrgaenge << j;
    }
    if (a.jahrgaenge.isEmpty())
        return a; // the association totals then read 0 as well

    QMap<int, BestandZahlen> summen;
    sql.Execute("select b.jahrgang, sum(b.aktiv_mann), sum(b.aktiv_frau) from BESTAND b "
                "join FACHVERBAND f on f.ID = b.Verband_ID and f.sparten_nr > 0 "
                "where b.Verein_ID = ? and b.ErfassungsJahr = ? "
                "group by b.jahrgang order by b.jahrgang",
                {Verein_ID, ErfassungsJahr});
    while (sql.Fetch()) {
        BestandZahlen& s = summen[sql[0].toInt()];
        s.maennlich = sql[1].toInt();
        s.weiblich = sql[2].toInt();
        // Birth years without a whole-club row count here too, but get no page-A record.
        a.lfv_m += s.maennlich;
        a.lfv_f += s.weiblich;
    }
    for (BestandJahrgang& j : a.jahrgaenge) {
        const auto s = summen.constFind(j.jahrgang);
        if (s != summen.cend()) {
            j.sum_m = s->maennlich;
            j.sum_f = s->weiblich;
        }
    }
    return a;
}

QList<BestandVerbandZeile> JahrgangVerbaendeLesen(int Verein_ID, int ErfassungsJahr, int jahrgang) {
    QList<BestandVerbandZeile> rows;
    Sql sql;
    sql.Execute("select b.ID, f.LANG_NAME, b.jahrgang, b.aktiv_mann, b.aktiv_frau from BESTAND b "
                "join FACHVERBAND f on f.ID = b.Verband_ID and f.sparten_nr > 0 "
                "where b.Verein_ID = ? and b.ErfassungsJahr = ? and b.jahrgang = ?",
                {Verein_ID, ErfassungsJahr, jahrgang});
    while (sql.Fetch())
        rows.append(
            {sql[0].toInt(), sql[1].toString(), sql[2].toInt(), sql[3].toInt(), sql[4].toInt()});
    return rows;
}

QList<VereinVerband> VereinVerbaendeLesen(int Verein_ID) {
    QList<VereinVerband> list;
    Sql sql;
    sql.Execute("select f.ID, f.LANG_NAME, f.NAME from VereinFachverbandZuordnung z "
                "join FACHVERBAND f on f.ID = z.Fachverband_ID and f.sparten_nr > 0 "
                "where z.Verein_ID = ?",
                {Verein_ID});
    while (sql.Fetch())
        list.append({sql[0].toInt(), sql[1].toString(), sql[2].toString()});
    return list;
}

QString VerbandName(int Verband_ID) {
    Sql sql;
    if (sql.Execute("select LANG_NAME from FACHVERBAND where ID = ?", {Verband_ID}) && sql.Fetch())
        return sql[0].toString();
    return QString();
}

BestandKosten KostenBerechnen(const QList<BestandJahrgang>& liste, int ErfassungsJahr) {
    BestandKosten k;
    for (const BestandJahrgang& j : liste) {
        if (!j.ohneVerband())
            continue;
        const int m = std::max(0, j.gesamt_m - j.sum_m);
        const int f = std::max(0, j.gesamt_f - j.sum_f);
        const int alter = ErfassungsJahr - j.jahrgang - 1;
        (alter > 18 ? k.erwachsene : k.jugend) += m + f;
        k.zeilen.append({j.ID, j.jahrgang, m, f});
    }
    return k;
}

QString EuroBetrag(int euro) {
    // Two decimals with a point, whatever the locale.
    return QString::number(double(euro), 'f', 2) + QStringLiteral(" €");
}

QList<QStringList> KostenZeilen(const BestandKosten& kosten) {
    return {
        {QStringLiteral("Kinder/Jugentliche"), QString::number(kosten.jugend) + " x 2 €",
         EuroBetrag(2 * kosten.jugend)},
        {QStringLiteral("Erwachsene"), QString::number(kosten.erwachsene) + " x 3 €",
         EuroBetrag(3 * kosten.erwachsene)},
        {QString(), QString(), QString()},
        {QStringLiteral("Gesamte Summe"), QString(), EuroBetrag(kosten.summe())},
    };
}
