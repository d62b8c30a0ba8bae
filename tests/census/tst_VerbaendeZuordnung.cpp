#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "census/VerbaendeZuordnungDlg.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "support/ChooseRow.h"
#include "support/ClubSchema.h"
#include "support/PageHost.h"
#include "support/QueryRows.h"
#include "support/RowTexts.h"
#include "support/SqlFailureText.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/ModalRunner.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <memory>

// The page "Zuordnung zu den Fachverbänden", built alone as the main window builds it, and the
// assignment dialog.
class tst_VerbaendeZuordnung : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gridsAndButtons();
    void assignAndUnassign();
    void removeTakesBothAssociationsOfTheDepartment();
    void chosenDepartmentIsKept_data();
    void chosenDepartmentIsKept();
    void clubWithoutAssociations();
    void failedWritesAreShown();
    void dialogForOneClub();
    void dialogWithoutAssignments();
    void dialogShowsTheWholeLayout();

private:
    static QStringList entries(const DropList& list);
    static QStringList assignments();
    WithVerbaendeZuordnungLayout& page() { return seite->Layout(); }

    std::unique_ptr<PageHost> host;
    RecordingPrompt* prompt = nullptr;
    std::unique_ptr<VerbaendeZuordnungSeite> seite;
};

QStringList tst_VerbaendeZuordnung::entries(const DropList& list) {
    QStringList out;
    for (int i = 0; i < list.GetCount(); ++i)
        out << list.GetKey(i).toString() + ":" + list.GetValue(i);
    return out;
}

QStringList tst_VerbaendeZuordnung::assignments() {
    return QueryLines("select Abteilung_ID, Verband_ID, Verein_ID from AbteilVerbandZuordn "
                      "order by ID");
}

// Club 3 is a member of the associations 5 and 7 and has the departments 11, 12, 13; club 4
// is a member of none and has department 21.
void tst_VerbaendeZuordnung::init() {
    host = std::make_unique<PageHost>();
    prompt = &host->prompt;
    // As the window: the page's tag is the window's, its OK button hidden, its bindings made
    // after the set-up.
    seite = std::make_unique<VerbaendeZuordnungSeite>(
        host->w.get(), [this] { return host->verein; }, QStringLiteral("ZelvorMain"));
    seite->Layout().ok->hide();
    seite->Setup();
    seite->Bind();
    ExecSql("insert into FACHVERBAND (ID, NAME, LANG_NAME, sparten_nr) values "
            "(1, 'Gesamt', 'Gesamtverein', 0), (5, 'LSV', 'Landesschwimmverband', 12), "
            "(7, 'LTV', 'Landesturnverband', 30)");
    ExecSql("insert into VereinFachverbandZuordnung (Verein_ID, Fachverband_ID) values "
            "(3, 5), (3, 7), (3, 1)");
    ExecSql("insert into Abteilung (ID, NAME, Verein_ID) values (11, 'Schwimmen', 3), "
            "(12, 'Turnen', 3), (13, 'Kinderturnen', 3), (21, 'Rudern', 4)");
    host->verein = 3;
}

void tst_VerbaendeZuordnung::cleanup() {
    ModalRunner::setScript({});
    seite.reset();
    prompt = nullptr;
    host.reset();
}

void tst_VerbaendeZuordnung::gridsAndButtons() {
    for (EditGrid* g : {page().FreieAbteilungen, page().VerbandAbteilungen}) {
        QCOMPARE(g->GetColumnCount(), 2);
        QCOMPARE(g->GetColumnId(0), QString("ID"));
        QVERIFY(!g->IsColumnVisible(0));
        QCOMPARE(g->GetColumnId(1), QString("NAME"));
        QCOMPARE(g->GetColumnTitle(1), QString("Abteilung"));
        QCOMPARE(int(g->GetOptions()), 0);
        QVERIFY(!g->IsToolBarShown());
    }
    // The buttons and the association list act through the page's bindings.
    seite->LoadVerbaende();
    page().AddAllAbt->click();
    QCOMPARE(assignments(), QStringList({"11|5|3", "12|5|3", "13|5|3"}));
    page().VerbandListe->SetIndex(1);
    emit page().VerbandListe->action();
    QVERIFY(page().VerbandAbteilungen->IsEmpty());
    QVERIFY(page().FreieAbteilungen->IsEmpty());
    page().VerbandListe->SetIndex(0);
    emit page().VerbandListe->action();
    ChooseRow(*page().VerbandAbteilungen, 0);
    page().DelAbt->click();
    QCOMPARE(assignments(), QStringList({"12|5|3", "13|5|3"}));
    page().DelAllAbt->click();
    QVERIFY(assignments().isEmpty());
    ChooseRow(*page().FreieAbteilungen, 0);
    page().AddAbt->click();
    QCOMPARE(assignments(), QStringList({"11|5|3"}));
}

