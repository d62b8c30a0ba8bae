/*
 * Drives the online login against the simulated intranet f.sim and checks what the downloaded
 * login document and census leave in the club database, in the copies kvqdat.xml and be.xml, in
 * the boxes and in the log. The helper onlineStart is the usual first step: it sets the capture
 * year, types user and password, runs StartLogin and loads the perspective. Tests then either
 * compare tables, mostly through a query column with expected Rows, or replace one simulated
 * answer and download again through StartLogin, VereinsdatenNeuLaden or DownloadVerein. The
 * failure cases require that a document not stored whole changes no table and no copy, and that
 * the census is not requested after it.
 */
#include "IntranetFixture.h"
#include "support/ClubDataFailure.h"

#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/Md5.h"
#include "core/intranet/IntranetProtocol.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"

#include <QRegularExpression>
#include <algorithm>

// The login document read into the database after an online login: what the sample
// federation's first and second download leave in the tables, the saved copy, and the
// download's failures.
class tst_LoginDat : public QObject {
    Q_OBJECT
private slots:
    // The clock is fixed for every test, so anything the code derives from today's date is the
    // same on each run; cleanup clears the fixed date again.
    void init() { Clock::setFixed(QDate(2025, 6, 1)); }
    void cleanup() { Clock::setFixed(QDate()); }
    void onlineStart_data();
    void onlineStart();
    void onlineStartSelectsTheFirstClub();
    void onlineStartStoresTheCensus();
    void secondDownload_data();
    void secondDownload();
    void copyHoldsNoHash();
    void noCookieNoDownload();
    void unreadableAnswer();
    void failedDownloadKeepsLastCopy_data();
    void failedDownloadKeepsLastCopy();
    void deeplyNestedAnswers_data();
    void deeplyNestedAnswers();
    void documentsUnderAnotherRootAreStored_data();
    void documentsUnderAnotherRootAreStored();
    void failedLoginDocumentEndsTheCommand_data();
    void failedLoginDocumentEndsTheCommand();
    void loginDocumentNotStoredEndsTheCommand_data();
    void loginDocumentNotStoredEndsTheCommand();
    void hashInAnyWrittenForm_data();
    void hashInAnyWrittenForm();
    void censusOfClubsNotStoredHere();
    void bytesWrittenOtherwise_data();
    void bytesWrittenOtherwise();
    void reloadOfMixedBytesKeepsTheNames_data();
    void reloadOfMixedBytesKeepsTheNames();

private:
    using Rows = QList<QStringList>;
    static void onlineStart(IntranetFixture& f);
    // Rows of another year and the club's own lists that no download brings.
    static void addLocalRows();
};

// The capture year is set before the login. The census rows checked in onlineStartStoresTheCensus
// carry this year, and LoadPerspektive fills the club selection that later tests read.
void tst_LoginDat::onlineStart(IntranetFixture& f) {
    WindowAccess(*f.main).SetAktuellesErfassungsJahr(2025);
    f.typeLogin("12345", "geheim");
    QVERIFY(f.main->Intranet().StartLogin());
    WindowAccess(*f.main).LoadPerspektive();
}

