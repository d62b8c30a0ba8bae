/*
 * Drives the member page inside the main window that MemberPagesFixture builds, with a fresh
 * database for every test function and data row. init seeds three departments, five persons spread
 * over clubs 3 and 4 and their department links, then loads departments and members the way the
 * window does. Each test acts on the grid through EditGrid calls or simulated keys. It then checks
 * the grid's rows, the stored tables read through QueryRows and f->one, and the message boxes
 * recorded in f->prompt. Refusals come from SQLite triggers that raise an abort, so each failing
 * write can be checked for leaving the tables exactly as captured before.
 */
#include "MemberPagesFixture.h"

#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "census/MitgliederSeite.h"
#include "census/MitgliederZuordnungSeite.h"
#include "census/PersAbteilungenDlg.h"
#include "support/ChooseRow.h"
#include "support/SqlFailureText.h"
#include "support/UnreadFault.h"
#include "support/WindowAccess.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/GetBtn.h"
#include "ui/Label.h"
#include "ui/StaticText.h"
#include "ui/TabCtrl.h"

// The member list page: load and filters, members added, changed and removed in the grid with
// their department links, the person-department dialog from the grid.
class tst_Mitglieder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gridSetUp();
    void loadAndFilters();
    void addedMemberGetsItsLinks();
    void tabMovesThroughTheEditedRow();
    void changedMemberGetsNewLinks();
    void refusedRowsRestoreAndWriteNothing();
    void memberAndDepartmentsWholeOrNothing_data();
    void memberAndDepartmentsWholeOrNothing();
    void removedMembersLinksAreNotInherited();
    void departmentDialogFromTheGrid();
    void departmentTextUsesTheSelectedClub();
    void unreadDepartmentsKeepTheText_data();
    void unreadDepartmentsKeepTheText();
    void germanLettersInOrderAndFilter();
    void rowWithoutFamilyNameStaysInEditing_data();
    void rowWithoutFamilyNameStaysInEditing();

private:
    // Built in init and dropped in cleanup, so no rows, triggers or recorded boxes carry over from
    // one test function or data row to the next.
    std::unique_ptr<MemberPagesFixture> f;
    // Looked up through the window on every call instead of being kept, so it always refers to the
    // current fixture's grid.
    EditGrid* grid() const { return WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe; }
    WithMitgliedImportDatenLayout* page() const {
        return &WindowAccess(*f->w).MitgliederPage().Layout();
    }
    // Reads column pos of each grid row as text, in display order; after init, gridColumn(2) gives
    // the surnames Mahler, Maier, Schulz.
    QStringList gridColumn(int pos) const {
        QStringList out;
        for (int i = 0; i < grid()->GetRowCount(); ++i)
            out << grid()->Get(i, pos).toString();
        return out;
    }
};

void tst_Mitglieder::init() {
    f = std::make_unique<MemberPagesFixture>();
    // Departments 1 and 2 belong to club 3 and department 3 to club 4, so club 3's department
    // filter lists only Tennis and Judo.
    f->exec("insert into Abteilung (ID, NAME, Verein_ID) values (1, 'Tennis', 3), "
            "(2, 'Judo', 3), (3, 'Rudern', 4)");
    // The loaded grid shows only persons 1 to 3: person 4 differs by MitgliedArt 0 and person 5
    // belongs to club 4. Each Abteilungen text agrees with the link rows inserted next.
    f->exec("insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName, GeburtsDatum, "
            "Geschlecht, Abteilungen) values "
            "(1, 3, 1, 'Schulz', 'Emil', '1970-02-03', 'Mann', 'Tennis;'), "
            "(2, 3, 1, 'Maier', 'Anna', '1985-06-07', 'Frau', 'Tennis; Judo;'), "
            "(3, 3, 1, 'Mahler', 'Otto', NULL, NULL, NULL), "
            "(4, 3, 0, 'Vorstand', 'Vera', NULL, NULL, NULL), "
            "(5, 4, 1, 'Fremd', 'Fritz', NULL, NULL, 'Rudern;')");
    f->exec("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (1, 1), (2, 1), "
            "(2, 2), (5, 3)");
    // LoadAbteilungen fills the department filter AbtList ("Alle", Judo, Tennis for club 3), which
    // the member load and its filters then read.
    WindowAccess(*f->w).LoadAbteilungen();
    WindowAccess(*f->w).LoadMitglieder();
}

