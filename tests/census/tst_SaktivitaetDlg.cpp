#include "census/SaktivitaetDlg.h"
#include "support/ClubSchema.h"
#include "support/RowTexts.h"
#include "support/TestSeams.h"
#include "ui/Button.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/Label.h"

#include <QTest>
#include <memory>

// The sports-activity dialog: the offered activities, the filter, the choice between an
// existing activity and a new name.
class tst_SaktivitaetDlg : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutAndOfferedActivities();
    void filter();
    void chooseOrType();
    void okNeedsAChoice_data();
    void okNeedsAChoice();
    void keyboardChoosesAndAdds();

private:
    static int rowOf(const EditGrid& grid, const QString& name);

    std::unique_ptr<ScratchClubDatabase> db;
};

int tst_SaktivitaetDlg::rowOf(const EditGrid& grid, const QString& name) {
    for (int r = 0; r < grid.GetRowCount(); ++r)
        if (grid.Get(r, 1).toString() == name)
            return r;
    return -1;
}

void tst_SaktivitaetDlg::init() {
    db = std::make_unique<ScratchClubDatabase>();
    ExecSql("insert into SAktivitaet (ID, NAME, sparten_nr) values (1, 'Fussball', 12), "
            "(2, 'Angeln', 40), (3, 'Badminton', 7), (4, 'Fuss-Golf', null)");
    ExecSql("insert into SAktivitaetListe (Verein_ID, SAktivitaet_ID, ErfassungsJahr) values "
            "(3, 1, 2026), (3, 2, 2025), (4, 3, 2026)");
}

void tst_SaktivitaetDlg::cleanup() {
    db.reset();
}

