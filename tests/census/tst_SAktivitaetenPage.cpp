/*
 * Tests the sports-activity grid on census page C against a CensusPagesFixture that holds two
 * fixed activities and two list rows for club 3. Each append goes through SaktivitaetDlg: answer()
 * installs a ModalRunner script before DoAppend, and the script chooses a row or types a name,
 * then clicks OK or Cancel. Each test then checks the grid rows, the SAktivitaetListe rows and the
 * SAktivitaet count. The fixture's verein and jahr decide which list is loaded, and laden() or
 * LoadSAktiv() reloads it. Triggers that abort inserts or deletes make the writes fail, so the
 * recorded error texts can be checked.
 */
#include "app/layouts/WithSeiteCLayout.h"
#include "census/BeSeiteC.h"
#include "census/CensusPagesFixture.h"
#include "census/SaktivitaetDlg.h"
#include "support/ClubSchema.h"
#include "support/QueryRows.h"
#include "support/RowTexts.h"
#include "support/SqlFailureText.h"
#include "support/TestSeams.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/ModalRunner.h"

#include <QTest>
#include <memory>

// The club's sports activities of the census year on census page C: the grid, the insert
// through the activity dialog, the removal.
class tst_SAktivitaetenPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gridSetup();
    void addChosenActivity();
    void addTypedName();
    void cancelWritesNothing();
    void alreadyListed();
    void activitiesPerYearAndClub();
    void remove();
    void failedWrites();

private:
    // Gives each row as Verein_ID|SAktivitaet_ID|ErfassungsJahr, ordered by ID, so the most recent
    // insert comes last.
    static QStringList listRows();
    // Counts every activity, built-in ones included, so tests compare it with a count taken
    // earlier rather than with a fixed number.
    static int activityCount();
    // The next dialog: chooses the row with that name, or types the name, then OK.
    void answer(const QString& choose, const QString& type = QString(), bool ok = true);
    EditGrid& grid() { return *f->seiteC->Layout().SeiteCAktivitaeten; }

    // Recreated per test; prompt points into it and is cleared in cleanup before it is reset.
    std::unique_ptr<CensusPagesFixture> f;
    RecordingPrompt* prompt = nullptr;
    // Counts the dialogs the script ran; init sets it back to zero after the fixture setup.
    int dialogs = 0;
};

QStringList tst_SAktivitaetenPage::listRows() {
    return QueryLines("select Verein_ID, SAktivitaet_ID, ErfassungsJahr from SAktivitaetListe "
                      "order by ID");
}

int tst_SAktivitaetenPage::activityCount() {
    return QueryRows("select count(*) from SAktivitaet").value(0).value(0).toInt();
}

void tst_SAktivitaetenPage::answer(const QString& choose, const QString& type, bool ok) {
    // The script takes the place of exec for the next modal dialog. It captures the arguments by
    // value, so they are still there after answer returns.
    ModalRunner::setScript([=, this](QDialog& d) {
        ++dialogs;
        auto* dlg = qobject_cast<SaktivitaetDlg*>(&d);
        // Any other dialog is rejected and left untouched.
        if (!dlg)
            return int(QDialog::Rejected);
        // On failure, QCOMPARE returns from the function it sits in. The inner lambda keeps that
        // plain return out of the script, which must return an int.
        [&] {
            QCOMPARE(dlg->VereinID, *f->verein);
            QCOMPARE(dlg->Jahr, f->jahr);
        }();
        // Sets the cursor on each row whose name matches, so with duplicate names the last one
        // stays chosen. An empty choose sets no cursor.
        for (int r = 0; r < dlg->SAktivGrid->GetRowCount(); ++r)
            if (!choose.isEmpty() && dlg->SAktivGrid->Get(r, 1).toString() == choose)
                dlg->SAktivGrid->SetCursor(r);
        // Typed after any choice, so the typed name can override a chosen row.
        if (!type.isEmpty())
            QTest::keyClicks(dlg->NewAktiv, type);
        (ok ? dlg->ok : dlg->cancel)->click();
        // Hands back the code OK or Cancel set, as exec would.
        return dlg->result();
    });
}