void tst_Mitglieder::cleanup() {
    f.reset();
}

void tst_Mitglieder::gridSetUp() {
    EditGrid& g = *grid();
    QCOMPARE(g.GetColumnCount(), 7);
    const QStringList ids{"ID",           "Nr",         "NachName",   "VorName",
                          "GeburtsDatum", "Geschlecht", "Abteilungen"};
    const QStringList titles{"",           "Nr.",        "Nachname", "Vorname", "Geburtsdatum",
                             "Geschlecht", "Abteilungen"};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(g.GetColumnId(i), ids[i]);
        // Column 0 holds the hidden database ID and has no title worth checking.
        if (i > 0)
            QCOMPARE(g.GetColumnTitle(i), titles[i]);
    }
    QVERIFY(!g.IsColumnVisible(0));
    QCOMPARE(g.GetColumnWidth(1), 35);
    QCOMPARE(g.GetColumnWidth(6), 250);
    // The department cell is edited through the page's "ändern..." button, which opens the
    // person-department dialog, not through a text editor.
    QCOMPARE(g.GetEditor(6), static_cast<QWidget*>(page()->EditAbteilungenButton));
    QVERIFY(g.GetOptions() == EditGrid::AllOptions);
    QVERIFY(g.IsToolBarShown());
    QCOMPARE(page()->EditAbteilungenButton->text(), QString("ändern..."));
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().MitglGeschlechtEdit().GetCount(), 2);
    // Birth dates run from 1890-01-01 to the last day of the year before
    // GetAktuellesErfassungsJahr(); if that returns 2026, the latest date is 2025-12-31.
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().MitglGeburtsDatumEdit().min(), QDate(1890, 1, 1));
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().MitglGeburtsDatumEdit().max(),
             QDate(WindowAccess(*f->w).GetAktuellesErfassungsJahr() - 1, 12, 31));
}

void tst_Mitglieder::loadAndFilters() {
    // Rows come sorted by surname, and Nr counts the loaded rows 1, 2, 3 in that order instead of
    // coming from the table.
    QCOMPARE(gridColumn(2), QStringList({"Mahler", "Maier", "Schulz"}));
    QCOMPARE(gridColumn(1), QStringList({"1", "2", "3"}));
    QCOMPARE(grid()->Get(1, 4).toDate(), QDate(1985, 6, 7));
    QCOMPARE(grid()->GetCursor(), 0);
    // the department filter (its action is a full load)
    QCOMPARE(page()->AbtList->GetCount(), 3);
    QCOMPARE(page()->AbtList->GetValue(0), QString("Alle"));
    // FindKey(1) selects Tennis by its department ID; only persons 1 and 2 have a Tennis link, so
    // Mahler drops out.
    page()->AbtList->SetIndex(page()->AbtList->FindKey(1));
    emit page()->AbtList->action();
    QCOMPARE(gridColumn(2), QStringList({"Maier", "Schulz"}));
    // typing into the name filter keeps the department
    page()->NameEdit->setValue("ma");
    emit page()->NameEdit->action();
    QCOMPARE(gridColumn(2), QStringList({"Maier"}));
    // With "Alle" again the surname filter alone keeps both "Ma" names; FilterMitglieder reapplies
    // the fields without the edit's action signal.
    page()->AbtList->SetIndex(0);
    WindowAccess(*f->w).MitgliederPage().FilterMitglieder();
    QCOMPARE(gridColumn(2), QStringList({"Mahler", "Maier"}));
    // The first-name filter narrows on top of the surname filter: "O" keeps Otto Mahler, and the
    // surname field keeps "ma" as typed.
    page()->VorNameEdit->setValue("O");
    emit page()->VorNameEdit->action();
    QCOMPARE(gridColumn(2), QStringList({"Mahler"}));
    QCOMPARE(page()->NameEdit->text(), QString("ma"));
    // a full load empties both filter fields
    WindowAccess(*f->w).LoadMitglieder();
    QCOMPARE(gridColumn(2).size(), 3);
    QVERIFY(page()->NameEdit->text().isEmpty());
    QVERIFY(page()->VorNameEdit->text().isEmpty());
    // the other club
    WindowAccess(*f->w).VereinAuswahl().SetIndex(1);
    WindowAccess(*f->w).LoadMitglieder();
    QCOMPARE(gridColumn(2), QStringList({"Fremd"}));
}

