/*
 * Checks the two writers of the DOSB import against a started club database. DosbBestandSpeichern
 * replaces one club's census for one year in BESTAND, and DosbVorstandSpeichern adds board members
 * as PERSON rows with their function, links and addresses. init gives every test function a fresh
 * database holding three associations plus census rows of other years and clubs, and cleanup drops
 * it. Each writer is also run against a trigger that aborts one insert, to show that a failure
 * leaves the tables as they were before the call.
 */
#include "core/import/DosbBestandSpeichern.h"
#include "core/import/DosbVorstandSpeichern.h"
#include "db/SqlExc.h"
#include "support/ClubSchema.h"
#include "support/DosbRecords.h"
#include "support/RowTexts.h"
#include "support/StartedClubDatabase.h"

#include <QTest>
#include <memory>

using namespace DosbFeld;

namespace {
// Club 3 and year 2026 are the target of every call, and 7 is the FACHVERBAND ID of the whole
// club, passed as Gesamt.
constexpr int Verein = 3, Jahr = 2026, Gesamt = 7;

// Census rows of the club and year in insertion order: "association|year|men|women".
QStringList census(int verein = Verein, int jahr = Jahr) {
    return QueryLines(QStringLiteral("select Verband_ID, jahrgang, aktiv_mann, aktiv_frau from "
                                     "BESTAND where Verein_ID = %1 and ErfassungsJahr = %2 "
                                     "order by ID")
                          .arg(verein)
                          .arg(jahr));
}

QStringList officials() {
    return QueryLines("select p.op_id, p.Verein_ID, p.kennzeichen, p.freigabe, p.anrede, "
                      "p.GeburtsDatum, hex(p.NachName), p.VorName, p.Titel, p.Geschlecht, "
                      "p.MitgliedArt, f.Funktion_ID, f.FunktionsGeber_ID, f.Beginn, f.Ende "
                      "from PERSON p join FUNKTION_VERBINDUNG f on f.FunktionsNehmer_ID = p.ID "
                      "order by p.ID");
}
QStringList links() {
    return QueryLines("select p.VorName, v.Verbindung_Art_ID, v.VerbindungStr, v.v_freigabe, "
                      "v.IstPerson from VERBINDUNG v join PERSON p on p.ID = v.VerbPerson_ID "
                      "order by v.ID");
}
QStringList addresses() {
    return QueryLines("select p.VorName, a.Adresse_Art_ID, a.STRASSE, a.PLZ, a.ORT, a.freigabe, "
                      "a.IstPerson, a.HausNummer from ADRESSE a join PERSON p on "
                      "p.ID = a.AdrPerson_ID order by a.ID");
}
} // namespace

class TestDosbSpeichern : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void censusReplacesTheYear();
    void censusFailureChangesNothing();
    void boardRecords();
    void boardFailureStoresNothing();

private:
    // Recreated in init and released in cleanup, so no rows carry over from one test function to
    // the next.
    std::unique_ptr<StartedClubDatabase> m_db;
};

void TestDosbSpeichern::init() {
    m_db = std::make_unique<StartedClubDatabase>();
    // The whole club is not row 1, to show where its records go.
    ExecSql("insert into FACHVERBAND (ID, NAME, sparten_nr, idobject) values "
            "(7, 'Gesamtverein', 0, 1), (10, 'Aikido', 3, 3), (12, 'Golf', 19, 19)");
    // Only the first of these rows belongs to club 3's year 2026, so it is the only one the census
    // call should replace.
    ExecSql("insert into BESTAND (ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, "
            "aktiv_frau) values (2026, 3, 7, 1950, 9, 9), (2025, 3, 7, 1950, 8, 8), "
            "(2026, 4, 7, 1950, 7, 7)");
}

void TestDosbSpeichern::cleanup() {
    m_db.reset();
}

