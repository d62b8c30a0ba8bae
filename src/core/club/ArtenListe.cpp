/*
 * Reads kind tables into name and number entries and maps kind names to numbers for the drop
 * lists.
 */
#include "core/club/ArtenListe.h"

#include "db/Sql.h"

ArtenListe LeseArten(const QString& query) {
    ArtenListe arten;
    Sql sql;
    if (sql.Execute(query))
        while (sql.Fetch())
            arten.append({sql[1].toString(), sql[0].toInt()});
    return arten;
}

ArtenListe LeseFunktionArten() {
    // Art 502 is IntranetNutzerArt, so intranet users never appear among the function kinds.
    return LeseArten(QStringLiteral("select Art, BEZEICHNUNG from FUNKTION where Art <> 502"));
}

ArtenListe LeseVerbindungArten() {
    return LeseArten(QStringLiteral("select Art, BEZEICHNUNG, ID from VERBINDUNG_ART"));
}

ArtenListe LeseAdresseArten() {
    return LeseArten(QStringLiteral("select Art, BEZEICHNUNG, ID from ADRESSE_ART"));
}

void ArtenUebernehmen(QMap<QString, int>& map, const ArtenListe& arten) {
    for (const ArtEintrag& a : arten)
        map.insert(a.Bezeichnung, a.Art);
}

int ArtNummer(const QMap<QString, int>& map, const QVariant& name) {
    // A name absent from the map, or an empty one, gives 0.
    return map.value(name.toString(), 0);
}

QStringList FreigabeTexte() {
    return {QStringLiteral("ja"), QStringLiteral("nein")};
}