void tst_Mitglieder::addedMemberGetsItsLinks() {
    EditGrid& g = *grid();
    QVERIFY(g.DoAppend());
    // The apostrophe checks that the surname is stored as typed; the lookup below doubles it as
    // 'O''Neil'.
    g.SetEditorValue("NachName", "O'Neil");
    g.SetEditorValue("VorName", "Kim");
    g.SetEditorValue("GeburtsDatum", QDate(1990, 1, 2));
    g.SetEditorValue("Geschlecht", "Frau");
    // Judo exists for club 3 and Schach does not, so storing must link the existing department and
    // create the missing one.
    g.SetEditorValue("Abteilungen", "Judo; Schach;");
    QVERIFY(g.DoAccept());
    QVERIFY(f->prompt.shown.isEmpty());
    const QString id = f->one("select ID from PERSON where NachName = 'O''Neil'");
    // The new person gets the selected club 3 and MitgliedArt 1, and the Abteilungen text is
    // stored exactly as typed next to the link rows.
    QCOMPARE(QueryRows("select Verein_ID, MitgliedArt, VorName, GeburtsDatum, Geschlecht, "
                       "Abteilungen from PERSON where ID = " +
                       id),
             QList<QStringList>({{"3", "1", "Kim", "1990-01-02", "Frau", "Judo; Schach;"}}));
    // Links follow the text's order; the existing Judo keeps its NULL sparten_nr, while the newly
    // created Schach gets sparten_nr 1.
    QCOMPARE(QueryRows("select a.NAME, a.sparten_nr from AbteilPersonZuordn z join Abteilung a "
                       "on a.ID = z.Abteilung_ID where z.Person_ID = " +
                       id + " order by z.ID"),
             QList<QStringList>({{"Judo", "<null>"}, {"Schach", "1"}}));
    // the row keeps what was typed and gets its id; the number stays empty
    const int row = g.GetRowCount() - 1;
    QCOMPARE(g.Get(row, 0).toString(), id);
    QVERIFY(g.Get(row, 1).isNull());
    QCOMPARE(g.Get(row, 2).toString(), QString("O'Neil"));
    // the new department shows in the filter only at the next load of the departments
    QCOMPARE(page()->AbtList->GetCount(), 3);
}

// "Neu", a surname, Tab, a first name, Tab, a birth date: every text lands in its own editor,
// Tab and Shift+Tab never leave the grid, and Enter stores the member as typed.
void tst_Mitglieder::tabMovesThroughTheEditedRow() {
    // The keyboard steps need a shown, active window, because QApplication::focusWidget only
    // follows simulated keys in the active window.
    ZelvorMain& w = *f->w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TabCtrl* tabs = &WindowAccess(w).Tabs();
    // Brings the tab that holds the member page to the front, because editors on a hidden tab
    // cannot take the focus.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(page()))
            tabs->setCurrentIndex(i);
    EditGrid& g = *grid();
    QTRY_VERIFY(g.isVisible());
    QWidget* surname = g.GetEditor(g.FindColumn("NachName"));
    QWidget* firstName = g.GetEditor(g.FindColumn("VorName"));
    QWidget* born = g.GetEditor(g.FindColumn("GeburtsDatum"));
    // Accepts focus on the editor itself or on any widget inside it, so editors built from several
    // widgets still count as focused.
    const auto focusIn = [](QWidget* editor) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == editor || editor->isAncestorOf(focus));
    };
    // Appending a row puts the focus straight into the surname editor, ready for typing.
    QVERIFY(g.DoAppend());
    QVERIFY(focusIn(surname));
    QTest::keyClicks(QApplication::focusWidget(), "Neumann");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(focusIn(firstName));
    QTest::keyClicks(QApplication::focusWidget(), "Nora");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(focusIn(born));
    QTest::keyClicks(QApplication::focusWidget(), "05.06.2001");
    // Both forms of stepping back are sent, Shift+Tab and the Backtab key, taking the focus from
    // the birth date to the first name and then to the surname.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(focusIn(surname));
    // round the row and back: the focus stays in the grid, every text in its editor
    for (int i = 0; i < 8; ++i) {
        // Eight Tabs are more than the grid's six visible columns, so the focus must wrap within
        // the row instead of leaving the grid or ending the edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(g.isAncestorOf(QApplication::focusWidget()));
        QVERIFY(g.IsEditing());
    }
    // Each text went to its own column, and "05.06.2001" is read day first as 5 June 2001.
    QCOMPARE(g.Get(g.GetEditRow(), "NachName"), QVariant("Neumann"));
    QCOMPARE(g.Get(g.GetEditRow(), "VorName"), QVariant("Nora"));
    QCOMPARE(g.Get(g.GetEditRow(), "GeburtsDatum"), QVariant(QDate(2001, 6, 5)));
    // Return in whichever editor has the focus accepts the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!g.IsEditing());
    QVERIFY(f->prompt.shown.isEmpty());
    QCOMPARE(QueryRows("select NachName, VorName, GeburtsDatum from PERSON where NachName = "
                       "'Neumann'"),
             QList<QStringList>({{"Neumann", "Nora", "2001-06-05"}}));
}

