/*
 * Tests the club selector: LoadPerspektive fills VereinAuswahl with the VEREIN rows whose idobject
 * matches a PERSPECTIVES row of the current user, selects the first, and then reloads every page.
 * ReloadTrace hooks the static reload observer of WindowAccess and records each reload step with
 * the club selected at that moment. The tests compare those steps with reloadOrder.
 * loggedInWithBoundSelector rebuilds the main window through a real login, so that choosing in the
 * selector triggers the reload. The observer outlives any single window, so each test must clear
 * it again, either through the trace's destructor or by hand.
 */
#include "intranet/IntranetFixture.h"

#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "census/MitgliederSeite.h"
#include "club/BeitragSeite.h"
#include "club/VereinsDatenSeite.h"
#include "db/ReadTransaction.h"
#include "db/Sql.h"
#include "support/OtherConnection.h"
#include "support/SqlFailureText.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/StaticText.h"

#include <QElapsedTimer>

// The club selector: the clubs the current user may see, the first selected; every page
// reloaded, in a fixed order, for the club chosen.
class tst_Perspektive : public QObject {
    Q_OBJECT
private slots:
    void selector_data();
    void selector();
    void unreadableSelector();
    void choosingAClubReloadsEveryPage();
    void reloadReadsAsOneAndWritesAtOnce();
    void clubSwitchUnderALockKeepsThePages();

private:
    using Rows = QList<QStringList>;
};

namespace {
// Expected reload steps in the order the observer reports them; selector and the club-switch tests
// compare the whole list, reloadReadsAsOneAndWritesAtOnce only its prefix up to LoadBestand.
const QStringList reloadOrder = {"HoleVereinKommArten",
                                 "LeseVereinAllgemeineDaten",
                                 "LeseVereinAdresse",
                                 "LeseVereinKommunikation",
                                 "LeseVereinFreistellung",
                                 "LeseVereinBankVerbindung",
                                 "LoadMitglieder",
                                 "LoadVerbaende",
                                 "LoadAbteilungen",
                                 "LoadAbteilMitglieder",
                                 "LoadBestand",
                                 "LoadSAktiv",
                                 "VorstandNeuLaden",
                                 "BeitragJahr",
                                 "HoleVereinBeitrag",
                                 "HoleVereinsbeitragTyp",
                                 "HoleVereinsbeitragZahlArt"};

// Each step of the reload with the club selected while it runs.
struct ReloadTrace {
    // Kept parallel to clubs: entry i of clubs is the selector key while steps[i] ran.
    QStringList steps;
    QVariantList clubs;
    explicit ReloadTrace(ZelvorMain& w) {
        // The lambda keeps this, so the trace must stay where it was built while the observer is
        // set.
        WindowAccess::setReloadObserver([this, &w](const char* step) {
            steps << QString::fromLatin1(step);
            clubs << WindowAccess(w).VereinAuswahl().GetKey();
        });
    }
    // Clears the observer so that a later reload cannot write into a destroyed trace.
    ~ReloadTrace() { WindowAccess::setReloadObserver({}); }
};

// The start-up body up to the login (which binds the selector), then the login.
bool loggedInWithBoundSelector(IntranetFixture& f) {
    // The old window is destroyed before the new one is built, so the two never exist at the same
    // time.
    f.main.reset();
    f.main = std::make_unique<ZelvorMain>();
    WindowAccess(*f.main).SetSplashWaitMs(0);
    if (!WindowAccess(*f.main).InitWindow())
        return false;
    // BeitragSeite shows this year; choosingAClubReloadsEveryPage expects "Eingabe für das Jahr
    // 2026" after a switch.
    WindowAccess(*f.main).SetAktuellesErfassungsJahr(2026);
    f.typeLogin("12345", "geheim");
    // Logs in as user 12345, the one every data row of selector gives perspectives.
    return f.main->Intranet().StartLogin();
}
} // namespace

void tst_Perspektive::selector_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<Rows>("entries"); // key, text
    const QString clubs = "insert into VEREIN(ID, KURZNAME, idobject) values"
                          "(5, 'Zebra SC', 500), (2, 'Adler TV', 200), (7, 'Fremd', 700)";
    // Only user 1 ('12345') is logged in, so user 2's perspective on 700 must never bring in
    // "Fremd".
    const QString users = "insert into USERS(ID, username) values(1, '12345'), (2, '999')";
    QTest::newRow("one club") << QStringList{clubs, users,
                                             "insert into PERSPECTIVES(user_ID, idobject) "
                                             "values(1, 500), (2, 700)"}
                              << Rows{{"5", "Zebra SC"}};
    // Adler TV comes before Zebra SC because its perspective was inserted first.
    QTest::newRow("several clubs in the database's order, not by name")
        << QStringList{clubs, users,
                       "insert into PERSPECTIVES(user_ID, idobject) values(1, 200), (1, 500)"}
        << Rows{{"2", "Adler TV"}, {"5", "Zebra SC"}};
    // Duplicates are not removed: the same club appears twice with key 5.
    QTest::newRow("a club reached twice is listed twice")
        << QStringList{clubs, users,
                       "insert into PERSPECTIVES(user_ID, idobject) values(1, 500), (1, 500)"}
        << Rows{{"5", "Zebra SC"}, {"5", "Zebra SC"}};
    // No perspective gives an empty selector with no key selected.
    QTest::newRow("no perspective") << QStringList{clubs, users} << Rows{};
    // idobject 600 matches no VEREIN row, so the perspective yields nothing.
    QTest::newRow("perspective without a club")
        << QStringList{clubs, users, "insert into PERSPECTIVES(user_ID, idobject) values(1, 600)"}
        << Rows{};
}