void tst_LoginDat::onlineStart_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<Rows>("rows");
    // The fixture renders SQL NULL as this text, so the expected rows use n for empty columns.
    const QString n = "<null>";
    QTest::newRow("VEREIN") << "select ID, OP_ID, KENNZEICHEN, KURZNAME, NAME, SITZ, GJAHR, "
                               "MSTATUS, E_V, idobject from VEREIN order by ID"
                            << Rows{{"1", "4711", "v", "TSV Mühlbach",
                                     "Turn- und Sportverein Mühlbach 1921 e.V.", "Mühlbach", "1921",
                                     "ordentliches Mitglied", "ja", "100101"},
                                    {"2", "4712", "v", "SV Großenbrück",
                                     "Schwimmverein Großenbrück e.V.", "Großenbrück", "1974",
                                     "außerordentliches Mitglied", "ja", "100102"}};
    // hex() exposes the stored bytes. The row fails if the names were kept in the single-byte form
    // the document arrives in, as its copy in copyHoldsNoHash shows, instead of being converted to
    // UTF-8.
    QTest::newRow("umlauts as UTF-8") << "select hex(KURZNAME) from VEREIN where ID = 1 union all "
                                         "select hex(NAME) from FACHVERBAND where idobject = 16"
                                      << Rows{{"545356204DC3BC686C62616368"}, {"4675C39F62616C6C"}};
    QTest::newRow("PERSON")
        << "select ID, Verein_ID, kennzeichen, op_id, freigabe, anrede, "
           "GeburtsDatum, SterbeDatum, GeburtsName, NachName, VorName, Titel, "
           "Geschlecht, MitgliedArt, Abteilungen, idobject from PERSON order by ID"
        << Rows{{"1", "1", "p", "900001", n, "Herr", "1961-04-12", n, n, "Größer", "Jürgen", "Dr.",
                 "Herr", "0", n, "200101"},
                {"2", "1", "p", "900002", n, "Frau", "1975-09-03", n, "Müller", "Schäfer", "Käthe",
                 n, "Frau", "0", n, "200102"},
                {"3", "2", "p", "900003", n, "Herr", "1983-02-27", n, n, "Weiß", "Özgür", n, "Herr",
                 "0", n, "200103"}};
    // The fourth link ties person 1 to club 2. His PERSON row belongs to club 1, but function link
    // 400303 names club 2 as giver and him as holder.
    QTest::newRow("PERSON_VEREIN") << "select Person_ID, Verein_ID from PERSON_VEREIN order by ID"
                                   << Rows{{"1", "1"}, {"2", "1"}, {"3", "2"}, {"1", "2"}};
    // FunktionsGeber_ID holds the club's row id and FunktionsNehmer_ID the person's. The ended
    // link 400202 is stored as well, with its end date.
    QTest::newRow("FUNKTION_VERBINDUNG")
        << "select idobject, Beginn, Ende, Funktion_ID, FunktionsGeber_ID, FunktionsNehmer_ID, "
           "IBezeichnung from FUNKTION_VERBINDUNG order by ID"
        << Rows{{"400101", "2019-01-01", n, "1", "1", "1", "1. Vorsitzender"},
                {"400102", "2019-01-01", n, "20", "1", "1", "Postanschrift"},
                {"400103", "2020-01-01", n, "502", "1", "1", "Zugang zum Intranet"},
                {"400201", "2021-03-15", n, "3", "1", "2", "Kassenwartin"},
                {"400202", "2015-01-01", "2020-12-31", "2", "1", "2", "2. Vorsitzende"},
                {"400301", "2022-04-01", n, "1", "2", "3", "Vorsitzender"},
                {"400302", "2022-04-01", n, "20", "2", "3", "Postanschrift"},
                {"400303", "2023-01-01", n, "502", "2", "1", "Zugang zum Intranet"}};
    // IstPerson 0 marks a club's address and IstPerson 1 a person's, and AdrPerson_ID then holds
    // the club or person row id. For example, 330111 belongs to club row 2.
    QTest::newRow("ADRESSE") // the postal-address item of the first club is not stored
        << "select idobject, Adresse_Art_ID, STRASSE, PLZ, ORT, freigabe, IstPerson, AdrPerson_ID, "
           "HausNummer, zusatz, Apartment from ADRESSE order by ID"
        << Rows{{"330101", "1", "Am Sportplatz 3", "91234", "Mühlbach", "ja", "0", "1", n, n, n},
                {"330201", "1", "Lindenstraße 7", "91234", "Mühlbach", "nein", "1", "1", n, n, n},
                {"330301", "1", "Mühlenweg 12", "91234", "Mühlbach", "ja", "1", "2", n, n, n},
                {"330111", "1", "Badstraße 1", "91300", "Großenbrück", "ja", "0", "2", n, n, n},
                {"330401", "1", "Seeufer 4", "91300", "Großenbrück", "ja", "1", "3", n, n, n}};
    // Contact entries use the same scheme: VerbPerson_ID holds a club row id when IstPerson is 0
    // and a person row id when it is 1.
    QTest::newRow("VERBINDUNG")
        << "select idobject, Verbindung_Art_ID, VerbindungStr, v_freigabe, VerbPerson_ID, "
           "IstPerson from VERBINDUNG order by ID"
        << Rows{{"320101", "7", "info@tsv-muehlbach.example", "ja", "1", "0"},
                {"320102", "9", "www.tsv-muehlbach.example", "ja", "1", "0"},
                {"320103", "1", "09123 45678", "nein", "1", "0"},
                {"320201", "7", "j.groesser@mail.example", "ja", "1", "1"},
                {"320202", "5", "0171 2345678", "nein", "1", "1"},
                {"320301", "7", "kaethe.schaefer@mail.example", "ja", "2", "1"},
                {"320111", "7", "vorstand@sv-grossenbrueck.example", "ja", "2", "0"},
                {"320401", "1", "09130 1122", "ja", "3", "1"}};
    // Each club has one bank entry, keyed by its club row id and carrying its own idobject.
    QTest::newRow("BANKVERBINDUNG")
        << "select Verein_ID, idobject, KontoNr, BLZ, BankName, KontoInhaber, BIC, IBAN "
           "from BANKVERBINDUNG order by ID"
        << Rows{{"1", "300101", "12345678", "76050101", "Sparkasse Mühlbach-Süd",
                 "TSV Mühlbach 1921 e.V.", "SSKNDE77XXX", "DE02760501010012345678"},
                {"2", "300102", "7654321", "76069559", "Volksbank Großenbrück",
                 "Schwimmverein Großenbrück e.V.", "GENODEF1GBR", "DE44760695590007654321"}};
    QTest::newRow("FREISTELLUNG")
        << "select Verein_ID, idobject, FinanzAmt, GemeinNuetzNr, Ausstellungsdatum, "
           "FStellungsDatum, Gueltigkeitssdatum, VON, BIS, FB_Art from FREISTELLUNG order by ID"
        << Rows{{"1", "310101", "Finanzamt Mühlbach", "241/123/45678", "2025-03-15", "2025-03-15",
                 "2029-12-31", "2022", "2024", "Förderung des Sports"},
                {"2", "310102", "Finanzamt Großenbrück", "238/987/65432", "2024-11-02",
                 "2024-11-02", "2028-12-31", "2021", "2023",
                 "Förderung des Sports und der Jugendhilfe"}};
    // Row 1 is the whole-club entry with sparten_nr 0, and onlineStart checks that
    // GetGesamtVerbandID then returns its row id 1.
    QTest::newRow("FACHVERBAND")
        << "select ID, sparten_nr, NAME, LANG_NAME, idobject from FACHVERBAND order by ID"
        << Rows{{"1", "0", "Gesamtverein", "Gesamtverein", "1"},
                {"2", "1", "Fußball", "Fußball-Verband im KVQ e.V.", "16"},
                {"3", "2", "Handball", "Handball-Verband im KVQ e.V.", "20"},
                {"4", "3", "Leichtathletik", "Leichtathletik-Verband im KVQ e.V.", "28"},
                {"5", "4", "Tennis", "Tennis-Verband im KVQ e.V.", "51"},
                {"6", "5", "Tischtennis", "Tischtennis-Verband im KVQ e.V.", "52"},
                {"7", "6", "Turnen", "Turnverband im KVQ e.V.", "54"},
                {"8", "7", "Schwimmen", "Schwimmverband im KVQ e.V.", "60"}};
    QTest::newRow("FUNKTION") << "select ID, Art, BEZEICHNUNG, idobject from FUNKTION order by ID"
                              << Rows{{"1", "1", "Vorsitzende(r)", "7001"},
                                      {"2", "2", "Stellvertretende(r) Vorsitzende(r)", "7002"},
                                      {"3", "3", "Kassenwart(in)", "7003"},
                                      {"4", "4", "Schriftführer(in)", "7004"},
                                      {"5", "5", "Jugendwart(in)", "7005"},
                                      {"6", "20", "Postanschrift des Vereins", "7020"},
                                      {"7", "502", "Intranet-Nutzer", "7502"}};
    // Clubs are linked to associations by FACHVERBAND row id, not by idobject: club 1's rows 2, 7
    // and 5 are the associations with idobject 16, 54 and 51.
    QTest::newRow("VereinFachverbandZuordnung")
        << "select Verein_ID, Fachverband_ID from VereinFachverbandZuordnung order by ID"
        << Rows{{"1", "2"}, {"1", "7"}, {"1", "5"}, {"2", "8"}, {"2", "7"}};
    // Organisation holds the club's row id and Funktion a function kind. Club 1 gets kinds 1 and
    // 3, while its ended kind-2 link 400202 and its kinds 20 and 502 give no row.
    QTest::newRow("VereinBGB26") << "select Organisation, Funktion from VereinBGB26 order by ID"
                                 << Rows{{"1", "1"}, {"1", "3"}, {"2", "1"}};
    QTest::newRow("USERS") << "select ID, username, PERS_IDOBJECT from USERS"
                           << Rows{{"1", "12345", n}};
    // The user's clubs are kept by idobject with Verein_ID left NULL. That is why they need no
    // change when a reload gives the clubs new row ids.
    QTest::newRow("PERSPECTIVES")
        << "select user_ID, Verein_ID, idobject from PERSPECTIVES order by ID"
        << Rows{{"1", n, "100101"}, {"1", n, "100102"}};
}

// Each row runs its own full online start and checks one table. No box may appear, and the
// whole-club association must be row 1.
void tst_LoginDat::onlineStart() {
    QFETCH(QString, query);
    QFETCH(Rows, rows);
    IntranetFixture f;
    onlineStart(f);
    QCOMPARE(IntranetFixture::rows(query), rows);
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(WindowAccess(*f.main).GetGesamtVerbandID(), 1);
}

// After the login, the selection lists both clubs in row-id order under their short names and
// preselects the first one, with key 1.
void tst_LoginDat::onlineStartSelectsTheFirstClub() {
    IntranetFixture f;
    onlineStart(f);
    DropList& sel = WindowAccess(*f.main).VereinAuswahl();
    QCOMPARE(sel.GetCount(), 2);
    QCOMPARE(sel.GetValue(0), QString("TSV Mühlbach"));
    QCOMPARE(sel.GetValue(1), QString("SV Großenbrück"));
    QCOMPARE(sel.GetKey(1), QVariant(2));
    QCOMPARE(sel.GetKey(), QVariant(1));
}

// The census is requested exactly once. Verband_ID holds FACHVERBAND row ids: club 1's census
// covers rows 2, 5 and 7, which are its associations, plus row 1 for the whole club.
void tst_LoginDat::onlineStartStoresTheCensus() {
    IntranetFixture f;
    onlineStart(f);
    QCOMPARE(f.sim.requests("/zelvor_be.osp").size(), 1);
    QCOMPARE(IntranetFixture::rows("select ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, "
                                   "aktiv_mann, aktiv_frau from BESTAND "
                                   "order by Verein_ID, Verband_ID, jahrgang"),
             (Rows{{"2025", "1", "1", "1958", "4", "3"},   {"2025", "1", "1", "1975", "6", "5"},
                   {"2025", "1", "1", "1990", "9", "4"},   {"2025", "1", "1", "2008", "12", "7"},
                   {"2025", "1", "1", "2014", "15", "11"}, {"2025", "1", "2", "1990", "7", "1"},
                   {"2025", "1", "2", "2008", "10", "2"},  {"2025", "1", "2", "2014", "12", "3"},
                   {"2025", "1", "5", "1975", "4", "2"},   {"2025", "1", "5", "1990", "2", "3"},
                   {"2025", "1", "7", "1958", "4", "3"},   {"2025", "1", "7", "1975", "2", "5"},
                   {"2025", "1", "7", "2014", "3", "8"},   {"2025", "2", "1", "1983", "3", "4"},
                   {"2025", "2", "1", "2001", "5", "6"},   {"2025", "2", "1", "2012", "8", "9"},
                   {"2025", "2", "7", "2012", "2", "3"},   {"2025", "2", "8", "1983", "3", "4"},
                   {"2025", "2", "8", "2001", "5", "5"},   {"2025", "2", "8", "2012", "8", "9"}}));
}