void tst_Mitglieder::changedMemberGetsNewLinks() {
    EditGrid& g = *grid();
    g.SetCursor(1); // Maier: Tennis; Judo;
    QVERIFY(g.DoEdit());
    g.SetEditorValue("VorName", "Anne");
    // Lower-case "judo;" still finds Judo (ID 2), so the Tennis link goes and no department is
    // created, while the text keeps its lower case.
    g.SetEditorValue("Abteilungen", "judo;");
    QVERIFY(g.DoAccept());
    QCOMPARE(QueryRows("select VorName, Abteilungen from PERSON where ID = 2"),
             QList<QStringList>({{"Anne", "judo;"}}));
    QCOMPARE(QueryRows("select Abteilung_ID from AbteilPersonZuordn where Person_ID = 2"),
             QList<QStringList>({{"2"}}));
    // blanking the text removes every link
    g.SetCursor(1);
    QVERIFY(g.DoEdit());
    g.SetEditorValue("Abteilungen", "");
    QVERIFY(g.DoAccept());
    QCOMPARE(f->one("select count(*) from AbteilPersonZuordn where Person_ID = 2"), QString("0"));
    // An emptied department text is stored as NULL, not as an empty string.
    QCOMPARE(f->one("select Abteilungen from PERSON where ID = 2"), QString("<null>"));
    // Removing links never deletes a department, so all three remain.
    QCOMPARE(f->one("select count(*) from Abteilung"), QString("3"));
}

void tst_Mitglieder::refusedRowsRestoreAndWriteNothing() {
    EditGrid& g = *grid();
    // Both tables are captured before the triggers so that every column can be compared at the
    // end.
    const QList<QStringList> persons = QueryRows("select * from PERSON order by ID");
    const QList<QStringList> links = QueryRows("select * from AbteilPersonZuordn order by ID");
    // Each trigger aborts one kind of PERSON write with its own message, so the recorded boxes
    // show which write was refused.
    f->exec("create trigger NoUpdate before update on PERSON begin select raise(abort, "
            "'gesperrt'); end");
    f->exec("create trigger NoInsert before insert on PERSON begin select raise(abort, "
            "'voll'); end");
    f->exec("create trigger NoDelete before delete on PERSON begin select raise(abort, "
            "'geschützt'); end");

    g.SetCursor(2); // Schulz: Tennis;
    QVERIFY(g.DoEdit());
    g.SetEditorValue("NachName", "Schulze");
    g.SetEditorValue("Abteilungen", "Judo;");
    g.DoAccept();
    // Not stored: the row stays in editing with what was typed; Esc shows the stored values.
    QVERIFY(g.IsEditing());
    QCOMPARE(g.Get(2, 2).toString(), QString("Schulze"));
    // Cancel brings back the stored values for both the surname and the department text.
    QVERIFY(g.DoCancel());
    QCOMPARE(g.Get(2, 2).toString(), QString("Schulz"));
    QCOMPARE(g.Get(2, 6).toString(), QString("Tennis;"));

    // A refused insert keeps the new row (index 3) in editing; cancelling drops it, leaving the
    // three loaded members.
    QVERIFY(g.DoAppend());
    g.SetEditorValue("NachName", "Neu");
    g.SetEditorValue("Abteilungen", "Schach;");
    g.DoAccept();
    QVERIFY(g.IsNewRow());
    QCOMPARE(g.Get(3, 2).toString(), QString("Neu"));
    QVERIFY(g.DoCancel());
    QCOMPARE(g.GetRowCount(), 3);

    // A refused remove leaves the row in the grid.
    g.SetCursor(0);
    g.DoRemove();
    QCOMPARE(g.GetRowCount(), 3);

    // One box per refused write, each made of NichtGespeichert and, in brackets, the method name
    // and the trigger message.
    QCOMPARE(f->prompt.texts(),
             QStringList({NichtGespeichert + "[ZelvorMain::UpdateMitglied() gesperrt]",
                          NichtGespeichert + "[ZelvorMain::InsertMitglied() voll]",
                          NichtGespeichert + "[ZelvorMain::RemoveMitglied() geschützt]"}));
    // No column of any person or link changed, and the "Schach;" text created no department.
    QCOMPARE(QueryRows("select * from PERSON order by ID"), persons);
    QCOMPARE(QueryRows("select * from AbteilPersonZuordn order by ID"), links);
    QCOMPARE(f->one("select count(*) from Abteilung"), QString("3"));
}

