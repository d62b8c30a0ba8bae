/*
 * Tests the persons XML import, both from the menu and from a "pliste.xml" that waits in the
 * program folder at start-up. Each test builds a fixture with a database and main window, writes
 * the file, and runs the import through WindowAccess. It then checks the PERSON rows through
 * members(), the texts of the recorded prompts, and the member page's row count. personsFile()
 * builds a one-person document whose cases differ only in the first name. The cases cover which
 * club the persons go to, how character references are stored, that unreadable files change
 * nothing, and that a waiting file is moved aside after one import.
 */
#include "census/MemberPagesFixture.h"
#include "import/ImportDriver.h"
#include "intranet/IntranetFixture.h"

#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "census/MitgliederSeite.h"
#include "census/VerbaendeZuordnungDlg.h"
#include "support/RowTexts.h"
#include "support/WindowAccess.h"
#include "ui/EditGrid.h"

// "XML Personendaten einlesen" and the persons file "pliste.xml" waiting at start-up.
class tst_PersonenXmlImport : public QObject {
    Q_OBJECT
private slots:
    void menuImportStoresEveryPersonInTheSelectedClub();
    void namesWithReferencesStoredWhole();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void waitingFileAtStartUp_data();
    void waitingFileAtStartUp();

private:
    // Lines are the six PERSON columns joined by "|", ordered by ID; `where` is appended as a raw
    // SQL condition, and its default "1" adds no restriction beyond the club.
    static QStringList members(int verein, const QString& where = "1");
    // A one-person file declared as ISO-8859-1; `firstName` goes into the Vorname element byte for
    // byte, so it must already be in that encoding.
    static QByteArray personsFile(const QByteArray& firstName);
};

QStringList tst_PersonenXmlImport::members(int verein, const QString& where) {
    return QueryLines("select NachName, VorName, GeburtsDatum, Geschlecht, Abteilungen, "
                      "MitgliedArt from PERSON where Verein_ID = " +
                      QString::number(verein) + " and " + where + " order by ID");
}

// The person has sex "w" and birth year 1980, which the start-up test expects back as "Frau" and
// 1980-01-01.
QByteArray tst_PersonenXmlImport::personsFile(const QByteArray& firstName) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<kvq><kvqperspectives>"
           "<verein idobject=\"100101\"><personenliste><person><Name>M\xfcller</Name>"
           "<Vorname>" +
           firstName +
           "</Vorname><Geschlecht>w</Geschlecht><Geburtsjahr>1980</Geburtsjahr>"
           "</person></personenliste></verein></kvqperspectives></kvq>";
}