// Activities 9001 Fussball and 9002 Kegeln beside the built-in list; club 3 lists Fussball
// in 2026 and Kegeln in 2025.
void tst_SAktivitaetenPage::init() {
    f = std::make_unique<CensusPagesFixture>();
    prompt = &f->prompt;
    f->setup();
    // Removes built-in activities with these names, so 9001 and 9002 are the only Fussball and
    // Kegeln rows.
    ExecSql("delete from SAktivitaet where NAME in ('Fussball', 'Kegeln')");
    ExecSql("insert into SAktivitaet (ID, NAME, sparten_nr) values (9001, 'Fussball', 3), "
            "(9002, 'Kegeln', 5)");
    // Kegeln is listed only for 2025, so the 2026 grid shows Fussball alone while the dialog still
    // offers Kegeln.
    ExecSql("insert into SAktivitaetListe (Verein_ID, SAktivitaet_ID, ErfassungsJahr) values "
            "(3, 9001, 2026), (3, 9002, 2025)");
    f->verein = 3;
    f->jahr = 2026;
    // LoadSAktiv reads verein and jahr, so both are set before it runs.
    f->seiteC->LoadSAktiv();
    dialogs = 0;
}

void tst_SAktivitaetenPage::cleanup() {
    ModalRunner::setScript({});
    prompt = nullptr;
    f.reset();
}

void tst_SAktivitaetenPage::gridSetup() {
    QCOMPARE(grid().GetColumnCount(), 2);
    QCOMPARE(grid().GetColumnId(0), QString("ID"));
    QVERIFY(!grid().IsColumnVisible(0));
    QCOMPARE(grid().GetColumnId(1), QString("Liste"));
    QCOMPARE(grid().GetColumnTitle(1), QString("Liste der Sportaktivitäten im Verein"));
    QCOMPARE(grid().GetOptions(), EditGrid::Appending | EditGrid::Removing);
    QVERIFY(grid().IsToolBarShown());
    // GridRows joins the hidden ID column and the name as "ID:Name".
    QCOMPARE(GridRows(grid()), QStringList({"9001:Fussball"}));
}

void tst_SAktivitaetenPage::addChosenActivity() {
    answer("Kegeln");
    QVERIFY(grid().DoAppend());
    QCOMPARE(dialogs, 1);
    QCOMPARE(GridRows(grid()), QStringList({"9001:Fussball", "9002:Kegeln"}));
    // Kegeln gets a second list row for 2026, and its 2025 row stays.
    QCOMPARE(listRows(), QStringList({"3|9001|2026", "3|9002|2025", "3|9002|2026"}));
    QVERIFY(prompt->shown.isEmpty());
}

void tst_SAktivitaetenPage::addTypedName() {
    const int before = activityCount();
    // A name that exists in another case: that activity, no new one.
    ExecSql("delete from SAktivitaetListe");
    f->seiteC->LoadSAktiv();
    // A lower-case name finds the stored Fussball, because the name lookup ignores case.
    answer(QString(), "fussball");
    QVERIFY(grid().DoAppend());
    QCOMPARE(GridRows(grid()), QStringList({"9001:Fussball"}));
    QCOMPARE(listRows(), QStringList({"3|9001|2026"}));
    QCOMPARE(activityCount(), before);

    // A new name: a new activity with the largest sparten_nr there is.
    const int largest =
        QueryRows("select max(sparten_nr) from SAktivitaet").value(0).value(0).toInt();
    answer(QString(), "Bouldern");
    QVERIFY(grid().DoAppend());
    const QList<QStringList> created =
        QueryRows("select ID, sparten_nr from SAktivitaet where NAME = 'Bouldern'");
    QCOMPARE(created.size(), 1);
    // The new activity takes the current maximum sparten_nr, not that maximum plus one.
    QCOMPARE(created[0][1].toInt(), largest);
    QCOMPARE(GridRows(grid()), QStringList({"9001:Fussball", created[0][0] + ":Bouldern"}));
    QCOMPARE(listRows(), QStringList({"3|9001|2026", "3|" + created[0][0] + "|2026"}));
    QCOMPARE(activityCount(), before + 1);

    // OK with nothing chosen and nothing typed: nothing.
    answer(QString());
    // DoAppend returns false when the dialog gives neither an activity nor a name.
    QVERIFY(!grid().DoAppend());
    QCOMPARE(grid().GetRowCount(), 2);
    QCOMPARE(activityCount(), before + 1);
    QCOMPARE(listRows().size(), 2);
}

void tst_SAktivitaetenPage::cancelWritesNothing() {
    const int before = activityCount();
    // Cancel after choosing a row, then after typing a name: neither may write.
    answer("Kegeln", QString(), false);
    QVERIFY(!grid().DoAppend());
    answer(QString(), "Bouldern", false);
    QVERIFY(!grid().DoAppend());
    QCOMPARE(dialogs, 2);
    QCOMPARE(GridRows(grid()), QStringList({"9001:Fussball"}));
    QCOMPARE(listRows(), QStringList({"3|9001|2026", "3|9002|2025"}));
    QCOMPARE(activityCount(), before);
    QVERIFY(prompt->shown.isEmpty());
}