// Each statement runs on its own; a false result fails the test there. The department goes in
// before its association link, which refers to it as Abteilung_ID 1, the first row of the empty
// table.
void tst_LoginDat::addLocalRows() {
    Sql sql;
    for (const char* s :
         {"insert into PERSON(ID, Verein_ID, NachName, MitgliedArt) values(4, 1, 'Mitglied', 1)",
          "insert into Abteilung(NAME, Verein_ID) values('Fußball', 1)",
          "insert into AbteilVerbandZuordn(Abteilung_ID, Verband_ID, Verein_ID) values(1, 2, 1)",
          "insert into BESTAND(ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, "
          "aktiv_frau) values(2019, 1, 1, 1980, 3, 4)",
          "insert into BESTAND(ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, "
          "aktiv_frau) values(2019, 2, 1, 1990, 5, 6)",
          "insert into SAktivitaetListe(Verein_ID, SAktivitaet_ID, ErfassungsJahr) "
          "values(1, 12, 2025)",
          "insert into Vereinsbeitrag(Verein_ID, BeitragsArt, BeitragsTyp, ErfassungsJahr, "
          "Betrag) values(2, 1, 3, 2025, 12.5)"})
        QVERIFY(sql.Execute(QString::fromUtf8(s)));
}

void tst_LoginDat::secondDownload_data() {
    // The expected tables after a reload that starts with the second club selected. The reload
    // gives every club a new row, and every table that holds club ids must follow the new ids.
    QTest::addColumn<QString>("query");
    QTest::addColumn<Rows>("rows");
    // The first club gets the row id 3, the second 4 (each new row takes the next id).
    QTest::newRow("VEREIN") << "select ID, idobject, KURZNAME from VEREIN order by ID"
                            << Rows{{"3", "100101", "TSV Mühlbach 1921"},
                                    {"4", "100102", "SV Großenbrück"}};
    // Associations and function kinds are matched by their ids and keep their rows, unlike the
    // clubs.
    QTest::newRow("associations keep their ids")
        << "select ID, idobject from FACHVERBAND order by ID"
        << Rows{{"1", "1"},  {"2", "16"}, {"3", "20"}, {"4", "28"},
                {"5", "51"}, {"6", "52"}, {"7", "54"}, {"8", "60"}};
    QTest::newRow("function kinds kept") << "select ID, Art from FUNKTION order by ID"
                                         << Rows{{"1", "1"}, {"2", "2"},  {"3", "3"},  {"4", "4"},
                                                 {"5", "5"}, {"6", "20"}, {"7", "502"}};
    // Käthe Schäfer left (her row is gone), Özgür Weiß was read again under a new id, Jürgen
    // Größer, official of both clubs, kept his row; the member moved with the club.
    QTest::newRow("PERSON") << "select ID, Verein_ID, NachName, MitgliedArt from PERSON order by ID"
                            << Rows{{"1", "3", "Größer", "0"},
                                    {"4", "3", "Mitglied", "1"},
                                    {"5", "3", "Weißenbäcker", "0"},
                                    {"6", "4", "Weiß", "0"}};
    // Person 5 is new in this download. Person 1 keeps his links to both clubs under their new ids
    // 3 and 4.
    QTest::newRow("PERSON_VEREIN")
        << "select Person_ID, Verein_ID from PERSON_VEREIN order by Person_ID, Verein_ID"
        << Rows{{"1", "3"}, {"1", "4"}, {"5", "3"}, {"6", "4"}};
    // The function links point at the new club ids. The links 400201 and 400202 went with person
    // row 2, which is gone, and 400204 is new.
    QTest::newRow("FUNKTION_VERBINDUNG")
        << "select idobject, FunktionsGeber_ID, FunktionsNehmer_ID from FUNKTION_VERBINDUNG "
           "order by idobject"
        << Rows{{"400101", "3", "1"}, {"400102", "3", "1"}, {"400103", "3", "1"},
                {"400204", "3", "5"}, {"400301", "4", "6"}, {"400302", "4", "6"},
                {"400303", "4", "1"}};
    // Contact entries follow their owners: club entries move to clubs 3 and 4, and 320401 moves to
    // person 6, who was person 3 before. 320301 went with person row 2, and 320501 belongs to the
    // new person 5.
    QTest::newRow("VERBINDUNG")
        << "select idobject, VerbPerson_ID, IstPerson from VERBINDUNG order by idobject"
        << Rows{{"320101", "3", "0"}, {"320102", "3", "0"}, {"320103", "3", "0"},
                {"320111", "4", "0"}, {"320201", "1", "1"}, {"320202", "1", "1"},
                {"320401", "6", "1"}, {"320501", "5", "1"}};
    // Addresses follow the same rule: 330301 of person row 2 is gone, 330401 now belongs to person
    // 6, and 330501 belongs to the new person 5.
    QTest::newRow("ADRESSE")
        << "select idobject, AdrPerson_ID, IstPerson, STRASSE from ADRESSE order by idobject"
        << Rows{{"330101", "3", "0", "Am Sportplatz 3"},
                {"330111", "4", "0", "Badstraße 1"},
                {"330201", "1", "1", "Lindenstraße 7"},
                {"330401", "6", "1", "Seeufer 4"},
                {"330501", "5", "1", "Kirchgäßchen 2"}};
    // Club 3's bank entry is replaced by the later document's entry with idobject 300103, while
    // club 4 keeps 300102.
    QTest::newRow("BANKVERBINDUNG")
        << "select Verein_ID, idobject, BankName, BIC from BANKVERBINDUNG order by ID"
        << Rows{{"3", "300103", "Raiffeisenbank Mühlbach-Nord", "GENODEF1MBN"},
                {"4", "300102", "Volksbank Großenbrück", "GENODEF1GBR"}};
    QTest::newRow("FREISTELLUNG") << "select Verein_ID, idobject from FREISTELLUNG order by ID"
                                  << Rows{{"3", "310101"}, {"4", "310102"}};
    // Club 3's associations now include row 4, idobject 28, from the later document and no longer
    // include row 5.
    QTest::newRow("VereinFachverbandZuordnung")
        << "select Verein_ID, Fachverband_ID from VereinFachverbandZuordnung "
           "order by Verein_ID, Fachverband_ID"
        << Rows{{"3", "2"}, {"3", "4"}, {"3", "7"}, {"4", "7"}, {"4", "8"}};
    // Both records bring a board: the new ids have their own, the old ids' rows are gone.
    QTest::newRow("VereinBGB26")
        << "select Organisation, Funktion from VereinBGB26 order by Organisation, Funktion"
        << Rows{{"3", "1"}, {"3", "2"}, {"3", "3"}, {"4", "1"}};
    // Census rows of another year, which no download brings, still move to the new club ids: old
    // club 1 becomes 3 and old club 2 becomes 4.
    QTest::newRow("census of another year")
        << "select Verein_ID, ErfassungsJahr, jahrgang from BESTAND where ErfassungsJahr = 2019 "
           "order by Verein_ID"
        << Rows{{"3", "2019", "1980"}, {"4", "2019", "1990"}};
    // The department and its association link were added for club 1, and both now point at club 3.
    QTest::newRow("departments") << "select 'A', Verein_ID from Abteilung union all "
                                    "select 'Z', Verein_ID from AbteilVerbandZuordn"
                                 << Rows{{"A", "3"}, {"Z", "3"}};
    // The activity was added for club 1 and the fee for club 2, and each lands on that club's new
    // id.
    QTest::newRow("activities and fees") << "select 'S', Verein_ID from SAktivitaetListe union all "
                                            "select 'B', Verein_ID from Vereinsbeitrag"
                                         << Rows{{"S", "3"}, {"B", "4"}};
    // The user's clubs keep the same idobject values, because they are not stored by row id.
    QTest::newRow("user and perspectives")
        << "select username, PERSPECTIVES.idobject from USERS "
           "inner join PERSPECTIVES on PERSPECTIVES.user_ID = USERS.ID order by PERSPECTIVES.ID"
        << Rows{{"12345", "100101"}, {"12345", "100102"}};
}