void TestDosbSpeichern::censusReplacesTheYear() {
    const QByteArray datei = DosbBestandZeile("3", "1975", "2", "1") + "\r\n" +   // Aikido
                             DosbBestandZeile("0", "2001", "10", "12") + "\r\n" + // whole club
                             "\r\n" + DosbBestandZeile("35", "1960", "0", "1") + "\r\n" + // Golf
                             DosbBestandZeile("1", "1980", "1", "1") + "\r\n" + // ADAC: none
                             DosbBestandZeile("", "", "", "") + "\r\n";
    QList<int> gezeigt;
    DosbBestandSpeichern(Verein, Jahr, Gesamt, ReadDosbBestand(datei).saetze,
                         [&](int zeile) { gezeigt << zeile; });
    // Sport 0 and a blank sport both go to Gesamt (7), and the blank record stores nulls. Sport 1,
    // which matches no association, stores Verband_ID 0, and club 3's old 2026 row is gone.
    QCOMPARE(census(), (QStringList{"10|1975|2|1", "7|2001|10|12", "12|1960|0|1", "0|1980|1|1",
                                    "7|<null>|<null>|<null>"}));
    QCOMPARE(gezeigt, (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(census(Verein, 2025), QStringList{"7|1950|8|8"});
    QCOMPARE(census(4, Jahr), QStringList{"7|1950|7|7"});
}

void TestDosbSpeichern::censusFailureChangesNothing() {
    // The trigger lets the Aikido row in and aborts on the Golf row with birth year 1960.
    ExecSql("create trigger kaputt before insert on BESTAND when new.jahrgang = 1960 "
            "begin select raise(abort, 'kaputt'); end");
    const QByteArray datei =
        DosbBestandZeile("3", "1975", "2", "1") + "\n" + DosbBestandZeile("35", "1960", "0", "1");
    try {
        DosbBestandSpeichern(Verein, Jahr, Gesamt, ReadDosbBestand(datei).saetze);
        QFAIL("no failure");
    } catch (const SqlExc& e) {
        QCOMPARE(e.text(), QString("kaputt"));
    }
    // The old row is back and the Aikido row is absent, so the delete and the inserts of the call
    // are undone together.
    QCOMPARE(census(), QStringList{"7|1950|9|9"});
}

void TestDosbSpeichern::boardRecords() {
    const QByteArray voll = DosbMueller({{Funktion, "  1"},
                                         {Strasse2, "Postfach 12"},
                                         {Telefon, "07031 1"},
                                         {Handy, "0170 5"},
                                         {Freigabe, "N"},
                                         {EdvNr, "0000004711"}});
    const QByteArray mail = DosbVorstandZeile({{Geschlecht, "W"},
                                               {VorName, "Eva"},
                                               {Geburt, "31.02.1970"},
                                               {EMail, "eva@example.org"},
                                               {Freigabe, "J"}});
    const QList<DosbVorstandSatz> saetze =
        ReadDosbVorstand(voll + "\n" + mail + "\n", QDate(2026, 12, 14)).saetze;
    DosbVorstandSpeichern(Verein, saetze);
    // NachName is compared as hex so that the stored bytes themselves are checked, and Eva's is
    // empty. Funktion "  1" becomes 1, EdvNr "0000004711" becomes op_id 4711, release N and J
    // become nein and ja, and club 3 is the giver of the function.
    QCOMPARE(officials(),
             (QStringList{"4711|3|p|nein|Herr|1961-05-03|4DC3BC6C6C6572|Jürgen|Dr.|Mann|0|1|3|"
                          "<null>|<null>",
                          "<null>|3|p|ja|<null>|<null>||Eva|<null>|Frau|0|<null>|3|<null>|"
                          "<null>"}));
    // The telephone (1), mobile (5) and e-mail (7) links are person links (IstPerson 1) that carry
    // their record's release.
    QCOMPARE(links(), (QStringList{"Jürgen|1|07031 1|nein|1", "Jürgen|5|0170 5|nein|1",
                                   "Eva|7|eva@example.org|ja|1"}));
    // Strasse and Strasse2 become addresses of kinds 1 and 2 sharing PLZ and ORT; Eva has no
    // street and gets none.
    QCOMPARE(addresses(), (QStringList{"Jürgen|1|Hauptstraße 1|71234|Böblingen|nein|1|<null>",
                                       "Jürgen|2|Postfach 12|71234|Böblingen|nein|1|<null>"}));

    // Nothing is replaced: the same records again give every official twice.
    DosbVorstandSpeichern(Verein, saetze);
    QCOMPARE(officials().size(), 4);
    QCOMPARE(links().size(), 6);
}

void TestDosbSpeichern::boardFailureStoresNothing() {
    ExecSql("create trigger kaputt before insert on ADRESSE when new.ORT = 'Zwei' "
            "begin select raise(abort, 'kaputt'); end");
    // The trigger aborts when the second record's address is inserted.
    const QByteArray eins = DosbVorstandZeile({{VorName, "Eins"}, {Strasse, "A"}, {ORT, "Eins"}});
    const QByteArray zwei = DosbVorstandZeile({{VorName, "Zwei"}, {Strasse, "B"}, {ORT, "Zwei"}});
    QVERIFY_THROWS_EXCEPTION(
        SqlExc,
        DosbVorstandSpeichern(Verein, ReadDosbVorstand(eins + "\n" + zwei, QDate()).saetze));
    // None of the first record's rows remain either, so the whole call is rolled back.
    QVERIFY(officials().isEmpty());
    QVERIFY(links().isEmpty());
    QVERIFY(addresses().isEmpty());
}

QTEST_GUILESS_MAIN(TestDosbSpeichern)
#include "tst_DosbSpeichern.moc"