void tst_Mitglieder::memberAndDepartmentsWholeOrNothing_data() {
    // true appends a new row, false edits Schulz in row 2.
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QString>("trigger"); // fails a write of the department text
    // The link trigger fails on the first link, Judo; the department trigger fails on creating
    // Schach, which club 3 lacks.
    const QString link = "create trigger kaputt before insert on AbteilPersonZuordn begin select "
                         "raise(abort, 'kaputt'); end";
    const QString dept = "create trigger kaputt before insert on Abteilung begin select "
                         "raise(abort, 'kaputt'); end";
    QTest::newRow("new member, link") << true << link;
    QTest::newRow("new member, new department") << true << dept;
    QTest::newRow("changed member, link") << false << link;
    QTest::newRow("changed member, new department") << false << dept;
}

// A member row is stored with its department text or not at all: the one box, the member,
// its links and the departments as before, and the row stays in editing with what was typed.
void tst_Mitglieder::memberAndDepartmentsWholeOrNothing() {
    QFETCH(bool, insert);
    QFETCH(QString, trigger);
    EditGrid& g = *grid();
    const QList<QStringList> persons = QueryRows("select * from PERSON order by ID");
    const QList<QStringList> links = QueryRows("select * from AbteilPersonZuordn order by ID");
    const QList<QStringList> depts = QueryRows("select * from Abteilung order by ID");
    // The trigger hits the department part of the save. Even so, the box names InsertMitglied or
    // UpdateMitglied, and the PERSON table must also stay as captured.
    f->exec(trigger);
    if (insert) {
        QVERIFY(g.DoAppend());
    } else {
        g.SetCursor(2);
        QVERIFY(g.DoEdit());
    }
    g.SetEditorValue("NachName", "Schulze");
    g.SetEditorValue("Abteilungen", "Judo; Schach;");
    QVERIFY(!g.DoAccept());
    QCOMPARE(
        f->prompt.texts(),
        QStringList{NichtGespeichert + QString("[ZelvorMain::%1() kaputt]")
                                           .arg(insert ? "InsertMitglied" : "UpdateMitglied")});
    QCOMPARE(QueryRows("select * from PERSON order by ID"), persons);
    QCOMPARE(QueryRows("select * from AbteilPersonZuordn order by ID"), links);
    QCOMPARE(QueryRows("select * from Abteilung order by ID"), depts);
    QVERIFY(g.IsEditing());
    QCOMPARE(g.Get(g.GetEditRow(), 2).toString(), QString("Schulze"));

    // Stored once the write works.
    f->exec("drop trigger kaputt");
    // Clears the recorded boxes so the retry can be checked for showing none.
    f->prompt.shown.clear();
    // Accepting again from the same editing state stores the surname and both links, to Judo and
    // to the now created Schach.
    QVERIFY(g.DoAccept());
    QCOMPARE(f->prompt.texts(), QStringList());
    QCOMPARE(f->one("select count(*) from AbteilPersonZuordn z join PERSON p on p.ID = "
                    "z.Person_ID where p.NachName = 'Schulze'"),
             QString("2"));
}