void tst_VerbaendeZuordnung::assignAndUnassign() {
    seite->LoadVerbaende();
    QCOMPARE(entries(*page().VerbandListe),
             QStringList({"5:LSV(Landesschwimmverband)", "7:LTV(Landesturnverband)"}));
    QCOMPARE(page().VerbandListe->GetKey().toInt(), 5);
    QVERIFY(page().VerbandAbteilungen->IsEmpty());
    QCOMPARE(GridRows(*page().FreieAbteilungen),
             QStringList({"11:Schwimmen", "12:Turnen", "13:Kinderturnen"}));
    QCOMPARE(page().FreieAbteilungen->GetCursor(), -1); // none chosen yet

    // ">" takes the free department under the cursor.
    ChooseRow(*page().FreieAbteilungen, 1);
    seite->AddAbteilung();
    QCOMPARE(assignments(), QStringList({"12|5|3"}));
    QCOMPARE(GridRows(*page().VerbandAbteilungen), QStringList({"12:Turnen"}));
    QCOMPARE(GridRows(*page().FreieAbteilungen), QStringList({"11:Schwimmen", "13:Kinderturnen"}));

    // ">>" under another association: every free department, one row each.
    page().VerbandListe->SetIndex(1);
    seite->ChangeVerband();
    QVERIFY(page().VerbandAbteilungen->IsEmpty());
    seite->AddAllAbteilungen();
    QCOMPARE(assignments(), QStringList({"12|5|3", "11|7|3", "13|7|3"}));
    QCOMPARE(GridRows(*page().VerbandAbteilungen),
             QStringList({"11:Schwimmen", "13:Kinderturnen"}));
    QVERIFY(page().FreieAbteilungen->IsEmpty());
    // With nothing free, ">" and ">>" write nothing.
    seite->AddAbteilung();
    seite->AddAllAbteilungen();
    QCOMPARE(assignments().size(), 3);

    // "<<" frees what the association lists; the other association keeps its department.
    seite->RemoveAllAbteilungen();
    QCOMPARE(assignments(), QStringList({"12|5|3"}));
    QCOMPARE(GridRows(*page().FreieAbteilungen), QStringList({"11:Schwimmen", "13:Kinderturnen"}));
    seite->RemoveAbteilungZuordn(); // nothing listed: nothing happens
    QCOMPARE(assignments(), QStringList({"12|5|3"}));
    QVERIFY(prompt->shown.isEmpty());
}

void tst_VerbaendeZuordnung::removeTakesBothAssociationsOfTheDepartment() {
    ExecSql("insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values "
            "(11, 5, 3), (11, 7, 3), (12, 5, 3)");
    seite->LoadVerbaende();
    QCOMPARE(GridRows(*page().VerbandAbteilungen), QStringList({"11:Schwimmen", "12:Turnen"}));
    ChooseRow(*page().VerbandAbteilungen, 0);
    seite->RemoveAbteilungZuordn();
    QCOMPARE(assignments(), QStringList({"12|5|3"}));
    QCOMPARE(GridRows(*page().FreieAbteilungen), QStringList({"11:Schwimmen", "13:Kinderturnen"}));
    QCOMPARE(GridRows(*page().VerbandAbteilungen), QStringList({"12:Turnen"}));
}

