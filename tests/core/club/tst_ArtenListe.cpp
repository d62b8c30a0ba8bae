/*
 * Checks the kind lists that the officials and club pages read, and the name-to-number maps built
 * from them, each database test on its own scratch database. The readers return ArtEintrag rows of
 * name and number. ArtenUebernehmen merges such rows into a map, and ArtNummer looks a name up in
 * it. A reader whose table is gone gives an empty list instead of throwing.
 */
#include "core/club/ArtenListe.h"
#include "db/ReferenceData.h"
#include "db/ReferenceInsert.h"
#include "support/ClubSchema.h"

#include <QTest>

// The kind lists of the officials and club pages and the name-to-number maps.
class tst_ArtenListe : public QObject {
    Q_OBJECT
private slots:
    void functionKindsLeaveOutTheIntranetUser();
    void builtInCommunicationAndAddressKinds();
    void mapsGrowAndNeverForget();
    void failingQueryGivesNoKinds();
};

namespace {
QStringList names(const ArtenListe& arten) {
    QStringList n;
    for (const ArtEintrag& a : arten)
        n << a.Bezeichnung + "=" + QString::number(a.Art);
    return n;
}
} // namespace

void tst_ArtenListe::functionKindsLeaveOutTheIntranetUser() {
    ScratchClubDatabase db;
    ExecSqlAll({"insert into FUNKTION(ID, BEZEICHNUNG, Art) values (1, 'Vorsitzender', 1), "
                "(2, 'Intranet Nutzer', 502), (3, 'Postanschrift', 20), (4, 'Kassenwart', 3)"});
    // The kind-502 row is left out. The other rows keep their row order and are not sorted by name
    // or by number.
    QCOMPARE(names(LeseFunktionArten()),
             (QStringList{"Vorsitzender=1", "Postanschrift=20", "Kassenwart=3"}));
    ExecSqlAll({"delete from FUNKTION"});
    // With no rows left in the table, the list is empty.
    QVERIFY(LeseFunktionArten().isEmpty());
}

void tst_ArtenListe::builtInCommunicationAndAddressKinds() {
    ScratchClubDatabase db;
    ReferenceInsert::All(ReferenceData::AdresseArt());
    ReferenceInsert::All(ReferenceData::VerbindungArt());
    QCOMPARE(names(LeseVerbindungArten()),
             (QStringList{"Telefon=1", "Telefon dienstlich=2", "Fax=3", "Fax dienstlich=4",
                          "Handy=5", "Handy dienstlich=6", "E-Mail=7", "E-Mail dienstlich=8",
                          "Internet=9", "Internet dienstlich=10"}));
    QCOMPARE(
        names(LeseAdresseArten()),
        (QStringList{"Strasse=1", "Postfach=2", "Strasse dienstlich=3", "Postfach dienstlich=4"}));
    // The release texts come from no table, always "ja" before "nein".
    QCOMPARE(FreigabeTexte(), (QStringList{"ja", "nein"}));
}

void tst_ArtenListe::mapsGrowAndNeverForget() {
    QMap<QString, int> map;
    ArtenUebernehmen(map, {{"Vorsitzender", 1}, {"Kassenwart", 3}});
    // renamed kind: the new name joins, the old one keeps its number; of two equal names the
    // later wins
    ArtenUebernehmen(map, {{"1. Vorsitzender", 1}, {"Kassenwart", 4}, {"Kassenwart", 5}});
    // Worked: after both merges "Vorsitzender" still maps to 1 beside its new name, and
    // "Kassenwart" goes 3, then 4, then 5, so the last pair of a list decides.
    QCOMPARE(map,
             (QMap<QString, int>{{"Vorsitzender", 1}, {"1. Vorsitzender", 1}, {"Kassenwart", 5}}));
    ArtenUebernehmen(map, {});
    QCOMPARE(map.size(), 3);
    QCOMPARE(ArtNummer(map, QVariant("Kassenwart")), 5);
    // A name missing from the map, a null variant and an empty string all give 0.
    QCOMPARE(ArtNummer(map, QVariant("Unbekannt")), 0);
    QCOMPARE(ArtNummer(map, QVariant()), 0);
    QCOMPARE(ArtNummer(map, QVariant(QString())), 0);
}

void tst_ArtenListe::failingQueryGivesNoKinds() {
    ScratchClubDatabase db;
    ReferenceInsert::All(ReferenceData::VerbindungArt());
    ExecSqlAll({"drop table FUNKTION", "drop table ADRESSE_ART"});
    QVERIFY(LeseFunktionArten().isEmpty());
    QVERIFY(LeseAdresseArten().isEmpty());
    // Only the readers of the dropped tables come back empty. The communication kinds are read
    // from their own table and still number ten.
    QCOMPARE(LeseVerbindungArten().size(), 10);
}

QTEST_GUILESS_MAIN(tst_ArtenListe)
#include "tst_ArtenListe.moc"