void tst_Mitglieder::removedMembersLinksAreNotInherited() {
    EditGrid& g = *grid();
    QVERIFY(g.DoAppend());
    g.SetEditorValue("NachName", "Alt");
    // Links the new member to both of club 3's departments.
    g.SetEditorValue("Abteilungen", "Judo; Tennis;");
    QVERIFY(g.DoAccept());
    const QString id = f->one("select ID from PERSON where NachName = 'Alt'");
    QCOMPARE(f->one("select count(*) from AbteilPersonZuordn where Person_ID = " + id),
             QString("2"));
    g.SetCursor(g.GetRowCount() - 1);
    // Removing the member deletes its link rows with it.
    QVERIFY(g.DoRemove());
    QCOMPARE(f->one("select count(*) from PERSON where ID = " + id), QString("0"));
    QCOMPARE(f->one("select count(*) from AbteilPersonZuordn where Person_ID = " + id),
             QString("0"));

    // the next member takes the freed id and starts without departments
    QVERIFY(g.DoAppend());
    g.SetEditorValue("NachName", "Neu");
    QVERIFY(g.DoAccept());
    QCOMPARE(f->one("select ID from PERSON where NachName = 'Neu'"), id);
    // Links left over under the reused ID would show up here as departments of the new member.
    QCOMPARE(f->one("select count(*) from AbteilPersonZuordn where Person_ID = " + id),
             QString("0"));
    // the department page (Judo is current) lists it among the non-members
    QCOMPARE(WindowAccess(*f->w).MitgliederZuordnungPage().Layout().AbteilungName->text(),
             QString("Judo"));
    // Judo keeps only Anna Maier as a member; Mahler, Schulz and the new Neu are its three
    // non-members.
    QCOMPARE(WindowAccess(*f->w).MitgliederZuordnungPage().Layout().AbtMitglieder->GetRowCount(),
             1);
    QCOMPARE(WindowAccess(*f->w).MitgliederZuordnungPage().Layout().NichtMitgl->GetRowCount(), 3);
    QVERIFY(f->prompt.shown.isEmpty());
}

void tst_Mitglieder::departmentDialogFromTheGrid() {
    EditGrid& g = *grid();
    g.SetCursor(1); // Maier: Tennis; Judo;
    QVERIFY(g.DoEdit());
    // Counts how often the department dialog is opened.
    int runs = 0;
    QStringList seen; // name, first name, birth date, value, free departments
    // The script stands in for the user on each modal dialog, and its return value becomes the
    // dialog's result.
    ModalRunner::setScript([&](QDialog& d) -> int {
        ++runs;
        auto& dlg = dynamic_cast<PersAbteilungenDlg&>(d);
        // First opening: records what the dialog shows, then moves Tennis out of the member's list
        // and accepts.
        if (runs == 1) {
            seen << dlg.NameLabel->text() << dlg.VorNameLabel->text()
                 << dlg.GeburtsDatum->value().toDate().toString(Qt::ISODate)
                 << dlg.GetData().toString() << QString::number(dlg.VerAbt->GetRowCount());
            // Row 1 is Tennis because the dialog lists the member's departments by name, Judo
            // first.
            ChooseRow(*dlg.PersAbt, 1); // Tennis out
            dlg.DelAbteilung();
            return QDialog::Accepted;
        }
        // Second opening: removes Judo too but rejects, which must leave the text as it was.
        ChooseRow(*dlg.PersAbt, 0);
        dlg.DelAbteilung(); // moved, but cancelled
        return QDialog::Rejected;
    });
    page()->EditAbteilungenButton->click();
    // the member's departments by name, none of the club's others left
    QCOMPARE(seen, QStringList({"Maier", "Anna", "1985-06-07", "Judo; Tennis;", "0"}));
    // Accepting the dialog sets the edited cell and the button's data to "Judo;" without accepting
    // the row.
    QCOMPARE(g.Get(1, 6).toString(), QString("Judo;"));
    QCOMPARE(page()->EditAbteilungenButton->GetData().toString(), QString("Judo;"));
    page()->EditAbteilungenButton->click();
    QCOMPARE(runs, 2);
    // The rejected run changed neither the cell nor the button.
    QCOMPARE(g.Get(1, 6).toString(), QString("Judo;"));
    QVERIFY(g.DoAccept());
    // Only when the row is accepted is the Tennis link (department 1) dropped, leaving Judo
    // (department 2).
    QCOMPARE(QueryRows("select Abteilung_ID from AbteilPersonZuordn where Person_ID = 2"),
             QList<QStringList>({{"2"}}));
}

void tst_Mitglieder::unreadDepartmentsKeepTheText_data() {
    // Supplies the fault and box columns fetched below, for faults that make AbteilPersonZuordn
    // unreadable; box is what the single message must start with.
    AddUnreadFaultRows("the member's links cannot be read", "AbteilPersonZuordn",
                       "ZelvorMain::EditPersAbteilungen() ");
}

