#include "app/ZelvorMain.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "census/BEDatenSeite.h"
#include "census/BeSeiteA.h"
#include "census/MitgliederSeite.h"
#include "club/VereinsDatenSeite.h"
#include "core/intranet/IntranetProtocol.h"
#include "core/intranet/LoginDocument.h"
#include "db/Sql.h"
#include "db/Transaction.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "support/OtherConnection.h"
#include "support/QueryRows.h"
#include "support/RealStart.h"
#include "support/SampleClubData.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/ProgressDialog.h"
#include "ui/StaticText.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// "Vereinsdaten vom KVQ neu Laden" while another program takes the database at some moment of
// it, or a table cannot be read: from the window as a real start leaves it, with the data of a
// club office. One failure is one box, shown when the work is over: no progress window is open
// and the program holds no lock while the user reads it (another program can write). The club
// selector is emptied only where the login document gave the clubs new row ids; then the pages
// show no club and every command says that no club is chosen.
class tst_NeuLadenGescheitert : public QObject {
    Q_OBJECT
private slots:
    void oneBoxAfterTheWork_data();
    void oneBoxAfterTheWork();
    void noClubChosenAfterTheIdsChanged_data();
    void noClubChosenAfterTheIdsChanged();
};

namespace {
const QString keinVerein = "Bitte zuerst einen Verein auswählen!";

QAction* menuItem(ZelvorMain& w, const QString& text) {
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

bool progressShown() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<WithProgressDialog*>(top) && top->isVisible())
            return true;
    return false;
}

// When the failure is injected, by another program: "record", a table of the club records
// renamed before, and the whole file taken when the document is over; "after document", the
// whole file taken between the login document and the census; "census", the whole file taken
// when the census is asked for; "renamed", the census table renamed after the login document;
// "renamed before", before it (the pages read while the document is read fail before it does).
// The reload through its menu item; the boxes it shows, each looked at while it is open: is a
// progress window shown, can another program write? With `release` the other program's own
// lock ends when the first box opens, else after the reload.
struct Reload {
    QStringList texts;
    QList<bool> progress;
    QList<bool> writable;
};

Reload reload(RealStart& start, OtherConnection& other, const QString& when, bool release) {
    ZelvorMain& w = start.Window();
    LoginDocument& dokument = w.Intranet().LoginDokument();
    const auto refill = dokument.ClubRead;
    bool injected = false;
    if (when == "record")
        Sql(other.db()).Execute("alter table FREISTELLUNG rename to FREISTELLUNG_weg");
    if (when == "renamed before")
        Sql(other.db()).Execute("alter table BESTAND rename to BESTAND_weg");
    dokument.ClubRead = [&] {
        // the refill after the document's end, outside its transaction
        if (!injected && !Transaction::Open()) {
            if (when == "after document" || when == "record")
                injected = Sql(other.db()).Execute("begin exclusive");
            else if (when == "renamed")
                injected = Sql(other.db()).Execute("alter table BESTAND rename to BESTAND_weg");
        }
        refill();
    };
    HttpClient::setExchangeObserver([&](const QByteArray&, const QUrl& url, int) {
        if (when == "census" && url.path() == IntranetPath::Be && !injected)
            injected = Sql(other.db()).Execute("begin exclusive");
    });
    Reload r;
    QAction* item = menuItem(w, "Vereinsdaten vom KVQ neu &Laden");
    if (!item)
        return r;
    r.texts = RealStart::AnswerBoxes(
        [&] { item->trigger(); }, {"OK", "OK", "OK", "OK"},
        [&] {
            r.progress << progressShown();
            if (!release)
                return;
            Sql(other.db()).Execute("rollback"); // the other program's own lock ends
            // a write of another program: a schema change that needs the whole file
            r.writable << (Sql(other.db()).Execute("create table Probe (x)") &&
                           Sql(other.db()).Execute("drop table Probe"));
        });
    HttpClient::setExchangeObserver({});
    dokument.ClubRead = refill;
    Sql(other.db()).Execute("rollback");
    if (when == "renamed" || when == "renamed before")
        Sql(other.db()).Execute("alter table BESTAND_weg rename to BESTAND");
    if (when == "record")
        Sql(other.db()).Execute("alter table FREISTELLUNG_weg rename to FREISTELLUNG");
    return r;
}

QStringList selector(ZelvorMain& w) {
    DropList& sel = WindowAccess(w).VereinAuswahl();
    QStringList names;
    for (int i = 0; i < sel.GetCount(); ++i)
        names << sel.GetValue(i);
    return names;
}

// What the pages show of a club: its name, its members, the birth years of its census.
QStringList shown(ZelvorMain& w) {
    WindowAccess a(w);
    return {a.VereinsDatenPage().Layout().VereinNameStaticText->text(),
            QString::number(a.MitgliederPage().Layout().MitgliederListe->GetRowCount()),
            QString::number(a.SeiteAPage().Layout().SeiteAGrid->GetRowCount())};
}
} // namespace