// The selected club loses its members of MitgliedArt 1 but keeps its official (MitgliedArt 0),
// while club 3 keeps its member. Both element names, "person" and "p", are read, and so is the
// second club element "v", whose person also lands in club 4. "Herr" becomes Mann, a missing sex
// becomes Frau, years 1750 and 2090 are stored unchecked, and "k.A." leaves the birth date null.
void tst_PersonenXmlImport::menuImportStoresEveryPersonInTheSelectedClub() {
    MemberPagesFixture f;
    ScriptedFileChooser chooser;
    WindowAccess(*f.w).SetAktuellesErfassungsJahr(2026);
    f.gesamtVerband();
    f.exec("insert into VEREIN (ID, idobject, KURZNAME) values (3, 4711, 'TSV')");
    f.exec("insert into PERSON (Verein_ID, MitgliedArt, NachName) values (4, 1, 'Alt'), "
           "(4, 0, 'Vorstand'), (3, 1, 'Bleibt')");
    WindowAccess(*f.w).VereinAuswahl().SetIndex(1); // club 4
    QList<int> dialogs;                             // the club of each assignment dialog
    // Each assignment dialog records its club and is rejected, so the import goes on without
    // assigning associations.
    ModalRunner::setScript([&](QDialog& d) {
        dialogs << dynamic_cast<VerbaendeZuordnungDlg&>(d).VereinID;
        return int(QDialog::Rejected);
    });
    QTemporaryDir files;
    const QString path = files.filePath("personen.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first club element names club 3; its persons go to the selected club all the same.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><kvq><kvqperspectives>"
               "<verein idobject=\"4711\"><personenliste>"
               "<person><Name>M\xc3\xbcller</Name><Vorname>Eva</Vorname>"
               "<Geschlecht>Herr</Geschlecht><Geburtsjahr>1750</Geburtsjahr>"
               "<sportarten><s><Name>Turnen</Name></s><s><x/></s><s><Name>Fussball</Name></s>"
               "</sportarten></person>"
               "<p><Name>Ohne</Name><Vorname>Jahr</Vorname><Geburtsjahr>k.A.</Geburtsjahr></p>"
               "</personenliste></verein>"
               "<v idobject=\"12\"><personenliste><p><Name>Zwei</Name>"
               "<Geburtsjahr>2090</Geburtsjahr></p></personenliste></v>"
               "</kvqperspectives></kvq>");
    file.close();
    chooser.paths.enqueue(path);
    WindowAccess(*f.w).Importe().PersonenXmlImportMenu();

    // Exactly one file question: the chooser's queued path answers it.
    QCOMPARE(chooser.asked.size(), 1);
    QCOMPARE(chooser.asked[0].title, QString("Zelvor Personen Datei Import"));
    QCOMPARE(chooser.asked[0].filters,
             QStringList({"Zelvor Dateien (*.xml) (*xml)", "Alle Dateien (*.*) (*.*)"}));
    // The official stays; no year limits; a person without a year has no birth date.
    QCOMPARE(members(4), QStringList({"Vorstand|<null>|<null>|<null>|<null>|0",
                                      "Müller|Eva|1750-01-01|Mann|Turnen;Fussball|1",
                                      "Ohne|Jahr|<null>|Frau||1", "Zwei||2090-01-01|Frau||1"}));
    QCOMPARE(members(3), QStringList({"Bleibt|<null>|<null>|<null>|<null>|1"}));
    // Departments are created in the order of their first appearance; the sport entry without a
    // Name element creates none.
    QCOMPARE(QueryLines("select a.NAME from AbteilPersonZuordn z join Abteilung a on "
                        "a.ID = z.Abteilung_ID where a.Verein_ID = 4 order by z.ID"),
             QStringList({"Turnen", "Fussball"}));
    // The new departments have no association: the hint and the dialog for club 4.
    // Then the census computed at the end names the member it left out.
    QCOMPARE(f.prompt.texts().size(), 2);
    QVERIFY(f.prompt.texts()[0].startsWith("Es hat einige Abteilungen"));
    QVERIFY(f.prompt.texts()[1].startsWith("Ein Mitglied ohne vollständiges Geburtsdatum"));
    QVERIFY(f.prompt.texts()[1].contains("\nOhne, Jahr\n"));
    QCOMPARE(dialogs, QList<int>{4});
    // Three rows: the number of imported persons.
    QCOMPARE(WindowAccess(*f.w).MitgliederPage().Layout().MitgliederListe->GetRowCount(), 3);
}

