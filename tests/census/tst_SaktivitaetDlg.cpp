#include "census/SaktivitaetDlg.h"
#include "support/ClubSchema.h"
#include "support/RowTexts.h"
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

    // Cancel and OK end the dialog with their codes.
    dlg.cancel->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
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

QTEST_MAIN(tst_SaktivitaetDlg)
#include "tst_SaktivitaetDlg.moc"