// Perspectives that cannot be read: the box says so, and the selector and the pages keep what
// they show (an empty selector would leave every command without a club).
void tst_Perspektive::unreadableSelector() {
    IntranetFixture f;
    // Without the table, LoadPerspektive's query fails.
    QVERIFY(Sql().Execute("drop table PERSPECTIVES"));
    f.main->Intranet().Sitzung().SetAktuellerBenutzer("12345");
    // Entry 99 "alt" is the club already shown; it must survive the failure.
    WindowAccess(*f.main).VereinAuswahl().Add(99, "alt");
    WindowAccess(*f.main).VereinAuswahl().SetIndex(0);
    ReloadTrace trace(*f.main);
    WindowAccess(*f.main).LoadPerspektive();
    QCOMPARE(WindowAccess(*f.main).VereinAuswahl().GetCount(), 1);
    QCOMPARE(WindowAccess(*f.main).VereinAuswahl().GetKey(), QVariant(99));
    QCOMPARE(trace.steps, QStringList());
    // One box: the NichtGelesen text, then the method name and the SQLite error in brackets.
    QCOMPARE(
        f.prompt.texts(),
        QStringList{NichtGelesen + "[ZelvorMain::LoadPerspektive no such table: PERSPECTIVES]"});
}

void tst_Perspektive::selector() {
    QFETCH(QStringList, setup);
    QFETCH(Rows, entries);
    IntranetFixture f;
    for (const QString& s : setup)
        QVERIFY(Sql().Execute(s));
    f.main->Intranet().Sitzung().SetAktuellerBenutzer("12345");
    // The list is compared exactly, so this entry must be replaced, not appended to.
    WindowAccess(*f.main).VereinAuswahl().Add(99, "alt"); // left from before
    WindowAccess(*f.main).VereinAuswahl().SetIndex(0);
    ReloadTrace trace(*f.main);
    WindowAccess(*f.main).LoadPerspektive();

    DropList& sel = WindowAccess(*f.main).VereinAuswahl();
    Rows got;
    for (int i = 0; i < sel.GetCount(); ++i)
        got << QStringList{sel.GetKey(i).toString(), sel.GetValue(i)};
    QCOMPARE(got, entries);
    // The first entry is selected, for example key 2 in "several clubs"; an empty list gives an
    // invalid QVariant.
    QCOMPARE(sel.GetKey(), entries.isEmpty() ? QVariant() : QVariant(entries[0][0].toInt()));
    // The pages are reloaded even when the list is empty.
    QCOMPARE(trace.steps, reloadOrder); // also without a club
    QCOMPARE(f.prompt.texts(), QStringList());
}

void tst_Perspektive::choosingAClubReloadsEveryPage() {
    IntranetFixture f;
    QVERIFY(loggedInWithBoundSelector(f));
    ReloadTrace trace(*f.main);
    WindowAccess(*f.main).LoadPerspektive();
    QCOMPARE(trace.steps, reloadOrder);
    // After login, club 1 stays selected through all 17 steps.
    QCOMPARE(trace.clubs, QVariantList(reloadOrder.size(), 1));

    WithBeitragLayout& fee = WindowAccess(*f.main).BeitragPage().Layout();
    // Unsaved input on the fee page; switching club must discard it.
    fee.BeitragBetrag->setValue(12.5);
    fee.BeitragInterneBez->setText("Sommer");
    // Only the switch's own reload is compared from here on.
    trace.steps.clear();
    trace.clubs.clear();
    DropList& sel = WindowAccess(*f.main).VereinAuswahl();
    sel.setFocus();
    QTest::keyClick(&sel, Qt::Key_Down); // the user picks the second club
    QCOMPARE(sel.GetValue(), QString("SV Großenbrück"));
    QCOMPARE(trace.steps, reloadOrder);
    // Every step of the switch's reload sees the new key 2.
    QCOMPARE(trace.clubs, QVariantList(reloadOrder.size(), 2));
    QCOMPARE(fee.BeitragJahr->text(), QString("Eingabe für das Jahr 2026"));
    QVERIFY(fee.BeitragBetrag->value().isNull());
    QCOMPARE(fee.BeitragInterneBez->text(), QString());
}