namespace {
// The user chooses a row of a list (a click or an arrow key) or an entry of the association
// list.
void userSelects(EditGrid& grid, const QString& name) {
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (grid.Get(row, 1).toString() == name) {
            ChooseRow(grid, row);
            return;
        }
    QFAIL(qPrintable("not listed: " + name));
}

void userChooses(DropList& list, int index) {
    list.setCurrentIndex(index);
    emit list.activated(index);
}

QString chosen(const EditGrid& grid) {
    return grid.IsCursor() ? grid.Get(grid.GetCursor(), 1).toString() : QString();
}
} // namespace

void tst_VerbaendeZuordnung::chosenDepartmentIsKept_data() {
    QTest::addColumn<bool>("dialog");
    QTest::newRow("page") << false;
    QTest::newRow("dialog") << true;
}

// Choosing an association refills both lists: the department the user chose stays chosen while
// it is listed; otherwise none is, and ">" or "<" with none chosen does nothing.
void tst_VerbaendeZuordnung::chosenDepartmentIsKept() {
    QFETCH(bool, dialog);
    std::unique_ptr<VerbaendeZuordnungDlg> dlg;
    WithVerbaendeZuordnungLayout* p = &page();
    if (dialog) {
        dlg = std::make_unique<VerbaendeZuordnungDlg>(3, host->w.get());
        p = dlg->Layout;
    } else {
        seite->LoadVerbaende();
    }
    EditGrid& frei = *p->FreieAbteilungen;
    EditGrid& zugeordnet = *p->VerbandAbteilungen;
    QCOMPARE(GridRows(frei), QStringList({"11:Schwimmen", "12:Turnen", "13:Kinderturnen"}));
    // Nothing chosen yet.
    QCOMPARE(chosen(frei), QString());
    p->AddAbt->click(); // says that none is chosen
    QVERIFY(assignments().isEmpty());
    QCOMPARE(prompt->texts(), QStringList{"Wählen Sie bitte eine Abteilung aus"});

    // "Kinderturnen", then the association "LTV", then ">".
    userSelects(frei, "Kinderturnen");
    userChooses(*p->VerbandListe, 1);
    QCOMPARE(chosen(frei), QString("Kinderturnen"));
    p->AddAbt->click();
    QCOMPARE(assignments(), QStringList({"13|7|3"}));
    // It has left the list: none is chosen, and ">" again assigns nothing.
    QCOMPARE(chosen(frei), QString());
    p->AddAbt->click(); // says that no department is chosen
    QCOMPARE(assignments(), QStringList({"13|7|3"}));

    // The right list likewise: "Kinderturnen" chosen there stays chosen while "Schwimmen" is
    // added, and "<" takes it.
    userSelects(zugeordnet, "Kinderturnen");
    userSelects(frei, "Schwimmen");
    p->AddAbt->click();
    QCOMPARE(assignments(), QStringList({"13|7|3", "11|7|3"}));
    QCOMPARE(chosen(zugeordnet), QString("Kinderturnen"));
    p->DelAbt->click();
    QCOMPARE(assignments(), QStringList({"11|7|3"}));
    // A choice on the right is gone with another association: "<" then removes nothing.
    userSelects(zugeordnet, "Schwimmen");
    userChooses(*p->VerbandListe, 0);
    userChooses(*p->VerbandListe, 1);
    QCOMPARE(GridRows(zugeordnet), QStringList({"11:Schwimmen"}));
    QCOMPARE(chosen(zugeordnet), QString());
    p->DelAbt->click(); // says so again
    QCOMPARE(assignments(), QStringList({"11|7|3"}));
    QCOMPARE(prompt->texts(), QStringList(3, "Wählen Sie bitte eine Abteilung aus"));
}

void tst_VerbaendeZuordnung::clubWithoutAssociations() {
    seite->LoadVerbaende();
    QCOMPARE(page().FreieAbteilungen->GetRowCount(), 3);
    // The reload of another club shows that club's departments, never the previous club's.
    host->verein = 4;
    seite->LoadVerbaende(); // the page's share of the reload
    QCOMPARE(page().VerbandListe->GetCount(), 0);
    QVERIFY(page().VerbandAbteilungen->IsEmpty());
    QCOMPARE(GridRows(*page().FreieAbteilungen), QStringList({"21:Rudern"}));
    seite->AddAbteilung();
    seite->AddAllAbteilungen();
    seite->RemoveAllAbteilungen();
    QVERIFY(assignments().isEmpty());
    QCOMPARE(GridRows(*page().FreieAbteilungen), QStringList({"21:Rudern"}));
}

