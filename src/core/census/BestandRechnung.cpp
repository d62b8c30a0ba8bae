#include "core/census/BestandRechnung.h"

#include "db/Sql.h"

#include <QHash>

void BestandZaehlen(BestandMap& tally, int Verband_ID, int jahrgang, bool weiblich) {
    BestandZahlen& z = tally[Verband_ID][jahrgang];
    if (weiblich)
        ++z.weiblich;
    else
        ++z.maennlich;
}

namespace {
// The association links of members: (person, association) pairs, each pair once, so that a
// person in two departments of one association counts once for it.
const char* const verbandLinks =
    "select distinct apz.Person_ID, f.ID from AbteilPersonZuordn apz "
    "join AbteilVerbandZuordn avz on avz.Abteilung_ID = apz.Abteilung_ID "
    "join FACHVERBAND f on f.ID = avz.Verband_ID and f.sparten_nr > 0 ";
} // namespace

QList<int> PersonVerbaende(int Person_ID) {
    QList<int> ids;
    Sql sql;
    sql.Execute(QString(verbandLinks) + "where apz.Person_ID = ? order by f.ID", {Person_ID});
    while (sql.Fetch())
        ids << sql[1].toInt();
    return ids;
}

BestandRechnung BestandBerechnen(int Verein_ID, int GesamtVerbandID,
                                 const BestandFortschritt& progress) {
    BestandRechnung r;
    QHash<int, QList<int>> verbaende;
    Sql links;
    links.Execute(QString(verbandLinks) + "join PERSON p on p.ID = apz.Person_ID "
                                          "where p.Verein_ID = ? and p.MitgliedArt > 0",
                  {Verein_ID});
    while (links.Fetch())
        verbaende[links[0].toInt()] << links[1].toInt();

    struct Mitglied {
        int id;
        QVariant geburt;
        bool weiblich;
        QString name;
    };
    QList<Mitglied> mitglieder;
    Sql sql;
    sql.Execute("select ID, GeburtsDatum, Geschlecht, NachName, VorName from PERSON "
                "where Verein_ID = ? and MitgliedArt > 0 order by NachName, VorName",
                {Verein_ID});
    while (sql.Fetch())
        mitglieder.append({sql[0].toInt(), sql[1], sql[2].toString() == QLatin1String("Frau"),
                           sql[3].toString() + ", " + sql[4].toString()});

    r.mitglieder = int(mitglieder.size());
    for (qsizetype i = 0; i < mitglieder.size(); ++i) {
        const Mitglied& m = mitglieder[i];
        const QDate geburt = Sql::dateFrom(m.geburt);
        if (!geburt.isValid()) {
            r.ohneGeburtsdatum << m.name + " (ID " + QString::number(m.id) + ")";
        } else {
            const int jahrgang = geburt.year();
            BestandZaehlen(r.bestand, GesamtVerbandID, jahrgang, m.weiblich);
            for (int v : verbaende.value(m.id))
                BestandZaehlen(r.bestand, v, jahrgang, m.weiblich);
        }
        if (progress)
            progress(i + 1, mitglieder.size());
    }
    return r;
}
