#include "core/census/BestandRechnung.h"

#include "core/census/Mitglieder.h"
#include "db/Sql.h"

#include <QHash>
#include <QSet>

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

// A member as the office finds it in the member list: "Nachname, Vorname", an empty name part
// left out; where another member of the club has the same name, also its number in the list,
// "Nachname, Vorname (Nr. n)". A member without a name is "ohne Namen (Nr. n)".
QString mitgliedName(const census::Mitglied& m, qsizetype nr, bool gleichnamig) {
    QStringList teile;
    for (const QVariant& teil : {m.NachName, m.VorName})
        if (!teil.toString().trimmed().isEmpty())
            teile << teil.toString();
    const QString nummer = QStringLiteral("Nr. ") + QString::number(nr);
    if (teile.isEmpty())
        return QStringLiteral("ohne Namen (") + nummer + u')';
    const QString name = teile.join(QStringLiteral(", "));
    return gleichnamig ? name + QStringLiteral(" (") + nummer + u')' : name;
}

// Names that the office cannot tell apart in the list: the same letters, whatever their case.
QString namensSchluessel(const census::Mitglied& m) {
    return m.NachName.toString().trimmed().toCaseFolded() + u'\n' +
           m.VorName.toString().trimmed().toCaseFolded();
}
} // namespace

BestandRechnung BestandBerechnen(int Verein_ID, int GesamtVerbandID,
                                 const BestandFortschritt& progress) {
    BestandRechnung r;
    QHash<int, QList<int>> verbaende;
    Sql links;
    links.ExecuteX(QString(verbandLinks) + "join PERSON p on p.ID = apz.Person_ID "
                                           "where p.Verein_ID = ? and p.MitgliedArt > 0",
                   {Verein_ID});
    while (links.Fetch())
        verbaende[links[0].toInt()] << links[1].toInt();

    // The members in the order the database keeps them: only those left out need a name.
    struct Mitglied {
        int id;
        QVariant geburt;
        bool weiblich;
    };
    QList<Mitglied> mitglieder;
    Sql sql;
    sql.ExecuteX("select ID, GeburtsDatum, Geschlecht from PERSON "
                 "where Verein_ID = ? and MitgliedArt > 0",
                 {Verein_ID});
    while (sql.Fetch())
        mitglieder.append({sql[0].toInt(), sql[1], sql[2].toString() == QLatin1String("Frau")});

    r.mitglieder = int(mitglieder.size());
    QSet<int> ohne;
    for (qsizetype i = 0; i < mitglieder.size(); ++i) {
        const Mitglied& m = mitglieder[i];
        const QDate geburt = Sql::dateFrom(m.geburt);
        if (!geburt.isValid()) {
            ohne.insert(m.id);
        } else {
            const int jahrgang = geburt.year();
            BestandZaehlen(r.bestand, GesamtVerbandID, jahrgang, m.weiblich);
            for (int v : verbaende.value(m.id))
                BestandZaehlen(r.bestand, v, jahrgang, m.weiblich);
        }
        if (progress)
            progress(i + 1, mitglieder.size());
    }
    if (ohne.isEmpty())
        return r;
    // The members left out as the member list shows them (it shows every member after the
    // computation), in its order; its "Nr." tells apart members of one name.
    const QList<census::Mitglied> liste = census::LeseMitgliederX(Verein_ID);
    QHash<QString, int> namen;
    for (const census::Mitglied& m : liste)
        ++namen[namensSchluessel(m)];
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (ohne.contains(int(liste[i].id)))
            r.ohneGeburtsdatum << mitgliedName(liste[i], i + 1,
                                               namen.value(namensSchluessel(liste[i])) > 1);
    return r;
}

QString OhneGeburtsdatumHinweis(const QStringList& ohneGeburtsdatum) {
    const qsizetype n = ohneGeburtsdatum.size();
    if (n == 0)
        return QString();
    constexpr qsizetype gezeigt = 10;
    QString text = n == 1
                       ? QStringLiteral("Ein Mitglied ohne vollständiges Geburtsdatum wurde in der "
                                        "Bestandserhebung nicht gezählt:\n")
                       : QString::number(n) + QStringLiteral(" Mitglieder ohne vollständiges "
                                                             "Geburtsdatum wurden in der "
                                                             "Bestandserhebung nicht gezählt:\n");
    text += ohneGeburtsdatum.mid(0, gezeigt).join(u'\n');
    if (n > gezeigt)
        text +=
            QStringLiteral("\nund ") + QString::number(n - gezeigt) + QStringLiteral(" weitere");
    text += QStringLiteral("\n\nBitte ergänzen Sie die Geburtsdaten in der Mitgliederliste und "
                           "berechnen Sie die Bestandserhebung neu.");
    return text;
}