// A UTF-8 persons file whose names hold character references, beside literal letters too:
// the members are stored with the letters the references name.
void tst_PersonenXmlImport::namesWithReferencesStoredWhole() {
    // Hexadecimal and decimal references, a reference beside literal UTF-8 letters in the same
    // name, and one in a first name are all resolved.
    MemberPagesFixture f;
    WindowAccess(*f.w).SetAktuellesErfassungsJahr(2026);
    f.gesamtVerband();
    const QByteArray names =
        "<person><Name>M&#xFC;ller</Name><Vorname>Eva</Vorname>"
        "<Geburtsjahr>1980</Geburtsjahr></person>"
        "<person><Name>Gr&#246;&#223;l</Name><Vorname>&#xE9;mile</Vorname>"
        "<Geburtsjahr>1981</Geburtsjahr></person>"
        "<person><Name>\xc3\x96zt\xc3\xbcrk &#x20AC;</Name><Vorname>J\xc3\xbcrgen</Vorname>"
        "<Geburtsjahr>1982</Geburtsjahr></person>";
    QTemporaryDir files;
    QFile file(files.filePath("personen.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvq><kvqperspectives>"
               "<verein idobject=\"100101\"><personenliste>" +
               names + "</personenliste></verein></kvqperspectives></kvq>");
    file.close();
    WindowAccess(*f.w).Importe().PersonenXmlImport(file.fileName());

    // Ordering by birth date puts the three persons in file order, since their years are 1980,
    // 1981 and 1982.
    QCOMPARE(QueryLines("select NachName, VorName from PERSON where Verein_ID = 3 and "
                        "MitgliedArt > 0 order by GeburtsDatum"),
             QStringList({"Müller|Eva", "Größl|émile", "Öztürk €|Jürgen"}));
    // Comparing the stored bytes as hex pins the encoding written to the database, which a
    // comparison of decoded strings alone would not show.
    QCOMPARE(QueryLines("select hex(NachName) from PERSON where VorName = 'Eva'"),
             QStringList({"4DC3BC6C6C6572"}));
}

void tst_PersonenXmlImport::unreadableFileChangesNothing_data() {
    // "-" writes no file, so the import gets a path that does not exist.
    QTest::addColumn<QByteArray>("bytes"); // "-" for no file at all
    QTest::addColumn<QString>("why");      // the box's second line, if any
    QTest::newRow("missing file") << QByteArray("-") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("not closed") << QByteArray("<kvq><kvqperspectives><v><personenliste>")
                                << QString();
    QTest::newRow("a CSV file") << QByteArray("Name;Vorname\nMeier;Anna\n") << QString();
    // refused at once, not after minutes of the parser comparing attributes
    QByteArray many;
    for (int i = 0; i < 100000; ++i)
        many += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("a person of 100,000 attributes")
        << "<kvq><kvqperspectives><v idobject=\"1\"><personenliste><p" + many +
               "><Name>Neu</Name><Geburtsjahr>1990</Geburtsjahr></p></personenliste></v>"
               "</kvqperspectives></kvq>"
        << "Ein Element hat mehr als 1000 Attribute. (Zeile 1)";
}

// Every case must leave the member, the downloaded census row and the member page as they were
// before the import.
void tst_PersonenXmlImport::unreadableFileChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    MemberPagesFixture f;
    WindowAccess(*f.w).SetAktuellesErfassungsJahr(2026);
    WindowAccess(*f.w).SetGesamtVerbandID(1);
    f.exec("insert into FACHVERBAND (ID, NAME, sparten_nr) values (1, 'Gesamt', 0)");
    f.exec("insert into PERSON (Verein_ID, MitgliedArt, NachName, GeburtsDatum, Geschlecht) "
           "values (3, 1, 'Alt', '1970-01-01', 'Mann')");
    // A census as downloaded, which a computation from the members would replace.
    f.exec("insert into BESTAND (ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, "
           "aktiv_frau) values (2026, 3, 1, 1960, 7, 8)");
    // Loads the member page first, so its row count of 1 is checked against a page that already
    // showed the member.
    WindowAccess(*f.w).LoadMitglieder();
    QTemporaryDir files;
    const QString path = files.filePath("personen.xml");
    // The QFile goes out of scope at the end of this block, so the bytes are on disk before the
    // import opens the path.
    if (bytes != "-") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    WindowAccess(*f.w).Importe().PersonenXmlImport(path);
    // One box only: the generic line, plus the reason on a second line when the case names one.
    QCOMPARE(f.prompt.texts(),
             QStringList{"Error reading the input file!" + (why.isEmpty() ? "" : "\n" + why)});
    QCOMPARE(members(3), QStringList({"Alt|<null>|1970-01-01|Mann|<null>|1"}));
    QCOMPARE(QueryLines("select jahrgang, aktiv_mann, aktiv_frau from BESTAND"),
             QStringList({"1960|7|8"}));
    QCOMPARE(WindowAccess(*f.w).MitgliederPage().Layout().MitgliederListe->GetRowCount(), 1);
}