// The second club is selected before the reload, yet afterwards the selection holds key 3: the
// first club under its new row id and the new short name.
void tst_LoginDat::secondDownload() {
    QFETCH(QString, query);
    QFETCH(Rows, rows);
    IntranetFixture f;
    onlineStart(f);
    addLocalRows();
    WindowAccess(*f.main).VereinAuswahl().SetIndex(1);
    f.main->Intranet().VereinsdatenNeuLaden(); // with the stored hash
    // dialogRuns counts over the whole fixture, including the typed login of onlineStart, and
    // staying at 1 shows that the reload asked for no password.
    QCOMPARE(f.dialogRuns, 1);
    QCOMPARE(f.sim.requests("/zelvor_verein.osp").size(), 2);
    QCOMPARE(IntranetFixture::rows(query), rows);
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(WindowAccess(*f.main).VereinAuswahl().GetKey(), QVariant(3));
    QCOMPARE(WindowAccess(*f.main).VereinAuswahl().GetValue(), QString("TSV Mühlbach 1921"));
}

// The copy is the document as sent with only the 32 hash characters between the userMD5 tags
// removed, so it is exactly 32 bytes shorter. It keeps the single-byte umlaut, and its permissions
// allow no group or other access and no owner execution.
void tst_LoginDat::copyHoldsNoHash() {
    IntranetFixture f;
    onlineStart(f);
    QFile copy(f.dir.file("kvqdat.xml"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    const QByteArray sent = SampleFederation::LoginDocument();
    QCOMPARE(bytes.size(), sent.size() - 32);
    QVERIFY(bytes.contains("<userMD5></userMD5>"));
    QVERIFY(bytes.contains("<Kurzname>TSV M\xfchlbach</Kurzname>"));
    // No run of 32 hex digits may remain in the copy. The same holds for the stored user row,
    // which keeps the hash only in protected form.
    const QRegularExpression hash("[0-9a-fA-F]{32}");
    QVERIFY(!hash.match(QString::fromLatin1(bytes)).hasMatch());
    QCOMPARE(copy.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeOwner),
             QFile::Permissions());

    const Rows stored = IntranetFixture::rows("select md5_pw from USERS");
    QCOMPARE(stored.size(), 1);
    QVERIFY(!stored[0][0].isEmpty());
    QVERIFY(!hash.match(stored[0][0]).hasMatch());
}

// Before any login, DownloadVerein sends no request, writes no copy and leaves the association id
// at 42.
void tst_LoginDat::noCookieNoDownload() {
    IntranetFixture f;
    WindowAccess(*f.main).SetGesamtVerbandID(42);
    f.main->Intranet().DownloadVerein();
    QVERIFY(f.sim.requests().isEmpty());
    QVERIFY(!QFile::exists(f.dir.file("kvqdat.xml")));
    QCOMPARE(WindowAccess(*f.main).GetGesamtVerbandID(), 42);
}

void tst_LoginDat::unreadableAnswer() {
    IntranetFixture f;
    // This whole-club association row exists beforehand. The last check shows that a failed
    // download does not read the association id from it.
    QVERIFY(IntranetFixture::rows("insert into FACHVERBAND(NAME, sparten_nr) values('Verein', 0)")
                .isEmpty());
    // An HTML maintenance page is served as the login document; its p element is never closed, so
    // the page is not well-formed XML.
    const QByteArray page = "<html><body><p>Wartungsarbeiten</body></html>";
    f.sim.setAnswer("/zelvor_verein.osp", page);
    f.typeLogin("12345", "geheim");
    QVERIFY(f.main->Intranet().StartLogin());
    // the login document not read ends the command: the census is not asked for
    QCOMPARE(f.prompt.shown.size(), 1);
    QVERIFY(f.prompt.texts()[0].startsWith(
        "Die Vereinsdaten konnten nicht aus dem Intranet geladen werden: Die Antwort des "
        "Intranets ist kein lesbares XML-Dokument.\nXML parsing error: "));
    QCOMPARE(f.prompt.shown[0].kind, Prompt::Kind::Exclamation);
    QCOMPARE(f.sim.requests("/zelvor_be.osp").size(), 0);
    QVERIFY(!QFile::exists(f.dir.file("be.xml")));
    // USERS, VEREIN and FUNKTION stay empty because nothing from the document was stored.
    QCOMPARE(IntranetFixture::rows("select count(*) from USERS union all select count(*) from "
                                   "VEREIN union all select count(*) from FUNKTION"),
             (Rows{{"0"}, {"0"}, {"0"}}));
    // only a document that was read is kept as the copy
    QVERIFY(!QFile::exists(f.dir.file("kvqdat.xml")));
    // a document not stored changed nothing: the association id is not read again
    QCOMPARE(WindowAccess(*f.main).GetGesamtVerbandID(), -1);
}

// A later download that brings no document stored whole is said, changes no table and leaves
// the copy of the last good document as it was.
void tst_LoginDat::failedDownloadKeepsLastCopy_data() {
    // answer is either a full document starting with '<', served as it stands, or a bad-download
    // kind for setBadDownload. message is the expected start of the single box.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message"); // its beginning
    const QString failed = "Die Vereinsdaten konnten nicht aus dem Intranet geladen werden: ";
    // Adds further rows that share the same message prefix.
    AddBadDownloadRows(failed);
    QTest::newRow("cancelled in the progress window")
        << "slow"
        << "Das Laden der Vereinsdaten wurde abgebrochen.\nDie gespeicherten Daten bleiben "
           "unverändert.";
    // Documents that are not the logged-in user's login document (served as they stand).
    const QString keinHash =
        failed + "Das Login-Dokument des Intranets enthält keinen gültigen Passwort-Hash.";
    QTest::newRow("user number only, no hash, no clubs") << "no-hash" << keinHash;
    // Each of the following rows edits the later sample document, so each differs from a good
    // download in one point only.
    const QString later = QString::fromLatin1(SampleFederation::LoginDocumentUpdate());
    const QRegularExpression md5("<userMD5>[^<]*</userMD5>");
    // The document is the same, but the user number is different; the document must belong to the
    // logged-in user 12345.
    QTest::newRow("another user's document")
        << QString(later).replace("<benutzer>12345</benutzer>", "<benutzer>54321</benutzer>")
        << failed + "Das Login-Dokument des Intranets gehört nicht zum angemeldeten Benutzer "
                    "12345.";
    QTest::newRow("empty hash") << QString(later).replace(md5, "<userMD5></userMD5>") << keinHash;
    // Sixteen characters are half of an MD5 hash and count as no valid hash.
    QTest::newRow("hash of 16 characters")
        << QString(later).replace(md5, "<userMD5>0123456789abcdef</userMD5>") << keinHash;
    // Without the logininfo element, the answer holds no club data at all.
    QTest::newRow("no logininfo") << QString(later).remove(
                                         QRegularExpression("<logininfo>.*</logininfo>"))
                                  << failed +
                                         "Die Antwort des Intranets enthält keine Vereinsdaten.";
    // the later state of the first club cannot be written
    QTest::newRow("club cannot be stored") << ""
                                           << "";
}

void tst_LoginDat::failedDownloadKeepsLastCopy() {
    QFETCH(QString, answer);
    QFETCH(QString, message);
    IntranetFixture f;
    onlineStart(f);
    QFile copy(f.dir.file("kvqdat.xml"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray good = copy.readAll();
    copy.close();
    QVERIFY(good.contains("<Kurzname>TSV M\xfchlbach</Kurzname>"));
    // the clubs, officials, the user's row with its hash (checked below) and the user's clubs
    const QString query = "select ID, KURZNAME, idobject from VEREIN union all select ID, "
                          "NachName, idobject from PERSON union all select ID, username, "
                          "length(md5_pw) from USERS union all select ID, user_ID, idobject from "
                          "PERSPECTIVES order by 1, 2, 3";
    const Rows before = IntranetFixture::rows(query);
    f.prompt.shown.clear();

    // Documents starting with '<' are served as bytes; toLatin1 keeps the single-byte umlauts of
    // the sample document.
    if (answer.startsWith('<'))
        f.sim.setAnswer("/zelvor_verein.osp", answer.toLatin1());
    else
        QVERIFY(f.sim.setBadDownload("/zelvor_verein.osp", answer));
    // In the empty row, a trigger aborts every PERSON insert, so the document is read but its club
    // cannot be written.
    if (answer.isEmpty())
        QVERIFY(IntranetFixture::rows("create trigger gesperrt before insert on PERSON begin "
                                      "select raise(abort, 'gesperrt'); end")
                    .isEmpty());
    // BadDownloadWait gives how long a bad-download kind keeps the client waiting. The HTTP
    // timeout is set to that value, and the whole download must end within it plus 3000 ms.
    HttpClient::setDefaultTimeout(BadDownloadWait(answer));
    // The cancel row closes the progress window soon after the download starts, instead of waiting
    // for the slow answer.
    if (message.startsWith("Das Laden"))
        IntranetFixture::cancelProgressAfter(100);
    QElapsedTimer t;
    t.start();
    f.main->Intranet().DownloadVerein();
    QVERIFY2(t.elapsed() < BadDownloadWait(answer) + 3000,
             qPrintable(QString::number(t.elapsed())));
    // The trigger row's message comes from the database error. The first box must name the aborted
    // insert, and any later boxes are dropped before the shared checks.
    if (answer.isEmpty()) {
        QVERIFY(!f.prompt.texts().filter("gesperrt]").isEmpty());
        message = f.prompt.texts()[0];
        f.prompt.shown.resize(1);
    }
    QCOMPARE(f.prompt.shown.size(), 1);
    QCOMPARE(f.prompt.shown[0].kind, Prompt::Kind::Exclamation);
    QVERIFY2(f.prompt.texts()[0].startsWith(message), qPrintable(f.prompt.texts()[0]));
    // Download errors end with the sentence about unchanged data. The cancel message carries it
    // already, and the trigger row's text ends with the bracketed error instead.
    if (!answer.isEmpty() && message.startsWith("Die Vereinsdaten"))
        QVERIFY(f.prompt.texts()[0].endsWith("\nDie gespeicherten Daten bleiben unverändert."));
    // The tables and the stored hash, which CheckUser still accepts, are unchanged, and the copy
    // holds the last good bytes. No temporary or hidden copy file is left beside it.
    QCOMPARE(IntranetFixture::rows(query), before);
    QVERIFY(f.main->Intranet().CheckUser("12345", "geheim"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), good);
    QCOMPARE(
        QDir(f.dir.path()).entryList({"kvqdat.xml*", ".kvqdat.xml*"}, QDir::Files | QDir::Hidden),
        QStringList{"kvqdat.xml"});
}

// Answers of 300,000 nested elements (about 2 MB) give the parse-error box, each, and change
// nothing; the program goes on. A login document not read ends the downloads: the census is
// sent deep alone.
void tst_LoginDat::deeplyNestedAnswers_data() {
    // path chooses which of the two downloads gets the nested answer, and was names that document
    // in the expected box.
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("was");
    QTest::newRow("login document") << QByteArray(IntranetPath::Verein) << "Vereinsdaten";
    QTest::newRow("census") << QByteArray(IntranetPath::Be) << "Bestandsdaten";
}

void tst_LoginDat::deeplyNestedAnswers() {
    QFETCH(QByteArray, path);
    QFETCH(QString, was);
    IntranetFixture f;
    // Counts the rows of every table, so the whole database can be compared before and after.
    const auto tables = [] {
        QStringList counts;
        for (const QStringList& t : IntranetFixture::rows(
                 "select name from sqlite_master where type = 'table' order by name"))
            counts << t[0] + "=" + IntranetFixture::rows("select count(*) from " + t[0])[0][0];
        return counts;
    };
    const QStringList before = tables();
    // 300000 opening and closing e tags of 3 and 4 bytes come to 2,100,000 bytes plus the root.
    // That is far beyond the 256 levels the expected message names.
    const QByteArray deep = "<kvqdat>" + QByteArray("<e>").repeated(300000) +
                            QByteArray("</e>").repeated(300000) + "</kvqdat>";
    f.sim.setAnswer(path, deep);
    f.typeLogin("12345", "geheim");
    QVERIFY(f.main->Intranet().StartLogin());
    // the census comes after the stored login document: the box says so first
    const bool census = path == IntranetPath::Be;
    QCOMPARE(f.prompt.texts(),
             QStringList({QString(census ? "Die Vereinsdaten aus dem Intranet wurden gespeichert, "
                                           "die Bestandsdaten nicht.\n"
                                         : "") +
                          "Die " + was +
                          " konnten nicht aus dem Intranet geladen werden: Die "
                          "Antwort des Intranets ist kein lesbares XML-Dokument.\nXML parsing "
                          "error: Das Dokument ist tiefer als 256 Ebenen verschachtelt.\nDie "
                          "gespeicherten " +
                          (census ? "Bestandsdaten" : "Daten") + " bleiben unverändert."}));
    // A failed login document leaves every table's row count as it was, and a failed census stores
    // no census row.
    if (path == IntranetPath::Verein)
        QCOMPARE(tables(), before);
    else
        QCOMPARE(IntranetFixture::rows("select count(*) from BESTAND"), Rows{{"0"}});
}

// The intranet may send its documents under any root element: the program reads what they hold.
// Both downloads under another root leave the tables as the usual documents do, and the copies
// are the documents as sent (the login document's without the hash).
void tst_LoginDat::documentsUnderAnotherRootAreStored_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("login document") << QByteArray(IntranetPath::Verein);
    QTest::newRow("census") << QByteArray(IntranetPath::Be);
}

void tst_LoginDat::documentsUnderAnotherRootAreStored() {
    QFETCH(QByteArray, path);
    // One query over clubs, persons, the user (hash length only), his clubs, the associations and
    // the census, tagged by table, captures what the downloads stored.
    const QString query =
        "select 'V', ID, KURZNAME, idobject from VEREIN union all select 'P', ID, NachName, "
        "idobject from PERSON union all select 'U', ID, username, length(md5_pw) from USERS "
        "union all select 'S', ID, user_ID, idobject from PERSPECTIVES union all select 'F', ID, "
        "NAME, idobject from FACHVERBAND union all select 'B', Verein_ID, Verband_ID, "
        "jahrgang || '/' || aktiv_mann || '/' || aktiv_frau from BESTAND order by 1, 2, 3, 4";
    // The usual result comes from a fixture built in its own block, so that fixture is gone before
    // the second one is built.
    Rows usual;
    {
        IntranetFixture f;
        onlineStart(f);
        usual = IntranetFixture::rows(query);
    }
    // Requiring more than 20 rows keeps two empty results from passing the comparison below.
    QVERIFY(usual.size() > 20);
    IntranetFixture f;
    // other-root serves the document under the root element intranet_antwort. The copy must keep
    // that root and contain no kvqdat element.
    QVERIFY(f.sim.setBadDownload(path, "other-root"));
    onlineStart(f);
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(IntranetFixture::rows(query), usual);
    QVERIFY(f.main->Intranet().CheckUser("12345", "geheim"));
    const QString copy = path == IntranetPath::Verein ? "kvqdat.xml" : "be.xml";
    QFile file(f.dir.file(copy));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("<intranet_antwort>"));
    QVERIFY(bytes.contains("</intranet_antwort>"));
    QVERIFY(!bytes.contains("kvqdat>"));
}

// A login document that is not stored (cancelled, failed, refused, or one whose club cannot be
// written) ends the command as a cancel does: the census is not asked for, and the sentence
// that the stored data stays unchanged holds for the census and the copies as well. The
// start-up login stands (the user logged in).
void tst_LoginDat::loginDocumentNotStoredEndsTheCommand_data() {
    QTest::addColumn<bool>("startUp"); // else "Vereinsdaten vom KVQ neu Laden"
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message"); // the first box's beginning; empty: a failed write
    const QString failed = "Die Vereinsdaten konnten nicht aus dem Intranet geladen werden: ";
    // Each failure is tried once through the start-up login and once through the reload, which
    // makes ten rows in all.
    for (const bool startUp : {true, false}) {
        const char* const command = startUp ? "start-up login" : "reload";
        QTest::addRow("%s, cancelled", command)
            << startUp << "slow"
            << "Das Laden der Vereinsdaten wurde abgebrochen.\nDie gespeicherten Daten bleiben "
               "unverändert.";
        QTest::addRow("%s, server error", command)
            << startUp << "500" << failed + "Das Intranet hat mit dem HTTP-Status 500 geantwortet.";
        QTest::addRow("%s, document cut short", command)
            << startUp << "truncated"
            << failed + "Die Antwort des Intranets ist kein lesbares XML-Dokument.";
        QTest::addRow("%s, no password hash", command)
            << startUp << "no-hash"
            << failed + "Das Login-Dokument des Intranets enthält keinen gültigen Passwort-Hash.";
        // An empty answer and message mean the document is read, but a trigger makes storing a
        // person fail.
        QTest::addRow("%s, a club cannot be stored", command) << startUp << ""
                                                              << "";
    }
}

void tst_LoginDat::loginDocumentNotStoredEndsTheCommand() {
    QFETCH(bool, startUp);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    IntranetFixture f;
    onlineStart(f);
    // Census totals per club plus the clubs themselves are compared before and after.
    const QString query = "select Verein_ID, count(*), sum(aktiv_mann) from BESTAND group by "
                          "Verein_ID union all select ID, KURZNAME, idobject from VEREIN order by "
                          "1, 2";
    const Rows before = IntranetFixture::rows(query);
    // Reads a copy in the download folder. A missing file yields a marker, so a copy's absence is
    // compared as well.
    const auto read = [&](const QString& name) {
        QFile file(f.dir.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QByteArray kvqdat = read("kvqdat.xml");
    const QByteArray be = read("be.xml");
    // the documents of a later download, whose census differs from the stored one
    f.sim.setDocuments(SampleFederation::LoginDocumentUpdate(),
                       SampleFederation::LaterCensusDocument());
    if (answer.isEmpty())
        QVERIFY(IntranetFixture::rows("create trigger gesperrt before insert on PERSON begin "
                                      "select raise(abort, 'gesperrt'); end")
                    .isEmpty());
    else
        QVERIFY(f.sim.setBadDownload(IntranetPath::Verein, answer));
    f.sim.clearRequests();
    f.prompt.shown.clear();
    if (answer == "slow")
        IntranetFixture::cancelProgressAfter(100);
    // With the user's row deleted, StartLogin cannot log in offline and must fetch the login
    // document online.
    if (startUp) {
        // a start without the user's row logs in online
        QVERIFY(IntranetFixture::rows("delete from USERS").isEmpty());
        f.main->Intranet().Sitzung().SetAktuellerBenutzer(QString());
        QVERIFY(f.main->Intranet().StartLogin());
    } else {
        f.main->Intranet().VereinsdatenNeuLaden();
    }
    QVERIFY(!f.prompt.texts().isEmpty());
    if (message.isEmpty()) {
        for (const QString& text : f.prompt.texts())
            QVERIFY2(text.contains("gesperrt]"), qPrintable(text));
    } else {
        QCOMPARE(f.prompt.shown.size(), 1);
        QVERIFY2(f.prompt.texts()[0].startsWith(message), qPrintable(f.prompt.texts()[0]));
        QVERIFY(f.prompt.texts()[0].endsWith("\nDie gespeicherten Daten bleiben unverändert."));
    }
    QCOMPARE(f.sim.requests(IntranetPath::Verein).size(), 1);
    QCOMPARE(f.sim.requests(IntranetPath::Be).size(), 0);
    // In the trigger row the second club's record is still stored, so the tables are compared only
    // in the other rows.
    if (!answer.isEmpty()) // else the second club's record is stored
        QCOMPARE(IntranetFixture::rows(query), before);
    // Whatever was stored, no census row may point at a club row that no longer exists.
    QCOMPARE(IntranetFixture::rows("select count(*) from BESTAND where Verein_ID not in (select "
                                   "ID from VEREIN)"),
             Rows{{"0"}});
    QCOMPARE(read("kvqdat.xml"), kvqdat);
    QCOMPARE(read("be.xml"), be);
    // The login itself stands even though the document was not stored. The start-up row, which
    // cleared the current user, has it set again.
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("12345"));
}

void tst_LoginDat::failedLoginDocumentEndsTheCommand_data() {
    QTest::addColumn<bool>("startUp"); // else "Vereinsdaten vom KVQ neu Laden"
    QTest::newRow("start-up login") << true;
    QTest::newRow("reload") << false;
}

// The moves of the clubs' rows to their new row ids fail: the whole document is rolled back
// with one message (the clubs keep their rows and ids, the members and the census stay with
// them), and the census is not downloaded over it.
void tst_LoginDat::failedLoginDocumentEndsTheCommand() {
    QFETCH(bool, startUp);
    IntranetFixture f;
    onlineStart(f);
    addLocalRows();
    const auto everything = [] {
        Rows all;
        for (const char* t : {"VEREIN", "PERSON", "PERSON_VEREIN", "Abteilung", "BESTAND",
                              "SAktivitaetListe", "FUNKTION_VERBINDUNG", "USERS", "PERSPECTIVES"})
            all += IntranetFixture::rows(
                QString("select '%1', * from %1 order by ID").arg(QLatin1String(t)));
        return all;
    };
    QVERIFY(!IntranetFixture::rows("select * from BESTAND").isEmpty());
    // The trigger aborts moving census rows to a club's new row id, a step the reload takes after
    // giving the clubs new rows.
    QVERIFY(Sql().Execute("create trigger fail before update of Verein_ID on BESTAND begin "
                          "select raise(abort, 'gesperrt'); end"));
    if (startUp) // a start without the user's row logs in online
        QVERIFY(IntranetFixture::rows("delete from USERS").isEmpty());
    const Rows before = everything();
    f.sim.setDocuments(SampleFederation::LoginDocumentUpdate(),
                       SampleFederation::LaterCensusDocument());
    f.sim.clearRequests();
    f.prompt.shown.clear();
    if (startUp) {
        f.main->Intranet().Sitzung().SetAktuellerBenutzer(QString());
        QVERIFY(f.main->Intranet().StartLogin());
    } else {
        f.main->Intranet().VereinsdatenNeuLaden();
    }
    // Exactly one box appears. It names UpdateOldReferences and the trigger's message, and the
    // census is never requested.
    QCOMPARE(f.prompt.texts(), QStringList{VereinsdatenNichtGespeichert +
                                           "[ZelvorMain::UpdateOldReferences() gesperrt]"});
    QCOMPARE(f.sim.requests(IntranetPath::Verein).size(), 1);
    QCOMPARE(f.sim.requests(IntranetPath::Be).size(), 0);
    // All nine tables, local rows included, read as before, so the document's writes were undone
    // together.
    QCOMPARE(everything(), before);
}

// The login document's hash in a form that the reader takes as the hash (in capitals, with
// blanks and line breaks around it and the user number, as CDATA, with a comment inside, under
// a namespace prefix): the user and his clubs are stored, the hash in lower case, so that the
// next start without the intranet logs in. The copy holds the hash in no form; every other
// byte is as sent.
void tst_LoginDat::hashInAnyWrittenForm_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("openTag"); // of the hash element, as sent
    QTest::addColumn<QByteArray>("closeTag");
    // Each kind serves the sample login document with the hash element written another way.
    // openTag and closeTag bracket the part the copy must leave out.
    QTest::newRow("capitals") << "upper-hash" << QByteArray("<userMD5>")
                              << QByteArray("</userMD5>");
    QTest::newRow("blanks and line breaks around")
        << "blank-hash" << QByteArray("<userMD5>") << QByteArray("</userMD5>");
    QTest::newRow("CDATA section")
        << "cdata-hash" << QByteArray("<userMD5>") << QByteArray("</userMD5>");
    QTest::newRow("comment inside")
        << "comment-hash" << QByteArray("<userMD5>") << QByteArray("</userMD5>");
    QTest::newRow("namespace prefix")
        << "prefixed-hash" << QByteArray("<kvq:userMD5 xmlns:kvq=\"urn:kvq:intranet\">")
        << QByteArray("</kvq:userMD5>");
}

void tst_LoginDat::hashInAnyWrittenForm() {
    QFETCH(QString, answer);
    QFETCH(QByteArray, openTag);
    QFETCH(QByteArray, closeTag);
    const QString hash = md5hex(QString("geheim"));
    IntranetFixture f;
    QVERIFY(f.sim.setBadDownload(IntranetPath::Verein, answer));
    // Fetches the served bytes directly, so the copy can be compared with exactly what the
    // intranet sends.
    const QByteArray sent = f.main->Intranet().IntranetRequest(IntranetPath::Verein)->Execute();
    QVERIFY(sent.contains(openTag));
    onlineStart(f);
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(IntranetFixture::rows("select KURZNAME from VEREIN order by ID"),
             (Rows{{"TSV Mühlbach"}, {"SV Großenbrück"}}));
    QCOMPARE(IntranetFixture::rows("select u.username, p.idobject from USERS u, PERSPECTIVES p "
                                   "where p.user_ID = u.ID order by p.ID"),
             (Rows{{"12345", "100101"}, {"12345", "100102"}}));
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("12345"));
    // However the hash was written, GetUserMD5 gives the plain lower-case hash of the password.
    QCOMPARE(f.main->Intranet().GetUserMD5(), hash);
    // The census is still fetched once, as after a usual login.
    QCOMPARE(f.sim.requests(IntranetPath::Be).size(), 1);

    QFile copy(f.dir.file("kvqdat.xml"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    // The expected copy is the sent bytes with everything between the end of the opening tag and
    // the next closing tag cut out.
    const qsizetype from = sent.indexOf(openTag) + openTag.size();
    QCOMPARE(bytes, sent.left(from) + sent.mid(sent.indexOf(closeTag, from)));
    // Each 16-character half is checked in lower case, so no part of the hash in any letter case
    // may remain.
    for (const QString& part : {hash.left(16), hash.mid(16)})
        QVERIFY(!bytes.toLower().contains(part.toLatin1()));

    // the next start, the intranet gone: the same user number and password log in
    f.restart();
    // With the simulated intranet closed, the login must succeed from the stored hash alone,
    // sending no request and showing no box.
    f.sim.close();
    f.sim.clearRequests();
    f.prompt.shown.clear();
    f.typeLogin("12345", "geheim");
    QVERIFY(f.main->Intranet().StartLogin());
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("12345"));
    QVERIFY(f.sim.requests().isEmpty());
    QCOMPARE(f.prompt.texts(), QStringList());
}

// A census of a club not stored here is left out, with no box: nothing goes under club 0. A
// census that names no club (the user's clubs have none yet) changes nothing and says nothing.
// A reload that brings a club new here moves nothing to it: rows under no club (left by an
// earlier version) stay where they are.
void tst_LoginDat::censusOfClubsNotStoredHere() {
    IntranetFixture f;
    // unknown-club adds census rows for a club that is not stored here, and they must be left out
    // without a box.
    QVERIFY(f.sim.setBadDownload(IntranetPath::Be, "unknown-club"));
    onlineStart(f);
    QCOMPARE(f.prompt.texts(), QStringList());
    // the clubs' census by their federation ids (a reload gives the clubs new rows)
    const QString census =
        "select v.idobject, count(*), sum(aktiv_mann), sum(aktiv_frau) from BESTAND b left join "
        "VEREIN v on v.ID = b.Verein_ID group by b.Verein_ID order by 1";
    // Only the two stored clubs appear, by idobject: the 13 and 7 rows onlineStartStoresTheCensus
    // lists, with male counts adding up to 90 and 34.
    QCOMPARE(IntranetFixture::rows(census),
             (Rows{{"100101", "13", "90", "57"}, {"100102", "7", "34", "40"}}));

    const QString underNoClub = "select 'B', count(*) from BESTAND where Verein_ID = 0 union all "
                                "select 'P', count(*) from PERSON where Verein_ID = 0 union all "
                                "select 'A', count(*) from Abteilung where Verein_ID = 0";
    // These rows sit under club 0, as an earlier version could leave them, in three tables.
    QVERIFY(IntranetFixture::rows(
                "insert into BESTAND (ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, "
                "aktiv_mann, aktiv_frau) values (2025, 0, 1, 1980, 4, 4), (2025, 0, 0, 1990, 1, 1)")
                .isEmpty());
    QVERIFY(IntranetFixture::rows("insert into PERSON (Verein_ID, NachName, MitgliedArt) values "
                                  "(0, 'Ohneverein', 1)")
                .isEmpty());
    QVERIFY(IntranetFixture::rows("insert into Abteilung (NAME, Verein_ID) values ('Turnen', 0)")
                .isEmpty());
    const Rows before = IntranetFixture::rows(census);
    // The left join puts the club-0 census rows into a third group with a NULL idobject.
    QCOMPARE(before.size(), 3); // with the rows under no club
    QFile copy(f.dir.file("be.xml"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray be = copy.readAll();
    copy.close();

    // The reload brings a club new here, idobject 100199, and a census naming no club. Neither may
    // move the club-0 rows or rewrite the census copy.
    QVERIFY(f.sim.setBadDownload(IntranetPath::Verein, "unknown-club"));
    QVERIFY(f.sim.setBadDownload(IntranetPath::Be, "no-club"));
    f.sim.clearRequests();
    f.main->Intranet().VereinsdatenNeuLaden();
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(f.sim.requests(IntranetPath::Be).size(), 1);
    QCOMPARE(IntranetFixture::rows("select KURZNAME from VEREIN where idobject = 100199"),
             Rows{{"TV Neudorf"}});
    // The census per club is unchanged, and all club-0 rows remain at club 0.
    QCOMPARE(IntranetFixture::rows(census), before);
    QCOMPARE(IntranetFixture::rows(underNoClub), (Rows{{"B", "2"}, {"P", "1"}, {"A", "1"}}));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), be);
}

QTEST_MAIN(tst_LoginDat)
// A login document whose bytes another sender wrote otherwise is stored as the same document
// written plainly: a UTF-8 mark before its ISO-8859-1 bytes (its letters read as ISO-8859-1,
// never as replacement characters), two marks before it in UTF-8, UTF-8 declared so with one
// club's name left in ISO-8859-1, UTF-8 without a declaration (both with the census sent the
// same way), a document type with an entity of its own. Its copy is the document as sent
// without the hash; where none can be made (the entity could carry the hash from outside its
// element) the old copy stays and the log says why.
void tst_LoginDat::bytesWrittenOtherwise_data() {
    // answer names the byte form the simulator serves, and logged is the log text expected when no
    // copy can be written. start checks that the served bytes begin as the row says, and census
    // makes the census use the same form.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("logged");   // empty: copied
    QTest::addColumn<QByteArray>("start"); // the document's first bytes
    QTest::addColumn<bool>("census");      // the census is sent the same way
    QTest::newRow("UTF-8 mark before ISO-8859-1") << "utf8-mark"
                                                  << "" << QByteArray("\xEF\xBB\xBF<?xml") << false;
    QTest::newRow("two UTF-8 marks before UTF-8")
        << "two-marks"
        << "" << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF<?xml") << false;
    QTest::newRow("UTF-8 with one name in ISO-8859-1")
        << "utf8-stray"
        << "" << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"") << true;
    QTest::newRow("UTF-8 without a declaration") << "utf8-bare"
                                                 << "" << QByteArray("<kvqdat>") << true;
    QTest::newRow("entity of its own")
        << "own-entities"
        << "Kopie kvqdat.xml nicht geschrieben: das Dokument erklärt eigene Entities"
        << QByteArray("<?xml") << false;
}