void tst_VerbaendeZuordnung::failedWritesAreShown() {
    ExecSql("create trigger kaputt before insert on AbteilVerbandZuordn when new.Abteilung_ID = 12 "
            "begin select raise(abort, 'Abteilung gesperrt'); end");
    seite->LoadVerbaende();
    ChooseRow(*page().FreieAbteilungen, 1);
    seite->AddAbteilung();
    QCOMPARE(prompt->texts(),
             QStringList({NichtGespeichert + "[ZelvorMain::AddAbteilung() Abteilung gesperrt]"}));
    QCOMPARE(prompt->shown[0].kind, Prompt::Kind::Exclamation);

    // ">>" stores all or nothing: department 11 is not assigned without the others; the lists
    // show what is stored.
    seite->AddAllAbteilungen();
    QCOMPARE(prompt->texts().last(),
             NichtGespeichert + "[ZelvorMain::AddAllAbteilungen() Abteilung gesperrt]");
    QCOMPARE(assignments(), QStringList());
    QCOMPARE(page().FreieAbteilungen->GetRowCount(), 3);
    QCOMPARE(GridRows(*page().VerbandAbteilungen), QStringList());

    // "<<" the same: a failure at department 13 leaves 11 assigned as well.
    ExecSql("insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values "
            "(11, 5, 3), (13, 5, 3)");
    seite->ChangeVerband();
    QCOMPARE(page().VerbandAbteilungen->GetRowCount(), 2);
    ExecSql("create trigger kaputt2 before delete on AbteilVerbandZuordn when "
            "old.Abteilung_ID = 13 begin select raise(abort, 'Löschen gesperrt'); end");
    ChooseRow(*page().VerbandAbteilungen,
              page().VerbandAbteilungen->Get(0, "ID").toInt() == 13 ? 0 : 1);
    seite->RemoveAbteilungZuordn();
    seite->RemoveAllAbteilungen();
    QCOMPARE(
        prompt->texts().mid(2),
        QStringList({NichtGespeichert + "[ZelvorMain::RemoveAbteilungZuordn() Löschen gesperrt]",
                     NichtGespeichert + "[ZelvorMain::RemoveAllAbteilungen() Löschen gesperrt]"}));
    QCOMPARE(assignments(), QStringList({"11|5|3", "13|5|3"}));
    QCOMPARE(page().VerbandAbteilungen->GetRowCount(), 2);
}