// `oldWlm` leaves a different "pliste.wlm" from an earlier start; `readable` switches to a
// document that is never closed.
void tst_PersonenXmlImport::waitingFileAtStartUp_data() {
    QTest::addColumn<bool>("oldWlm");
    QTest::addColumn<bool>("readable");
    QTest::newRow("first time") << false << true;
    QTest::newRow("pliste.wlm of an earlier start") << true << true;
    QTest::newRow("unreadable file") << false << false;
}

// The test starts a second main window on the existing database. Init must import the waiting
// file, or report it unreadable, and then move it to "pliste.wlm". A later PlisteAutoImport must
// then find nothing to import.
void tst_PersonenXmlImport::waitingFileAtStartUp() {
    QFETCH(bool, oldWlm);
    QFETCH(bool, readable);
    IntranetFixture f; // the working directory is the scratch program folder
    const QByteArray content = readable ? personsFile("Eva") : QByteArray("<kvq>");
    {
        QFile xml("pliste.xml");
        QVERIFY(xml.open(QIODevice::WriteOnly));
        xml.write(content);
    }
    if (oldWlm) {
        QFile wlm("pliste.wlm");
        QVERIFY(wlm.open(QIODevice::WriteOnly));
        wlm.write(personsFile("Alt"));
    }
    f.main.reset(); // the database exists; the next start opens it
    // The login is filled in and accepted; every other dialog of the start is rejected.
    ModalRunner::setScript([&](QDialog& d) {
        if (auto* login = dynamic_cast<LoginDlg*>(&d)) {
            login->Benurzer->setText("12345");
            login->Password->setText("geheim");
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    ZelvorMain w;
    // No splash delay, so Init returns without waiting.
    WindowAccess(w).SetSplashWaitMs(0);
    QVERIFY(w.Init());
    const std::optional<int> verein = WindowAccess(w).SelectedVerein();
    QVERIFY(verein.has_value());
    if (readable) {
        QVERIFY(f.prompt.texts().isEmpty());
        // Only members with MitgliedArt above 0 are compared, so officials the start may create do
        // not count.
        QCOMPARE(members(*verein, "MitgliedArt > 0"),
                 QStringList({"Müller|Eva|1980-01-01|Frau||1"}));
    } else {
        QCOMPARE(f.prompt.texts(), QStringList{"Error reading the input file!"});
    }
    // Moved aside in every case, an older pliste.wlm replaced: not imported again.
    QVERIFY(!QFile::exists("pliste.xml"));
    QFile wlm("pliste.wlm");
    QVERIFY(wlm.open(QIODevice::ReadOnly));
    // The moved file equals the new content, so an older "pliste.wlm" was replaced, not kept.
    QCOMPARE(wlm.readAll(), content);
    wlm.close();

    // The next start finds no waiting file and leaves the members alone.
    ExecSql("update PERSON set VorName = 'Eva geändert' where VorName = 'Eva'");
    WindowAccess(w).Importe().PlisteAutoImport();
    // Recorded texts accumulate. The unreadable case already holds its error, so the bound shows
    // that the second call added no box there.
    QVERIFY(f.prompt.texts().size() <= 1);
    if (readable)
        QCOMPARE(members(*verein, "MitgliedArt > 0"),
                 QStringList({"Müller|Eva geändert|1980-01-01|Frau||1"}));
}

QTEST_MAIN(tst_PersonenXmlImport)
#include "tst_PersonenXmlImport.moc"