void tst_SAktivitaetenPage::alreadyListed() {
    // The upper-case name matches the listed Fussball. The message names the stored spelling and
    // the year, and nothing is written.
    answer(QString(), "FUSSBALL");
    QVERIFY(!grid().DoAppend());
    QCOMPARE(GridRows(grid()), QStringList({"9001:Fussball"}));
    QCOMPARE(listRows(), QStringList({"3|9001|2026", "3|9002|2025"}));
    QCOMPARE(prompt->texts(),
             QStringList({"Die Sportaktivität \"Fussball\" steht für 2026 schon in der Liste "
                          "des Vereins."}));
    QCOMPARE(prompt->shown[0].kind, Prompt::Kind::Information);
}

void tst_SAktivitaetenPage::activitiesPerYearAndClub() {
    // The reload shows the year's activities.
    f->jahr = 2025;
    f->laden();
    QCOMPARE(GridRows(grid()), QStringList({"9002:Kegeln"}));
    answer("Fussball");
    QVERIFY(grid().DoAppend());
    // Fussball gets a 2025 row beside its 2026 row; list rows are per year.
    QCOMPARE(listRows(), QStringList({"3|9001|2026", "3|9002|2025", "3|9001|2025"}));
    f->jahr = 2027;
    f->laden();
    QVERIFY(grid().IsEmpty());
    f->jahr = 2026;
    f->laden();
    QCOMPARE(GridRows(grid()), QStringList({"9001:Fussball"}));
    // Another club: its own list; the same activity for two clubs.
    f->verein = 4;
    f->laden();
    QVERIFY(grid().IsEmpty());
    answer("Fussball");
    QVERIFY(grid().DoAppend());
    QCOMPARE(listRows().last(), QString("4|9001|2026"));
}

void tst_SAktivitaetenPage::remove() {
    // The same activity and year for club 4, so the removal must match the club as well as the
    // activity.
    ExecSql("insert into SAktivitaetListe (Verein_ID, SAktivitaet_ID, ErfassungsJahr) values "
            "(4, 9001, 2026)");
    grid().SetCursor(0);
    QVERIFY(grid().DoRemove());
    QVERIFY(grid().IsEmpty());
    // Only the club's row of the year; the activity stays.
    QCOMPARE(listRows(), QStringList({"3|9002|2025", "4|9001|2026"}));
    QCOMPARE(QueryRows("select NAME from SAktivitaet where ID = 9001").size(), 1);
    QVERIFY(prompt->shown.isEmpty());
}

void tst_SAktivitaetenPage::failedWrites() {
    const int before = activityCount();
    // Aborts every insert into SAktivitaetListe, both for a chosen activity and for a typed new
    // one.
    ExecSql("create trigger kaputt before insert on SAktivitaetListe "
            "begin select raise(abort, 'Liste gesperrt'); end");
    answer("Kegeln");
    QVERIFY(!grid().DoAppend());
    answer(QString(), "Bouldern");
    QVERIFY(!grid().DoAppend());
    // Both failures show the same text, NichtGespeichert followed by the method and the trigger's
    // message in brackets.
    QCOMPARE(prompt->texts(),
             QStringList({NichtGespeichert + "[ZelvorMain::AddSAktiv() Liste gesperrt]",
                          NichtGespeichert + "[ZelvorMain::AddSAktiv() Liste gesperrt]"}));
    QCOMPARE(GridRows(grid()), QStringList({"9001:Fussball"}));
    QCOMPARE(activityCount(), before); // no activity without its list row

    // The insert trigger stays in place; this one blocks deletes as well.
    ExecSql("create trigger kaputt2 before delete on SAktivitaetListe "
            "begin select raise(abort, 'Löschen gesperrt'); end");
    grid().SetCursor(0);
    QVERIFY(!grid().DoRemove());
    QCOMPARE(prompt->texts().last(),
             NichtGespeichert + "[ZelvorMain::RemoveAktiv() Löschen gesperrt]");
    QCOMPARE(GridRows(grid()), QStringList({"9001:Fussball"}));
    // A failed removal leaves both the grid and the stored rows unchanged.
    QCOMPARE(listRows(), QStringList({"3|9001|2026", "3|9002|2025"}));
}

QTEST_MAIN(tst_SAktivitaetenPage)
#include "tst_SAktivitaetenPage.moc"
