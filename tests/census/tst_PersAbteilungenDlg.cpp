/*
 * Drives the person-department dialog for person 7 of club 3 against rows seeded afresh for each
 * test. It checks that the labels and the read-only birth date come from the constructor. It
 * checks that ">" and "<" move rows between the person's list (PersAbt) and the club's other
 * departments (VerAbt), keeping both in name order. GetData ends each of the person's department
 * names with ";" and separates them with a space, for example "Fußball; Tennis; Turnen;".
 */
#include "census/PersAbteilungenDlg.h"
#include "support/ChooseRow.h"
#include "support/ClubSchema.h"
#include "support/PageHost.h"
#include "support/QueryRows.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/EditGrid.h"
#include "ui/Label.h"

// The person-department dialog: the two lists, the moves, the value it gives.
class tst_PersAbteilungenDlg : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutAndLists();
    void movesKeepNameOrderAndTheValue();
    void memberNotYetStored();

private:
    // Made anew in init and dropped in cleanup, so no seeded rows or recorded prompts carry over
    // between tests.
    std::unique_ptr<PageHost> f; // the database and the message boxes; the dialog needs no page
    // Reads the Abteilung column row by row in grid order, so a comparison checks the order as
    // well as the names.
    static QStringList names(const EditGrid& g) {
        QStringList out;
        for (int i = 0; i < g.GetRowCount(); ++i)
            out << g.Get(i, "Abteilung").toString();
        return out;
    }
};

void tst_PersAbteilungenDlg::init() {
    f = std::make_unique<PageHost>();
    // Rudern belongs to club 4, so it must never appear in either list of a club-3 dialog.
    ExecSql("insert into Abteilung (ID, NAME, Verein_ID) values (1, 'Tennis', 3), "
            "(2, 'Fußball', 3), (3, 'Turnen', 3), (4, 'Rudern', 4)");
    // Turnen is stored before Tennis, so the expected "Tennis", "Turnen" shows that the dialog
    // sorts by name, not by insertion order.
    ExecSql("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (7, 3), (7, 1)");
}

void tst_PersAbteilungenDlg::cleanup() {
    f.reset();
}

void tst_PersAbteilungenDlg::layoutAndLists() {
    PersAbteilungenDlg dlg(7, "Maier", "Anna", QDate(1985, 6, 7), 3);
    QCOMPARE(dlg.windowTitle(), QString("Person-Abteilung Zuordnung"));
    QCOMPARE(dlg.NameLabel->text(), QString("Maier"));
    QCOMPARE(dlg.VorNameLabel->text(), QString("Anna"));
    QCOMPARE(dlg.GeburtsDatum->value().toDate(), QDate(1985, 6, 7));
    QVERIFY(dlg.GeburtsDatum->isReadOnly());
    QVERIFY(dlg.ok->isDefault());
    QCOMPARE(dlg.AddAbtBtn->text(), QString(">"));
    QCOMPARE(dlg.VerAbt->GetColumnTitle(1), QString("Abteilung"));
    QVERIFY(dlg.VerAbt->GetOptions() == EditGrid::Options());
    QCOMPARE(names(*dlg.PersAbt), QStringList({"Tennis", "Turnen"}));
    QCOMPARE(names(*dlg.VerAbt), QStringList({"Fußball"}));
    // OK without a move gives the member's departments in name order
    QCOMPARE(dlg.GetData().toString(), QString("Tennis; Turnen;"));
}

void tst_PersAbteilungenDlg::movesKeepNameOrderAndTheValue() {
    PersAbteilungenDlg dlg(7, "Maier", "Anna", QDate(), 3);
    // nothing chosen yet: a hint, nothing moves
    dlg.AddAbtBtn->click();
    // The first click has no row chosen in VerAbt, so only the hint is recorded and the lists stay
    // as they are.
    QCOMPARE(f->prompt.texts(), QStringList({"Wählen Sie bitte eine Abteilung aus"}));
    QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::Information);
    ChooseRow(*dlg.VerAbt, 0);
    dlg.AddAbtBtn->click(); // Fußball
    QCOMPARE(names(*dlg.PersAbt), QStringList({"Fußball", "Tennis", "Turnen"}));
    QVERIFY(dlg.VerAbt->IsEmpty());
    QCOMPARE(dlg.GetData().toString(), QString("Fußball; Tennis; Turnen;"));
    dlg.AddAbtBtn->click(); // empty source: nothing, no message
    // Still one prompt: an empty VerAbt gives no hint, unlike a list with nothing chosen.
    QCOMPARE(f->prompt.shown.size(), 1);
    ChooseRow(*dlg.PersAbt, 1);
    dlg.DelAbtBtn->click(); // Tennis
    ChooseRow(*dlg.PersAbt, 0);
    dlg.DelAbtBtn->click(); // Fußball
    // Returned rows are sorted too: Fußball comes before Tennis although Tennis was removed first.
    QCOMPARE(names(*dlg.VerAbt), QStringList({"Fußball", "Tennis"}));
    QCOMPARE(dlg.GetData().toString(), QString("Turnen;"));
    ChooseRow(*dlg.PersAbt, 0);
    dlg.DelAbtBtn->click();
    // With no department left, GetData gives an empty string rather than a lone separator.
    QCOMPARE(dlg.GetData().toString(), QString(""));
    // the dialog writes nothing
    QCOMPARE(QueryValue("select count(*) from AbteilPersonZuordn"), QString("2"));
}

void tst_PersAbteilungenDlg::memberNotYetStored() {
    // With person ID 0, PersAbt stays empty and VerAbt offers all three club-3 departments.
    PersAbteilungenDlg dlg(0, "", "", QDate(), 3);
    QVERIFY(dlg.PersAbt->IsEmpty());
    QCOMPARE(names(*dlg.VerAbt), QStringList({"Fußball", "Tennis", "Turnen"}));
    QCOMPARE(dlg.GetData().toString(), QString(""));
}

QTEST_MAIN(tst_PersAbteilungenDlg)
#include "tst_PersAbteilungenDlg.moc"