void tst_SaktivitaetDlg::layoutAndOfferedActivities() {
    SaktivitaetDlg dlg(3, 2026);
    QCOMPARE(dlg.windowTitle(), QString("Sportaktivität hinzufügen"));
    QCOMPARE(dlg.size(), QSize(368, 428));
    QVERIFY(dlg.ok->isDefault());
    QCOMPARE(dlg.ok->text(), QString("Ok"));
    QCOMPARE(dlg.cancel->text(), QString("Abbrechen"));
    QCOMPARE(dlg.SAktivGrid->GetColumnTitle(1), QString("Name"));
    QVERIFY(!dlg.SAktivGrid->IsColumnVisible(0));
    // Not what the club lists for the year; what it listed in another year is offered again.
    QCOMPARE(GridRows(*dlg.SAktivGrid), QStringList({"2:Angeln", "3:Badminton", "4:Fuss-Golf"}));
    QCOMPARE(dlg.CurrAktivID, 0);
    QVERIFY(dlg.GetData().isNull());
    QVERIFY(dlg.CurrAktiv->text().isEmpty());

    // Cancel and OK (with an activity chosen) end the dialog with their codes.
    dlg.cancel->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    dlg.SAktivGrid->SetCursor(0);
    dlg.ok->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void tst_SaktivitaetDlg::filter() {
    SaktivitaetDlg dlg(3, 2025);
    dlg.SAktivGrid->SetCursor(rowOf(*dlg.SAktivGrid, "Badminton"));
    QCOMPARE(dlg.CurrAktivID, 3);
    QTest::keyClicks(dlg.NewAktiv, "Kegeln");
    QTest::keyClicks(dlg.FilterEdit, "fu");
    QCOMPARE(GridRows(*dlg.SAktivGrid), QStringList({"4:Fuss-Golf", "1:Fussball"}));
    // After a filter change nothing is chosen; the typed name stays the dialog's value.
    QCOMPARE(dlg.CurrAktivID, 0);
    QVERIFY(dlg.CurrAktiv->text().isEmpty());
    QCOMPARE(dlg.GetData().toString(), QString("Kegeln"));

    dlg.FilterEdit->clear();
    emit dlg.FilterEdit->action();
    QCOMPARE(dlg.SAktivGrid->GetRowCount(), 3);
    QTest::keyClicks(dlg.FilterEdit, "%ton");
    QCOMPARE(GridRows(*dlg.SAktivGrid), QStringList({"3:Badminton"}));
}

void tst_SaktivitaetDlg::chooseOrType() {
    SaktivitaetDlg dlg(3, 2026);
    // Typing a name chooses no activity.
    QTest::keyClicks(dlg.NewAktiv, "Kegeln");
    QCOMPARE(dlg.GetData().toString(), QString("Kegeln"));
    QCOMPARE(dlg.CurrAktivID, 0);

    // Clicking a row chooses it and empties the field; the typed name stays the value.
    dlg.SAktivGrid->SetCursor(rowOf(*dlg.SAktivGrid, "Badminton"));
    QCOMPARE(dlg.CurrAktivID, 3);
    QCOMPARE(dlg.CurrAktiv->text(), QString("Badminton"));
    QVERIFY(dlg.NewAktiv->text().isEmpty());
    QCOMPARE(dlg.GetData().toString(), QString("Kegeln"));

    // Typing again drops the choice; deleting the name returns to the cursor row.
    QTest::keyClicks(dlg.NewAktiv, "Bo");
    QCOMPARE(dlg.CurrAktivID, 0);
    QVERIFY(dlg.CurrAktiv->text().isEmpty());
    QTest::keyClick(dlg.NewAktiv, Qt::Key_Backspace);
    QTest::keyClick(dlg.NewAktiv, Qt::Key_Backspace);
    QCOMPARE(dlg.GetData().toString(), QString());
    QCOMPARE(dlg.CurrAktivID, 3);
    QCOMPARE(dlg.CurrAktiv->text(), QString("Badminton"));

    dlg.SetData(QString("Segeln"));
    QCOMPARE(dlg.GetData().toString(), QString("Segeln"));
}

void tst_SaktivitaetDlg::okNeedsAChoice_data() {
    QTest::addColumn<QString>("choose"); // a row to choose first, if any
    QTest::addColumn<QString>("type");   // typed into "Neue Sportaktivität"
    QTest::addColumn<QString>("filter"); // typed into "Filter:" last
    QTest::addColumn<bool>("accepted");

    QTest::newRow("nothing chosen, nothing typed") << ""
                                                   << ""
                                                   << "" << false;
    QTest::newRow("only blanks typed") << ""
                                       << "   "
                                       << "" << false;
    QTest::newRow("the filter dropped the choice") << "Angeln"
                                                   << ""
                                                   << "B" << false;
    QTest::newRow("a listed activity chosen") << "Angeln"
                                              << ""
                                              << "" << true;
    QTest::newRow("a new name typed") << ""
                                      << "Kegeln"
                                      << "" << true;
    QTest::newRow("a new name, then a filter") << ""
                                               << "Kegeln"
                                               << "B" << true;
}

// OK (and Enter, the default button) with neither an activity chosen nor a name typed would
// add nothing: the dialog says so and stays open.
void tst_SaktivitaetDlg::okNeedsAChoice() {
    QFETCH(QString, choose);
    QFETCH(QString, type);
    QFETCH(QString, filter);
    QFETCH(bool, accepted);
    RecordingPrompt prompt;
    SaktivitaetDlg dlg(3, 2026);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (!choose.isEmpty())
        dlg.SAktivGrid->SetCursor(rowOf(*dlg.SAktivGrid, choose));
    if (!type.isEmpty())
        QTest::keyClicks(dlg.NewAktiv, type);
    if (!filter.isEmpty())
        QTest::keyClicks(dlg.FilterEdit, filter);
    dlg.ok->click();
    QCOMPARE(dlg.isVisible(), !accepted);
    if (accepted) {
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(prompt.texts().isEmpty());
    } else {
        QCOMPARE(prompt.texts(), QStringList({"Bitte wählen Sie eine Sportaktivität aus der "
                                              "Liste oder geben Sie den Namen einer neuen ein."}));
    }
}

// From the keyboard: Tab reaches the filter, then the list; Down chooses the first activity
// and Enter adds it; Enter with nothing chosen keeps the dialog open.
void tst_SaktivitaetDlg::keyboardChoosesAndAdds() {
    RecordingPrompt prompt;
    SaktivitaetDlg dlg(3, 2026);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
    QCOMPARE(dlg.focusWidget(), dlg.FilterEdit);
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
    QVERIFY(dlg.SAktivGrid->isAncestorOf(dlg.focusWidget()));

    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(prompt.texts().size(), 1);
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.SAktivGrid->isAncestorOf(dlg.focusWidget()));

    QTest::keyClick(dlg.focusWidget(), Qt::Key_Down);
    QCOMPARE(dlg.CurrAktivID, 2);
    QCOMPARE(dlg.CurrAktiv->text(), QString("Angeln"));
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Down);
    QCOMPARE(dlg.CurrAktiv->text(), QString("Badminton"));
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.CurrAktivID, 3);
    QCOMPARE(prompt.texts().size(), 1);
}

QTEST_MAIN(tst_SaktivitaetDlg)
#include "tst_SaktivitaetDlg.moc"