void tst_NeuLadenGescheitert::oneBoxAfterTheWork_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("box");    // how the one box begins: what was stored
    QTest::addColumn<QString>("cause");  // a line of the box: why the rest was not
    QTest::addColumn<bool>("clubsStay"); // the selector keeps the clubs
    const QString locked = "Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm "
                           "benutzt: Die Daten konnten nicht gelesen werden.";
    const QString vereinsdaten =
        "Die Vereinsdaten aus dem Intranet wurden gespeichert, die Bestandsdaten nicht.\n";
    // The record rolled back kept the clubs' row ids: the selector holds clubs that exist.
    QTest::newRow("club record not stored, then the clubs unread")
        << "record"
        << "Die Vereinsdaten aus dem Intranet konnten nicht gespeichert werden. Es wurde nichts "
           "davon übernommen"
        << "no such table: FREISTELLUNG" << true;
    // The document gave the clubs new row ids: the selector's are no club's.
    QTest::newRow("clubs unread after the document")
        << "after document" << vereinsdaten << locked << false;
    QTest::newRow("census download meets the lock") << "census" << vereinsdaten << locked << true;
    QTest::newRow("census table renamed")
        << "renamed" << vereinsdaten << "no such table: BESTAND" << true;
    // The box says what became of the reload, not the page that could not be read on its way.
    QTest::newRow("census table renamed before")
        << "renamed before"
        << "Die Vereinsdaten aus dem Intranet konnten nicht gespeichert werden. Es wurde nichts "
           "davon übernommen"
        << "[ZelvorMain::UpdateOldReferences() no such table: BESTAND]" << true;
}

void tst_NeuLadenGescheitert::oneBoxAfterTheWork() {
    QFETCH(QString, when);
    QFETCH(QString, box);
    QFETCH(QString, cause);
    QFETCH(bool, clubsStay);
    RealStart start(SampleClubData::Store);
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    const QStringList clubs = selector(w);
    QCOMPARE(clubs.size(), 2);
    const QStringList before = shown(w);
    QVERIFY(before[0] != "" && before[1] != "0" && before[2] != "0");
    const QString census = "select ErfassungsJahr, Verband_ID, jahrgang, aktiv_mann, aktiv_frau "
                           "from BESTAND order by 1, 2, 3, 4, 5";
    const QList<QStringList> stored = QueryRows(census);
    OtherConnection other(start.ProgramDir() + "/Zelvor.db3");
    QVERIFY(other.ok());

    const Reload r = reload(start, other, when, true);
    QCOMPARE(r.texts.size(), 1);
    QVERIFY2(r.texts[0].startsWith(box), qPrintable(r.texts[0]));
    QVERIFY2(r.texts[0].contains(cause), qPrintable(r.texts[0]));
    QCOMPARE(r.progress, QList<bool>{false});
    QCOMPARE(r.writable, QList<bool>{true});

    if (clubsStay) {
        QCOMPARE(selector(w), clubs);
        QVERIFY(WindowAccess(w).SelectedVerein());
        // the club shown with its name and members
        const QStringList now = shown(w);
        QVERIFY(!now[0].isEmpty());
        QCOMPARE(now[1], before[1]);
    } else {
        QCOMPARE(selector(w), QStringList());
        QCOMPARE(WindowAccess(w).SelectedVerein(), std::nullopt);
        QCOMPARE(shown(w), (QStringList{"", "0", "0"}));
    }
    // the stored census stays as it was
    QCOMPARE(QueryRows(census), stored);
}

void tst_NeuLadenGescheitert::noClubChosenAfterTheIdsChanged_data() {
    QTest::addColumn<QString>("command");
    for (const char* c : {"Speichern", "BeDelBtn", "BeVorjahrBtn", "BE Daten dem KVQ &senden",
                          "&Vereinsdaten dem KVQ senden", "Bestandserhebung &abschliessen",
                          "XML Bestandserhebungdaten &auslesen", "&XML Vereinsdaten auslesen"})
        QTest::newRow(c) << c;
}

// After a reload whose club list could not be read once the clubs had new row ids, every
// command says that no club is chosen, and nothing is stored, sent or written.
void tst_NeuLadenGescheitert::noClubChosenAfterTheIdsChanged() {
    QFETCH(QString, command);
    RealStart start(SampleClubData::Store);
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    OtherConnection other(start.ProgramDir() + "/Zelvor.db3");
    QVERIFY(other.ok());
    // the lock held until the reload is over
    reload(start, other, "after document", false);
    QCOMPARE(selector(w), QStringList());
    start.Intranet().clearRequests();
    const QList<QStringList> before = QueryRows("select count(*) from BESTAND union all "
                                                "select count(*) from ADRESSE");

    // A dialog that opens instead (a file to write) is cancelled and counted.
    QStringList texts;
    QTimer dialogs;
    QObject::connect(&dialogs, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (qobject_cast<QDialog*>(modal) && !qobject_cast<QMessageBox*>(modal)) {
            texts << "dialog " + modal->windowTitle();
            static_cast<QDialog*>(modal)->reject();
        }
    });
    dialogs.start(100);
    if (QAction* item = menuItem(w, command)) {
        texts += RealStart::AnswerBoxes([&] { item->trigger(); }, {"OK", "OK"});
    } else {
        WindowAccess a(w);
        Button* button = command == "Speichern"
                             ? a.VereinsDatenPage().Layout().VereinAdresseSpeichernButton
                             : w.findChild<Button*>(command);
        QVERIFY(button);
        QVERIFY(RealStart::ClickTab(a.Tabs().tabBar(), command == "Speichern"
                                                           ? "Aktuelle Vereinsdaten"
                                                           : "Bestandserhebung"));
        if (command == "Speichern") {
            // the page shows no club's address; a street typed there is stored under no club
            QWidget* field = a.VereinsDatenPage().Layout().VereinStrasseStaticText;
            QCOMPARE(a.VereinsDatenPage().Layout().VereinStrasseStaticText->text(), QString());
            RealStart::Click(field);
            RealStart::Type("Neue Straße 1");
        }
        texts += RealStart::AnswerBoxes([&] { RealStart::Click(button); }, {"OK", "OK"});
    }
    QCOMPARE(texts, QStringList{keinVerein});
    QVERIFY(start.Intranet().requests().isEmpty());
    QCOMPARE(QueryRows("select count(*) from BESTAND union all select count(*) from ADRESSE"),
             before);
}

QTEST_MAIN(tst_NeuLadenGescheitert)
#include "tst_NeuLadenGescheitert.moc"
