#include "intranet/IntranetFixture.h"

#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "census/AbteilungenSeite.h"
#include "census/BEDatenSeite.h"
#include "census/MitgliederSeite.h"
#include "club/FunktionstraegerSeiten.h"
#include "core/intranet/IntranetProtocol.h"
#include "core/intranet/LoginDocument.h"
#include "db/Transaction.h"
#include "import/ImportDriver.h"
#include "support/OtherConnection.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"

#include <QElapsedTimer>

// Where the window shows no club (a first start whose login document was refused), every
// command that stores rows of a club says so and stores nothing: rows of no club would never be
// shown again. A reload whose census met another program's lock keeps the stored clubs in the
// selector.
class tst_KeinVerein : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithoutClubStoresNothing_data();
    void firstStartWithoutClubStoresNothing();
    void reloadWhoseCensusMetALockKeepsTheClubs();
    void clubsUnreadAfterTheDocumentLeaveNoVoidClub();
};

namespace {
const QString keinVerein = "Bitte zuerst einen Verein auswählen!";

// Rows of the tables a club's commands write, none of them of the reference lists.
QStringList clubRows() {
    QStringList counts;
    for (const char* table : {"PERSON", "Abteilung", "AbteilPersonZuordn", "BESTAND",
                              "PERSON_VEREIN", "FUNKTION_VERBINDUNG"})
        counts << QString(table) + " " +
                      QueryRows(QString("select count(*) from ") + table).value(0).value(0);
    return counts;
}
} // namespace

void tst_KeinVerein::firstStartWithoutClubStoresNothing_data() {
    QTest::addColumn<QString>("command");
    for (const char* c : {"CSV import", "spreadsheet import", "persons file", "DOSB census",
                          "DOSB board", "census computed", "census of last year", "Person Anlegen",
                          "member row", "department row"})
        QTest::newRow(c) << c;
}

void tst_KeinVerein::firstStartWithoutClubStoresNothing() {
    QFETCH(QString, command);
    IntranetFixture f; // the working directory is the scratch program folder
    QVERIFY(f.sim.setBadDownload(IntranetPath::Verein, "404"));
    const QByteArray persons = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<kvq>"
                               "<kvqperspectives><verein idobject=\"100101\"><personenliste>"
                               "<person><Name>Berg</Name><Vorname>Eva</Vorname><Geschlecht>w"
                               "</Geschlecht><Geburtsjahr>1980</Geburtsjahr></person>"
                               "</personenliste></verein></kvqperspectives></kvq>";
    {
        QFile xml("pliste.xml");
        QVERIFY(xml.open(QIODevice::WriteOnly));
        xml.write(persons);
    }
    const QStringList before = clubRows();
    f.main.reset(); // the database exists; the next start opens it
    f.typeLogin("12345", "geheim");
    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    QVERIFY(w.Init()); // logged in online, the login document refused
    QCOMPARE(WindowAccess(w).VereinAuswahl().GetCount(), 0);
    QCOMPARE(f.prompt.texts().size(), 2);
    QVERIFY2(f.prompt.texts()[0].startsWith("Die Vereinsdaten konnten nicht"),
             qPrintable(f.prompt.texts()[0]));
    // The persons list is not read and waits for a start with a club.
    QCOMPARE(f.prompt.texts()[1],
             "Es ist kein Verein ausgewählt: Die Personenliste " +
                 QDir::current().filePath("pliste.xml") +
                 " wurde nicht eingelesen. Sie bleibt liegen und wird beim nächsten Start "
                 "eingelesen.");
    QVERIFY(QFile::exists("pliste.xml"));
    QVERIFY(!QFile::exists("pliste.wlm"));
    QCOMPARE(clubRows(), before);

    // The command, with its file at hand and every dialog accepted: it asks for nothing and
    // stores nothing.
    f.prompt.shown.clear();
    const QString csv = f.dir.file("mitglieder.csv");
    {
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Nr;Name;Vorname;Geschlecht;Jahrgang;Abteilung\n1;Berg;Eva;w;1980;Fussball\n");
    }
    ScriptedFileChooser chooser;
    for (int i = 0; i < 3; ++i)
        chooser.paths.enqueue(command == "persons file" ? f.dir.file("pliste.xml") : csv);
    int dialogs = 0;
    ModalRunner::setScript([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Accepted);
    });
    WindowAccess a(w);
    if (command == "CSV import")
        a.Importe().CsvImport();
    else if (command == "spreadsheet import")
        a.Importe().OpenOfficeImport();
    else if (command == "persons file")
        a.Importe().PersonenXmlImportMenu();
    else if (command == "DOSB census")
        a.Importe().DosbBestandImport();
    else if (command == "DOSB board")
        a.Importe().DosbVorstandImport();
    else if (command == "census computed")
        a.CalcBestand();
    else if (command == "census of last year")
        a.BEDatenPage().Layout().BeVorjahrBtn->click();
    else if (command == "Person Anlegen")
        a.FunktionstraegerPages().Layout().PersonAnlegenBtn->click();
    // A row typed into a grid stays in editing with what was typed.
    EditGrid* grid = nullptr;
    if (command == "member row") {
        grid = a.MitgliederPage().Layout().MitgliederListe;
        QVERIFY(grid->DoAppend());
        grid->SetEditorValue("NachName", "Berg");
        grid->SetEditorValue("VorName", "Eva");
        grid->SetEditorValue("GeburtsDatum", QDate(1980, 1, 1));
        grid->SetEditorValue("Geschlecht", "Frau");
    } else if (command == "department row") {
        grid = a.AbteilungenPage().Layout().AbteilungenGrid;
        QVERIFY(grid->DoAppend());
        grid->SetEditorValue("NAME", "Fussball");
    }
    if (grid) {
        grid->DoAccept();
        QVERIFY(grid->IsEditing());
    }
    QCOMPARE(f.prompt.texts(), QStringList{keinVerein});
    QVERIFY(chooser.asked.isEmpty());
    QCOMPARE(dialogs, 0);
    QCOMPARE(clubRows(), before);
}