void tst_VerbaendeZuordnung::dialogForOneClub() {
    // Club 3 assigned only to 5 while a member of 5 and 7; the page shows club 4.
    ExecSql("insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values "
            "(11, 5, 3)");
    host->verein = 4;
    seite->LoadVerbaende();
    int runs = 0;
    ModalRunner::setScript([&](QDialog& d) {
        ++runs;
        auto* dlg = qobject_cast<VerbaendeZuordnungDlg*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        [&] {
            QCOMPARE(dlg->windowTitle(),
                     QString("Abteilungen Zuordnung zu den Landesfachverbänden"));
            QCOMPARE(dlg->VereinID, 3);
            QVERIFY(!dlg->ok->isHidden());
            QCOMPARE(entries(*dlg->VerbandListe), QStringList({"5:LSV(Landesschwimmverband)"}));
            QCOMPARE(GridRows(*dlg->VerbandAbteilungen), QStringList({"11:Schwimmen"}));
            QCOMPARE(GridRows(*dlg->FreieAbteilungen),
                     QStringList({"12:Turnen", "13:Kinderturnen"}));
            ChooseRow(*dlg->FreieAbteilungen, 0);
            dlg->AddAbt->click(); // under the dialog's club, not the selected one
            QCOMPARE(assignments(), QStringList({"11|5|3", "12|5|3"}));
            dlg->AddAllAbt->click();
            QCOMPARE(assignments(), QStringList({"11|5|3", "12|5|3", "13|5|3"}));
            ChooseRow(*dlg->VerbandAbteilungen, 1);
            dlg->DelAbt->click();
            QCOMPARE(assignments(), QStringList({"11|5|3", "13|5|3"}));
            ExecSql("create trigger kaputt before delete on AbteilVerbandZuordn "
                    "begin select raise(abort, 'gesperrt'); end");
            ChooseRow(*dlg->VerbandAbteilungen, 0);
            dlg->DelAbt->click();
            dlg->DelAllAbt->click();
            ExecSql("drop trigger kaputt");
            ExecSql("create trigger kaputt before insert on AbteilVerbandZuordn "
                    "begin select raise(abort, 'gesperrt'); end");
            ChooseRow(*dlg->FreieAbteilungen, 0);
            dlg->AddAbt->click();
            dlg->AddAllAbt->click();
            ExecSql("drop trigger kaputt");
            QCOMPARE(
                prompt->texts(),
                QStringList(
                    {NichtGespeichert + "[VerbaendeZuordnungDlg::DelAbteilung() gesperrt]",
                     NichtGespeichert + "[VerbaendeZuordnungDlg::DelAllAbteilungen() gesperrt]",
                     NichtGespeichert + "[VerbaendeZuordnungDlg::AddAbteilung() gesperrt]",
                     NichtGespeichert + "[VerbaendeZuordnungDlg::AddAllAbteilungen() gesperrt]"}));
            dlg->DelAllAbt->click();
            QVERIFY(assignments().isEmpty());
            // The association list stays as it was built.
            QCOMPARE(dlg->VerbandListe->GetCount(), 1);
        }();
        dlg->ok->click();
        return dlg->result();
    });
    host->verein = 3;
    seite->RunVerbaendeZuordnungDlg(3);
    QCOMPARE(runs, 1);
    // Afterwards the page shows the selected club's lists again.
    QCOMPARE(page().VerbandListe->GetCount(), 2);
    QCOMPARE(page().FreieAbteilungen->GetRowCount(), 3);
}

void tst_VerbaendeZuordnung::dialogWithoutAssignments() {
    // No assignment yet: the club's associations; after the first one the list stays; opened
    // again, only the association in use.
    {
        VerbaendeZuordnungDlg dlg(3);
        QCOMPARE(entries(*dlg.VerbandListe),
                 QStringList({"5:LSV(Landesschwimmverband)", "7:LTV(Landesturnverband)"}));
        dlg.VerbandListe->SetIndex(1);
        emit dlg.VerbandListe->action();
        ChooseRow(*dlg.FreieAbteilungen, 0);
        dlg.AddAbteilung();
        QCOMPARE(assignments(), QStringList({"11|7|3"}));
        QCOMPARE(dlg.VerbandListe->GetCount(), 2);
    }
    VerbaendeZuordnungDlg again(3);
    QCOMPARE(entries(*again.VerbandListe), QStringList({"7:LTV(Landesturnverband)"}));
    // No assignment and no association: nothing to choose, nothing written.
    VerbaendeZuordnungDlg none(4);
    QCOMPARE(none.VerbandListe->GetCount(), 0);
    QCOMPARE(GridRows(*none.FreieAbteilungen), QStringList({"21:Rudern"}));
    none.AddAllAbteilungen();
    QCOMPARE(assignments(), QStringList({"11|7|3"}));
}

// The dialog shows the layout of the page, its OK button included, and is as large as the
// layout (not resizable); the page's layout on the window is the window's own.
void tst_VerbaendeZuordnung::dialogShowsTheWholeLayout() {
    VerbaendeZuordnungDlg dlg(3, host->w.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(dlg.Layout->isVisible());
    QVERIFY(dlg.ok->isVisible());
    QCOMPARE(dlg.size(), dlg.Layout->size());
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    QVERIFY(dlg.Layout != &page());
    QCOMPARE(dlg.Layout->parentWidget(), &dlg);
}

QTEST_MAIN(tst_VerbaendeZuordnung)
#include "tst_VerbaendeZuordnung.moc"