// "ändern..." while the member's departments cannot be read says so once and opens no dialog,
// whose empty lists gave an empty text that removed every department of the member.
void tst_Mitglieder::unreadDepartmentsKeepTheText() {
    QFETCH(QString, fault);
    QFETCH(QString, box);
    EditGrid& g = *grid();
    g.SetCursor(1); // Maier: Tennis; Judo;
    QVERIFY(g.DoEdit());
    // Maier's two stored links, compared again after the row is accepted.
    const QList<QStringList> links =
        QueryRows("select Abteilung_ID from AbteilPersonZuordn where Person_ID = 2 order by 1");
    QCOMPARE(links.size(), 2);
    int runs = 0;
    // Any dialog would be accepted, so an opened dialog with empty lists would empty the text;
    // runs stays 0 if none opens.
    ModalRunner::setScript([&](QDialog&) -> int {
        ++runs;
        return QDialog::Accepted;
    });
    {
        // The fault lasts only for this block, so the DoAccept below reads the links normally
        // again.
        const UnreadFault unread(f->dir.file("Zelvor.db3"), fault);
        QVERIFY(unread.ok());
        page()->EditAbteilungenButton->click();
    }
    QCOMPARE(runs, 0);
    QCOMPARE(f->prompt.texts().size(), 1);
    QVERIFY2(f->prompt.texts()[0].startsWith(box), qPrintable(f->prompt.texts()[0]));
    // The cell keeps Maier's text, and accepting the row leaves both links in place.
    QCOMPARE(g.Get(1, 6).toString(), QString("Tennis; Judo;"));
    QVERIFY(g.DoAccept());
    QCOMPARE(
        QueryRows("select Abteilung_ID from AbteilPersonZuordn where Person_ID = 2 order by 1"),
        links);
}

void tst_Mitglieder::departmentTextUsesTheSelectedClub() {
    WindowAccess(*f->w).VereinAuswahl().SetIndex(1); // club 4, whose department "Rudern" is found
    // a failed department insert is shown with its tag, and nothing of the text is stored
    f->exec("create trigger NoDept before insert on Abteilung begin select raise(abort, 'voll'); "
            "end");
    // Person 99 is never inserted; the text names club 4's Rudern and an unknown Golf, with no
    // closing semicolon.
    WindowAccess(*f->w).MitgliederPage().parseAbteilungen(99, "Rudern; Golf");
    // The tag here starts with "*" and ends in a colon, unlike the grid's method tags, and no link
    // is stored, not even to Rudern, which needed no insert.
    QCOMPARE(f->prompt.texts(),
             QStringList({NichtGespeichert + "[*ZelvorMain::parseAbteilungen: voll]"}));
    QVERIFY(
        QueryRows("select Abteilung_ID from AbteilPersonZuordn where Person_ID = 99").isEmpty());
    f->exec("drop trigger NoDept");
    WindowAccess(*f->w).MitgliederPage().parseAbteilungen(99, "Rudern; Golf");
    // Both links point to club 4's departments, the existing Rudern and the created Golf, in the
    // text's order; the last name counts without a semicolon.
    QCOMPARE(QueryRows("select a.Verein_ID, a.NAME from AbteilPersonZuordn z join Abteilung a on "
                       "a.ID = z.Abteilung_ID where z.Person_ID = 99 order by z.ID"),
             QList<QStringList>({{"4", "Rudern"}, {"4", "Golf"}}));
}