// The census download meets another program's lock after the login document was stored: the
// one box says so, and the selector keeps the clubs the login document stored (the club list
// read again under the lock emptied it, and each page said the lock again).
void tst_KeinVerein::reloadWhoseCensusMetALockKeepsTheClubs() {
    IntranetFixture f;
    f.typeLogin("12345", "geheim");
    QVERIFY(f.main->Intranet().StartLogin());
    WindowAccess(*f.main).LoadPerspektive();
    DropList& sel = WindowAccess(*f.main).VereinAuswahl();
    QCOMPARE(sel.GetCount(), 2);
    f.prompt.shown.clear();

    OtherConnection other(f.dir.file("Zelvor.db3"));
    QVERIFY(other.ok());
    HttpClient::setExchangeObserver([&](const QByteArray&, const QUrl& url, int) {
        if (url.path() == IntranetPath::Be)
            Sql(other.db()).Execute("begin exclusive");
    });
    QElapsedTimer clock;
    clock.start();
    f.main->Intranet().VereinsdatenNeuLaden();
    const qint64 ms = clock.elapsed();
    HttpClient::setExchangeObserver({});
    QVERIFY(Sql(other.db()).Execute("rollback"));

    QCOMPARE(f.prompt.texts().size(), 1);
    QVERIFY2(f.prompt.texts()[0].startsWith("Die Vereinsdaten aus dem Intranet wurden "
                                            "gespeichert, die Bestandsdaten nicht.\nDie "
                                            "Bestandsdaten konnten nicht gespeichert werden: "
                                            "Die gespeicherten Vereine konnten nicht gelesen "
                                            "werden."),
             qPrintable(f.prompt.texts()[0]));
    QCOMPARE(sel.GetCount(), 2);
    QCOMPARE(sel.GetValue(1), QString("SV Großenbrück"));
    QCOMPARE(WindowAccess(*f.main).SelectedVerein(), std::optional<int>(sel.GetKey(0).toInt()));
    QVERIFY2(ms < 10000, qPrintable(QString::number(ms)));
}

// The login document gives the clubs new row ids. Where another program locks the database
// just after it, the selector cannot be refilled: it kept the old ids, and a command stored its
// rows under a club that no longer exists, never shown again. It is emptied instead, and a
// command says that no club is chosen.
void tst_KeinVerein::clubsUnreadAfterTheDocumentLeaveNoVoidClub() {
    IntranetFixture f;
    f.typeLogin("12345", "geheim");
    QVERIFY(f.main->Intranet().StartLogin());
    WindowAccess(*f.main).LoadPerspektive();
    DropList& sel = WindowAccess(*f.main).VereinAuswahl();
    QCOMPARE(sel.GetCount(), 2);
    const QString alteId = sel.GetKey(0).toString();

    OtherConnection other(f.dir.file("Zelvor.db3"));
    QVERIFY(other.ok());
    LoginDocument& dokument = f.main->Intranet().LoginDokument();
    const auto refill = dokument.ClubRead;
    bool gesperrt = false;
    dokument.ClubRead = [&] {
        // the refill after the document's end, outside its transaction
        if (!gesperrt && !Transaction::Open())
            gesperrt = Sql(other.db()).Execute("begin exclusive");
        refill();
    };
    f.main->Intranet().VereinsdatenNeuLaden();
    dokument.ClubRead = refill;
    QVERIFY(gesperrt);
    QVERIFY(Sql(other.db()).Execute("rollback"));
    QCOMPARE(QueryRows("select count(*) from VEREIN where ID = " + alteId),
             QList<QStringList>{{"0"}});

    for (int i = 0; i < sel.GetCount(); ++i)
        QCOMPARE(QueryRows("select count(*) from VEREIN where ID = " + sel.GetKey(i).toString()),
                 QList<QStringList>{{"1"}});
    QCOMPARE(WindowAccess(*f.main).SelectedVerein(), std::nullopt);
    f.prompt.shown.clear();
    const QStringList before = clubRows();
    WindowAccess(*f.main).BEDatenPage().CalcBestand();
    QCOMPARE(f.prompt.texts(), QStringList{keinVerein});
    QCOMPARE(clubRows(), before);
}

QTEST_MAIN(tst_KeinVerein)
#include "tst_KeinVerein.moc"