// The pages read in one read transaction; a write in the middle of a reload (as from a message
// box's event loop) is on the disk at once, and nothing is left open after it.
void tst_Perspektive::reloadReadsAsOneAndWritesAtOnce() {
    IntranetFixture f;
    f.main->Intranet().Sitzung().SetAktuellerBenutzer("12345");
    // A second connection sees only committed data, so it shows whether a write has really been
    // stored.
    OtherConnection other(QSqlDatabase::database().databaseName());
    QVERIFY(other.ok());
    QStringList grouped;
    QString seenAtOnce;
    WindowAccess::setReloadObserver([&](const char* step) {
        // Records each step that starts while a read transaction is open on the default
        // connection.
        if (ReadTransaction::OpenOn(QSqlDatabase::database()))
            grouped << QString::fromLatin1(step);
        // During LoadBestand, the write and the read through the other connection happen in the
        // middle of the grouped reads.
        if (QByteArray(step) == "LoadBestand") {
            QVERIFY(Sql().Execute("insert into USERS(ID, username) values(77, 'mitten')"));
            Sql sql(other.db());
            if (sql.Execute("select username from USERS where ID = 77") && sql.Fetch())
                seenAtOnce = sql[0].toString();
        }
    });
    WindowAccess(*f.main).LoadPerspektive();
    WindowAccess::setReloadObserver({});
    // indexOf gives 10, so the first 11 steps ran inside the read transaction; after the write, no
    // later step finds one open.
    QCOMPARE(grouped, reloadOrder.mid(0, reloadOrder.indexOf("LoadBestand") + 1));
    // "mitten" shows that the write was committed at once, not held back until the reload ends.
    QCOMPARE(seenAtOnce, QString("mitten"));
    // Removes the row again through the other connection.
    QVERIFY(Sql(other.db()).Execute("delete from USERS where ID = 77"));
}

// Another program holds the database while the user chooses another club: one box at the first
// read, at once (no page tries its own reads, each waiting for the lock), and the pages keep the
// club they show, the selector back on it. Once the lock has ended the choice loads the club.
void tst_Perspektive::clubSwitchUnderALockKeepsThePages() {
    IntranetFixture f;
    QVERIFY(loggedInWithBoundSelector(f));
    WindowAccess(*f.main).LoadPerspektive();
    f.prompt.shown.clear();
    DropList& sel = WindowAccess(*f.main).VereinAuswahl();
    const QVariant first = sel.GetKey();
    // A member of the first club, so that the member list has rows to compare after the failed
    // switch.
    QVERIFY(Sql().Execute("insert into PERSON (Verein_ID, MitgliedArt, NachName) values (?, 1, "
                          "'Berg')",
                          {first}));
    WindowAccess(*f.main).MitgliederPage().LoadMitglieder();
    const QString name =
        WindowAccess(*f.main).VereinsDatenPage().Layout().VereinNameStaticText->text();
    QVERIFY(!name.isEmpty());
    const auto members = [&] {
        return WindowAccess(*f.main).MitgliederPage().Layout().MitgliederListe->GetRowCount();
    };
    const int shownMembers = members();
    QVERIFY(shownMembers > 0);

    OtherConnection other(QSqlDatabase::database().databaseName());
    QVERIFY(other.ok());
    // The exclusive transaction locks the file, so reads on the main connection fail with
    // "database is locked".
    QVERIFY(Sql(other.db()).Execute("begin exclusive"));
    ReloadTrace trace(*f.main);
    QElapsedTimer clock;
    clock.start();
    sel.setFocus();
    QTest::keyClick(&sel, Qt::Key_Down); // the user picks the second club
    // The time until keyClick returns; the bound below holds only if the first failed read ends
    // the switch.
    const qint64 ms = clock.elapsed();
    // The lock is released before the checks, so the second switch below can load.
    QVERIFY(Sql(other.db()).Execute("rollback"));

    QCOMPARE(f.prompt.texts().size(), 1);
    QVERIFY2(f.prompt.texts()[0].startsWith(
                 "Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm benutzt: Die "
                 "Daten konnten nicht gelesen werden."),
             qPrintable(f.prompt.texts()[0]));
    QVERIFY2(f.prompt.texts()[0].endsWith("[ZelvorMain::VereinsdatenLaden() database is locked]"),
             qPrintable(f.prompt.texts()[0]));
    QVERIFY2(ms < 8000, qPrintable(QString::number(ms)));
    // No reload step ran, so no page tried its own reads.
    QCOMPARE(trace.steps, QStringList());
    // The selector is back on the first club, so the next Key_Down moves to the second one again.
    QCOMPARE(sel.GetKey(), first);
    QCOMPARE(WindowAccess(*f.main).VereinsDatenPage().Layout().VereinNameStaticText->text(), name);
    QCOMPARE(members(), shownMembers);

    QTest::keyClick(&sel, Qt::Key_Down);
    QCOMPARE(sel.GetValue(), QString("SV Großenbrück"));
    QCOMPARE(trace.steps, reloadOrder);
    // The successful switch adds no box; the count stays at the one from the lock.
    QCOMPARE(f.prompt.texts().size(), 1);
}

// Creates the application and runs every slot; selector runs once for each row of selector_data.
QTEST_MAIN(tst_Perspektive)
#include "tst_Perspektive.moc"