void tst_Mitglieder::germanLettersInOrderAndFilter() {
    f->exec("insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName) values "
            "(11, 3, 1, 'Weißgerber', 'Jana'), (12, 3, 1, 'Überall', 'Udo'), "
            "(13, 3, 1, 'Großkopf', 'Gerd'), (14, 3, 1, 'Öhler', 'Karl')");
    f->exec("insert into Abteilung (ID, NAME, Verein_ID) values (4, 'Ärzte', 3), "
            "(5, 'Schach', 3), (6, 'Übungsleiter', 3)");
    WindowAccess(*f->w).LoadAbteilungen();
    WindowAccess(*f->w).LoadMitglieder();
    // Umlauts sort with their base letters (Öhler among the O, Überall among the U) instead of
    // after Z, and ß inside a name does not move it.
    QCOMPARE(gridColumn(2), QStringList({"Großkopf", "Mahler", "Maier", "Öhler", "Schulz",
                                         "Überall", "Weißgerber"}));
    QStringList abteilungen;
    for (int i = 0; i < page()->AbtList->GetCount(); ++i)
        abteilungen << page()->AbtList->GetValue(i);
    // "Alle" stays first, ahead of Ärzte, and the department names sort by the same rule.
    QCOMPARE(abteilungen,
             QStringList({"Alle", "Ärzte", "Judo", "Schach", "Tennis", "Übungsleiter"}));
    // the name filter as typed
    const QList<QPair<QString, QStringList>> filters{
        {"ü", {"Überall"}},     {"über", {"Überall"}}, {"ÜBER", {"Überall"}}, {"gro", {"Großkopf"}},
        {"groß", {"Großkopf"}}, {"ö", {"Öhler"}},      {"w", {"Weißgerber"}}};
    // Filtering treats umlauts case-insensitively as well ("ÜBER" finds Überall), and ß in the
    // filter matches ß in the name.
    for (const auto& [typed, expected] : filters) {
        page()->NameEdit->setValue(typed);
        emit page()->NameEdit->action();
        QVERIFY2(gridColumn(2) == expected, qPrintable(typed));
    }
}

void tst_Mitglieder::rowWithoutFamilyNameStaysInEditing_data() {
    // newRow chooses between appending and editing Maier; familyName is the surname entered.
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<QString>("familyName");
    QTest::addColumn<bool>("byEnter"); // else the tool bar's "Übernehmen"
    QTest::newRow("Neu, first name only, Übernehmen") << true << "" << false;
    QTest::newRow("Neu, first name only, Enter") << true << "" << true;
    // A surname of blanks counts as no surname.
    QTest::newRow("Neu, blanks as family name") << true << "   " << false;
    QTest::newRow("family name of a member emptied") << false << "" << false;
}

void tst_Mitglieder::rowWithoutFamilyNameStaysInEditing() {
    QFETCH(bool, newRow);
    QFETCH(QString, familyName);
    QFETCH(bool, byEnter);
    EditGrid& g = *grid();
    // The window must be shown for the check below that the focus lands on the surname editor.
    f->w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->w.get()));
    const QList<QStringList> persons = QueryRows("select * from PERSON order by ID");
    if (newRow) {
        QVERIFY(g.DoAppend());
    } else {
        g.SetCursor(1); // Maier
        QVERIFY(g.DoEdit());
    }
    // Kept to check that the same row is still the one being edited after the refusal.
    const int row = g.GetEditRow();
    g.SetEditorValue("NachName", familyName);
    g.SetEditorValue("VorName", "Kim");
    g.SetEditorValue("GeburtsDatum", QDate(1990, 1, 2));
    if (byEnter)
        QTest::keyClick(&WindowAccess(*f->w).MitgliederPage().MitglVorNameEdit(), Qt::Key_Return);
    else
        QVERIFY(!g.DoAccept());

    // nothing stored; the row is still edited with what was typed, the family name to fill in
    QCOMPARE(f->prompt.texts(), QStringList({"Bitte geben Sie einen Nachnamen ein. Ein Mitglied "
                                             "ohne Nachnamen wird nicht gespeichert."}));
    // The refusal is a single exclamation box.
    QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::Exclamation);
    QCOMPARE(QueryRows("select * from PERSON order by ID"), persons);
    QVERIFY(g.IsEditing());
    QCOMPARE(g.GetEditRow(), row);
    QCOMPARE(g.Get("VorName").toString(), QString("Kim"));
    QCOMPARE(g.Get("GeburtsDatum").toDate(), QDate(1990, 1, 2));
    // The focus moves to the surname editor so the missing name can be typed straight away.
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(&WindowAccess(*f->w).MitgliederPage().MitglNachNameEdit()));

    // with a family name the row is stored
    g.SetEditorValue("NachName", "Kowalski");
    QVERIFY(g.DoAccept());
    // Still one box: the successful accept adds none.
    QCOMPARE(f->prompt.shown.size(), 1);
    QCOMPARE(QueryRows("select VorName, GeburtsDatum from PERSON where NachName = 'Kowalski'"),
             QList<QStringList>({{"Kim", "1990-01-02"}}));
    // One more person only in the append cases; editing Maier renames her to Kowalski.
    QCOMPARE(f->one("select count(*) from PERSON"), QString::number(persons.size() + newRow));
}

QTEST_MAIN(tst_Mitglieder)
#include "tst_Mitglieder.moc"