namespace {

// every text the login document stores converted, and what the census stores
const QString StoredTexts =
    "select KURZNAME, NAME, SITZ from VEREIN union all select NachName, VorName, "
    "GeburtsName from PERSON union all select BankName, KontoInhaber, null from "
    "BANKVERBINDUNG union all select STRASSE, Ort, null from ADRESSE union all select "
    "FinanzAmt, FB_Art, null from FREISTELLUNG union all select NAME, LANG_NAME, null from "
    "FACHVERBAND union all select BEZEICHNUNG, IBezeichnung, null from FUNKTION, "
    "FUNKTION_VERBINDUNG where FUNKTION.Art = FUNKTION_VERBINDUNG.Funktion_ID union all "
    "select Verein_ID, count(*), sum(aktiv_mann) from BESTAND group by Verein_ID";

} // namespace

void tst_LoginDat::bytesWrittenOtherwise() {
    QFETCH(QString, answer);
    QFETCH(QString, logged);
    QFETCH(QByteArray, start);
    QFETCH(bool, census);
    const QString& query = StoredTexts;
    // The reference texts come from a plain online start in a fixture of its own. They must hold
    // the umlaut names and no replacement character.
    Rows plain;
    QByteArray plainCensus; // the census copy be.xml
    {
        IntranetFixture f;
        onlineStart(f);
        QCOMPARE(f.prompt.texts(), QStringList());
        plain = IntranetFixture::rows(query);
    }
    QVERIFY(plain.size() > 10);
    QVERIFY(plain.contains(
        QStringList{"TSV Mühlbach", "Turn- und Sportverein Mühlbach 1921 e.V.", "Mühlbach"}));
    for (const QStringList& row : plain)
        QVERIFY(!row.join(QString()).contains(QChar(0xFFFD)));

    IntranetFixture f;
    QVERIFY(f.sim.setBadDownload(IntranetPath::Verein, answer));
    if (census)
        QVERIFY(f.sim.setBadDownload(IntranetPath::Be, answer));
    const QByteArray sent = f.main->Intranet().IntranetRequest(IntranetPath::Verein)->Execute();
    QVERIFY2(sent.startsWith(start), sent.left(60).constData());
    {
        // A known old copy, so the row whose copy cannot be written can show that it is left in
        // place.
        QFile old(f.dir.file("kvqdat.xml"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("<kvqdat>alt</kvqdat>");
    }
    QFile log(AppPaths::logFile());
    // The log size before the login, so only what this download logs is read afterwards.
    const qint64 logged0 = log.exists() ? log.size() : 0;
    onlineStart(f);
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(IntranetFixture::rows(query), plain);

    QFile copy(f.dir.file("kvqdat.xml"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QString newLog; // what the download logged
    if (log.open(QIODevice::ReadOnly) && log.seek(logged0))
        newLog = QString::fromUtf8(log.readAll());
    // In copied rows, the copy is the sent bytes without the hash and the log mentions no copy. In
    // the entity row, the old copy stays and the log gives the reason.
    if (logged.isEmpty()) {
        // 9 is the length of the opening userMD5 tag, so from points just past it.
        const qsizetype from = sent.indexOf("<userMD5>") + 9;
        QCOMPARE(copy.readAll(), sent.left(from) + sent.mid(sent.indexOf("</userMD5>", from)));
        QVERIFY2(!newLog.contains("kvqdat.xml"), qPrintable(newLog));
    } else {
        QCOMPARE(copy.readAll(), QByteArray("<kvqdat>alt</kvqdat>"));
        QVERIFY2(newLog.contains(logged), qPrintable(newLog));
    }
    if (census) { // the census copy as sent
        QFile be(f.dir.file("be.xml"));
        QVERIFY(be.open(QIODevice::ReadOnly));
        // The census copy equals the census bytes as served, fetched again directly.
        QCOMPARE(be.readAll(), f.main->Intranet().IntranetRequest(IntranetPath::Be)->Execute());
    }
}

// A reload of a login document in UTF-8 with one club's name in ISO-8859-1, or in UTF-8
// without a declaration, leaves the names the first login stored as they were: none is
// overwritten with "MÃ¼hlbach".
void tst_LoginDat::reloadOfMixedBytesKeepsTheNames_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("UTF-8 with one name in ISO-8859-1") << "utf8-stray";
    QTest::newRow("UTF-8 without a declaration") << "utf8-bare";
}

void tst_LoginDat::reloadOfMixedBytesKeepsTheNames() {
    QFETCH(QString, answer);
    IntranetFixture f;
    onlineStart(f);
    // in any order: the reload gives the rows new ids
    const auto sorted = [](Rows rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // the census by the clubs' ids of the intranet
    const QString query =
        StoredTexts.left(StoredTexts.lastIndexOf(" union all")) +
        " union all select VEREIN.idobject, count(*), sum(aktiv_mann) from BESTAND join VEREIN "
        "on VEREIN.ID = BESTAND.Verein_ID group by VEREIN.idobject";
    const Rows stored = sorted(IntranetFixture::rows(query));
    QVERIFY(stored.contains(
        QStringList{"TSV Mühlbach", "Turn- und Sportverein Mühlbach 1921 e.V.", "Mühlbach"}));
    QVERIFY(f.sim.setBadDownload(IntranetPath::Verein, answer));
    QVERIFY(f.sim.setBadDownload(IntranetPath::Be, answer));
    f.sim.clearRequests();
    f.main->Intranet().VereinsdatenNeuLaden();
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(f.sim.requests(IntranetPath::Verein).size(), 1);
    QCOMPARE(f.sim.requests(IntranetPath::Be).size(), 1);
    QCOMPARE(sorted(IntranetFixture::rows(query)), stored);
    // No club name may contain the misread form the comment above names.
    QCOMPARE(IntranetFixture::rows("select count(*) from VEREIN where KURZNAME like '%Ã%' or "
                                   "NAME like '%Ã%'"),
             Rows{{"0"}});
}

#include "tst_LoginDat.moc"
