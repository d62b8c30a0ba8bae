/*
 * Drives EditGrid through its public calls, simulated keys and mouse clicks to pin down its
 * editing rules: how insert, update and remove events fire and what a handler's refusal, reload or
 * KeepEditing does; when Null and the empty text stay apart; which rows count as chosen by the
 * user for deletion; how page-owned editor widgets are taken in, reparented and handed back; and
 * how column widths, fonts, sorting and the tool bar behave. FakePage builds a three-row grid and
 * logs each handler call, so most tests compare that log and the rows rendered as text.
 */
#include "ui/AnchorLayout.h"
#include "ui/EditGrid.h"
#include "ui/ModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cmath>

// A text field that can be empty: its value is Null for an empty text (the team's editor
// convention, a USER property named "value").
class ValueEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)
public:
    using QLineEdit::QLineEdit;
    // An empty text reads back as an invalid QVariant, so clearing the field yields Null; setValue
    // writes toString(), which turns a Null into the empty text.
    QVariant value() const { return text().isEmpty() ? QVariant() : QVariant(text()); }
    void setValue(const QVariant& v) { setText(v.toString()); }
};

// A small page like the program's: a grid whose column editors are the page's own controls,
// and handlers that log what they see and refuse or reload on request.
class FakePage : public QWidget {
public:
    // How the next handler call answers: Accept keeps the change (an insert also gets ID 4),
    // Refuse calls the matching Cancel function, Reload replaces all rows and sets the cursor to
    // 0, ReloadRefuse reloads and then cancels, Keep calls KeepEditing in the insert and update
    // handlers.
    enum class Reply { Accept, Refuse, Reload, ReloadRefuse, Keep };

    FakePage() {
        resize(500, 300);
        grid = new EditGrid(this);
        grid->setGeometry(0, 0, 500, 260);
        nameEdit = new ValueEdit(this);
        kindEdit = new QComboBox(this);
        kindEdit->addItems({"Mann", "Frau"});
        houseEdit = new QLineEdit(this);
        // The index column comes first, so each row is ID, NAME, KIND, HNR, in the order Add and
        // rows() use. HNR gets width 0, and the hidden-columns test expects column 3 hidden.
        grid->AddIndex();
        grid->AddColumn("NAME", "Name", 150).Edit(nameEdit);
        grid->AddColumn("KIND", "Art", 75).Edit(kindEdit);
        grid->AddColumn("HNR", "Haus-Nr.", 0).Edit(houseEdit);
        grid->SetOptions(EditGrid::AllOptions);
        grid->ShowToolBar();
        // Change and create entries log only the cursor; insert, update and remove go through
        // event(), which also records the name and the row count as seen inside the handler.
        grid->WhenChangeRow = [this] { log << QString("change@%1").arg(grid->GetCursor()); };
        grid->WhenCreateRow = [this] { log << QString("create@%1").arg(grid->GetCursor()); };
        grid->WhenInsertRow = [this] {
            event("insert");
            if (reply == Reply::Accept)
                grid->Set("ID", 4); // the new row's database id
            if (reply == Reply::Keep)
                grid->KeepEditing(); // the write failed
            // react runs after any Keep; with Refuse it cancels the insert, which drops the new
            // row.
            react([this] { grid->CancelInsert(); });
        };
        grid->WhenUpdateRow = [this] {
            event("update");
            if (reply == Reply::Keep)
                grid->KeepEditing();
            react([this] { grid->CancelUpdate(); });
        };
        grid->WhenRemoveRow = [this] {
            event("remove");
            react([this] { grid->CancelRemove(); });
        };
        fill();
    }

    // Three rows cover a plain text, an empty text and two Nulls; the tests compare against
    // "1:Alpha:Mann:7a|2:Beta:Frau:\"\"|3:<null>:Mann:<null>".
    void fill() {
        grid->Clear();
        grid->Add({1, "Alpha", "Mann", "7a"});
        grid->Add({2, "Beta", "Frau", ""});
        grid->Add({3, QVariant(), "Mann", QVariant()});
    }

    // Rows as text: Null as <null>, the empty text as "".
    QString rows() const {
        QStringList out;
        for (int r = 0; r < grid->GetRowCount(); ++r) {
            QStringList cells;
            // Null is checked before the text, since a Null also converts to an empty text and
            // would otherwise print as "".
            for (const QVariant& v : grid->GetRow(r))
                cells << (v.isNull()               ? QString("<null>")
                          : v.toString().isEmpty() ? QString("\"\"")
                                                   : v.toString());
            out << cells.join(':');
        }
        return out.join('|');
    }

    EditGrid* grid;
    ValueEdit* nameEdit;
    QComboBox* kindEdit;
    QLineEdit* houseEdit;
    Reply reply = Reply::Accept;
    QStringList log;

private:
    // Logs as name@row:NAME rows count; an insert at row 3 with Gamma typed and four rows present
    // gives "insert@3:Gamma rows 4". GetCurrentRow and Get are read while the handler runs, so the
    // entry shows what a handler sees.
    void event(const QString& name) {
        log << QString("%1@%2:%3 rows %4")
                   .arg(name)
                   .arg(grid->GetCurrentRow())
                   .arg(grid->Get("NAME").toString())
                   .arg(grid->GetRowCount());
    }
    // A reload clears the grid, adds two rows and sets the cursor to row 0, which logs "change@0".
    // A refusal comes after the reload, so with ReloadRefuse the cancel meets rows already
    // replaced and the tests expect the reloaded rows to stand.
    void react(const std::function<void()>& cancel) {
        if (reply == Reply::Reload || reply == Reply::ReloadRefuse) {
            grid->Clear(); // reload from the "database"
            grid->Add({10, "Db", "Mann", "1"});
            grid->Add({11, "Db2", "Frau", QVariant()});
            grid->SetCursor(0);
        }
        if (reply == Reply::Refuse || reply == Reply::ReloadRefuse)
            cancel();
    }
};

// Needed so that QTest::addColumn and QFETCH can carry the enum class through QVariant.
Q_DECLARE_METATYPE(FakePage::Reply)

class TestEditGrid : public QObject {
    Q_OBJECT
private slots:
    void editEventsAcceptRefuseReload_data();
    void editEventsAcceptRefuseReload();
    void failedWriteKeepsTheRowInEditing_data();
    void failedWriteKeepsTheRowInEditing();
    void newRowLeftAsItCameStoresNothing_data();
    void newRowLeftAsItCameStoresNothing();
    void dialogInsideInsertOfGridWithoutEditors_data();
    void dialogInsideInsertOfGridWithoutEditors();
    void nullAndEmptyTextStayDistinct();
    void liveValuesWhileEditingAndSetShowsInEditor();
    void hiddenColumnsReadableAndNeverEdited();
    void currentRowAndFillingByCodeFiresNothing();
    void rowsAddedInOneGoAsOneByOne();
    void userMovesCursor();
    void keyboardAndDoubleClick();
    void onlyTheUsersChoiceIsDeleted_data();
    void onlyTheUsersChoiceIsDeleted();
    void doubleClickTypesIntoTheClickedCell_data();
    void doubleClickTypesIntoTheClickedCell();
    void focusLossCommitsNothing();
    void clickOnAnotherRowAcceptsTheEdit();
    void editorsNeverDeleted();
    void editorsOnGridDestruction();
    void takesEditorOutOfThePageLayout();
    void toolBarShowsPermittedActions_data();
    void toolBarShowsPermittedActions();
    void removingTheLastRowLeavesNoCursor();
    void noIndexModeAndDuplicateIds();
    void columnWidthsAreShares();
    void gridFilledWhileHiddenIsMeasuredWhenShown();
    void columnAsWideAsItsWidestText_data();
    void columnAsWideAsItsWidestText();
    void cellTextsIgnoreTheLocale();
    void rowFontAndSorting();
};

void TestEditGrid::editEventsAcceptRefuseReload_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<FakePage::Reply>("reply");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("cursor");

    using R = FakePage::Reply;
    const QString before = "1:Alpha:Mann:7a|2:Beta:Frau:\"\"|3:<null>:Mann:<null>";
    const QString reloaded = "10:Db:Mann:1|11:Db2:Frau:<null>";
    // DoAppend on three rows moves the cursor to the new row 3 (change@3) before WhenCreateRow
    // runs (create@3); the insert event then sees four rows with the typed name.
    const QStringList insertSeen = {"change@3", "create@3", "insert@3:Gamma rows 4"};

    QTest::newRow("insert accepted")
        << "insert" << R::Accept << insertSeen << before + "|4:Gamma:Frau:<null>" << 3;
    // Refusing drops the new row and moves the cursor back to the last stored row, which logs
    // change@2.
    QTest::newRow("insert refused drops the row")
        << "insert" << R::Refuse << (QStringList(insertSeen) << "change@2") << before << 2;
    // Reload ends on row 0 with one change@0; refusing after it adds no further entry, since the
    // cursor already sits on row 0.
    QTest::newRow("insert reloaded")
        << "insert" << R::Reload << (QStringList(insertSeen) << "change@0") << reloaded << 0;
    QTest::newRow("insert reloaded and refused")
        << "insert" << R::ReloadRefuse << (QStringList(insertSeen) << "change@0") << reloaded << 0;

    // No change entry precedes the update: SetCursor(2) was logged before the test cleared the
    // log.
    const QStringList updateSeen = {"update@2:Xray rows 3"};
    QTest::newRow("update accepted") << "update" << R::Accept << updateSeen
                                     << "1:Alpha:Mann:7a|2:Beta:Frau:\"\"|3:Xray:Frau:<null>" << 2;
    // A refused update puts back the row exactly, the Null name and Null house number included,
    // not empty texts.
    QTest::newRow("update refused restores the exact row")
        << "update" << R::Refuse << updateSeen << before << 2;
    QTest::newRow("update reloaded")
        << "update" << R::Reload << (QStringList(updateSeen) << "change@0") << reloaded << 0;
    QTest::newRow("update reloaded and refused")
        << "update" << R::ReloadRefuse << (QStringList(updateSeen) << "change@0") << reloaded << 0;

    const QStringList removeSeen = {"remove@1:Beta rows 3"};
    // After removing row 1 the cursor stays at index 1, which now holds the former row 3; the
    // different row at that index logs change@1.
    QTest::newRow("remove accepted")
        << "remove" << R::Accept << (QStringList(removeSeen) << "change@1")
        << "1:Alpha:Mann:7a|3:<null>:Mann:<null>" << 1;
    QTest::newRow("remove refused keeps the row")
        << "remove" << R::Refuse << removeSeen << before << 1;
    QTest::newRow("remove reloaded")
        << "remove" << R::Reload << (QStringList(removeSeen) << "change@0") << reloaded << 0;
}

// Runs one insert, update or remove with the reply under test, then checks the log, the rows, the
// cursor and that editing has ended with the editors hidden.
void TestEditGrid::editEventsAcceptRefuseReload() {
    QFETCH(QString, op);
    QFETCH(FakePage::Reply, reply);
    QFETCH(QStringList, events);
    QFETCH(QString, rows);
    QFETCH(int, cursor);

    FakePage page;
    page.show();
    page.reply = reply;
    EditGrid& g = *page.grid;
    if (op == "insert") {
        QVERIFY(g.DoAppend());
        QVERIFY(g.IsNewRow());
        QVERIFY(g.SetEditorValue("NAME", "Gamma"));
        QVERIFY(g.SetEditorValue("KIND", "Frau"));
    } else if (op == "update") {
        g.SetCursor(2);
        page.log.clear();
        QVERIFY(g.DoEdit());
        // DoEdit shows the page's editors over the row, so the name editor becomes visible.
        QVERIFY(page.nameEdit->isVisible());
        QVERIFY(g.SetEditorValue("NAME", "Xray"));
        QVERIFY(g.SetEditorValue("KIND", "Frau"));
    } else {
        g.SetCursor(1);
        page.log.clear();
    }
    // A remove goes straight through DoRemove; an insert or update is committed by DoAccept.
    if (op == "remove")
        g.DoRemove();
    else
        g.DoAccept();

    QCOMPARE(page.log, events);
    QCOMPARE(page.rows(), rows);
    QCOMPARE(g.GetCursor(), cursor);
    QVERIFY(!g.IsEditing());
    QVERIFY(!page.nameEdit->isVisible());
    // Whatever the reply, the view's current index must agree with GetCursor.
    QCOMPARE(g.GetView()->selectionModel()->currentIndex().row(), cursor);
}

// A new row whose editors show what they showed when it was created stores nothing: accepting it
// (Return, the tool bar, Insert again) drops it as Esc does, without an insert event. What the
// page put into the editors on creating the row is not typed; anything the user changes is.
void TestEditGrid::newRowLeftAsItCameStoresNothing_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("rows"); // the grid's rows afterwards
    QTest::addColumn<bool>("inserted");
    const QString three = "1:Alpha:Mann:7a|2:Beta:Frau:\"\"|3:<null>:Mann:<null>";
    QTest::newRow("Return") << "Return" << three << false;
    QTest::newRow("the tool bar's Übernehmen") << "accept" << three << false;
    QTest::newRow("a name typed and erased, Return") << "type Xy,erase,Return" << three << false;
    // "page Frau" sets KIND from WhenCreateRow; a value the page puts in on creation does not
    // count as typed, so Return still drops the row.
    QTest::newRow("the page's value on creating it, Return")
        << "page Frau,Return" << three << false;
    // Insert while an untouched new row is open, then Esc: no second row and no insert event.
    QTest::newRow("Insert again, then Esc") << "Insert,Escape" << three << false;
    QTest::newRow("a name typed, Return")
        << "type Xy,Return" << three + "|4:Xy:<null>:<null>" << true;
    QTest::newRow("the kind chosen, Return")
        << "kind Frau,Return" << three + "|4:<null>:Frau:<null>" << true;
    // The page sets Frau and the user changes it to Mann: a change by the user, so the row is
    // inserted with Mann.
    QTest::newRow("the page's value, the kind changed, Return")
        << "page Frau,kind Mann,Return" << three + "|4:<null>:Mann:<null>" << true;
}

void TestEditGrid::newRowLeftAsItCameStoresNothing() {
    QFETCH(QString, path);
    QFETCH(QString, rows);
    QFETCH(bool, inserted);
    FakePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    EditGrid& g = *page.grid;
    QTableView* view = g.GetView();
    // Captures the text after "page " in the first step, "Frau" from "page Frau,Return", and sets
    // it in the new row when it is created.
    if (path.startsWith("page "))
        g.WhenCreateRow = [&g, value = path.section(',', 0, 0).mid(5)] { g.Set("KIND", value); };
    view->setFocus(Qt::TabFocusReason);
    // Insert with the focus on the view starts a new row; the log is cleared afterwards so only
    // the later steps count.
    QTest::keyClick(view, Qt::Key_Insert);
    QVERIFY(g.IsNewRow());
    page.log.clear();
    for (const QString& step : path.split(',')) {
        // The focus is read before each step so Return goes to the widget holding it, the editor
        // of the new row.
        QWidget* focus = QApplication::focusWidget();
        if (step.startsWith("type "))
            QTest::keyClicks(page.nameEdit, step.mid(5));
        else if (step == "erase")
            page.nameEdit->clear();
        else if (step.startsWith("kind "))
            page.kindEdit->setCurrentText(step.mid(5));
        else if (step == "Return")
            QTest::keyClick(focus, Qt::Key_Return);
        else if (step == "Insert")
            g.DoAppend(); // the tool bar's "Neu"
        else if (step == "Escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (step == "accept")
            g.GetToolBarActions().value(3)->trigger();
    }
    QVERIFY(!g.IsEditing());
    QCOMPARE(page.rows(), rows);
    // Only a row the user changed reaches WhenInsertRow, and then exactly once.
    QCOMPARE(page.log.filter("insert").size(), inserted ? 1 : 0);
}

void TestEditGrid::failedWriteKeepsTheRowInEditing_data() {
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("retry"); // stored at the second Enter; else Esc
    QTest::newRow("new row, stored again") << true << true;
    QTest::newRow("new row, cancelled") << true << false;
    QTest::newRow("changed row, stored again") << false << true;
    QTest::newRow("changed row, cancelled") << false << false;
}

// A handler whose write failed keeps the row in editing with what was typed: Enter tries
// again, Esc drops the new row or puts the stored values back.
void TestEditGrid::failedWriteKeepsTheRowInEditing() {
    QFETCH(bool, insert);
    QFETCH(bool, retry);
    const QString before = "1:Alpha:Mann:7a|2:Beta:Frau:\"\"|3:<null>:Mann:<null>";
    FakePage page;
    page.show();
    page.reply = FakePage::Reply::Keep;
    EditGrid& g = *page.grid;
    if (insert) {
        QVERIFY(g.DoAppend());
    } else {
        g.SetCursor(2);
        QVERIFY(g.DoEdit());
    }
    QVERIFY(g.SetEditorValue("NAME", "Gamma"));
    QVERIFY(g.SetEditorValue("KIND", "Frau"));
    page.log.clear();
    // With Keep the handler calls KeepEditing, so DoAccept returns false, exactly one event is
    // logged, and the typed values stay in the editors and in Get.
    QVERIFY(!g.DoAccept());
    QCOMPARE(page.log.size(), 1);
    QVERIFY(g.IsEditing());
    QCOMPARE(g.IsNewRow(), insert);
    // A new row sits at index 3, after the three rows; the edited row stays at 2.
    QCOMPARE(g.GetEditRow(), insert ? 3 : 2);
    QVERIFY(page.nameEdit->isVisible());
    QCOMPARE(page.nameEdit->text(), QString("Gamma"));
    QCOMPARE(page.kindEdit->currentText(), QString("Frau"));
    QCOMPARE(g.Get("NAME").toString(), QString("Gamma"));

    if (retry) {
        page.reply = FakePage::Reply::Accept;
        // The second accept fires the insert or update event again, which now keeps the change.
        QVERIFY(g.DoAccept());
        QCOMPARE(page.log.size(), 2); // the insert or update event again
        QVERIFY(!g.IsEditing());
        QCOMPARE(page.rows(), insert ? before + "|4:Gamma:Frau:<null>"
                                     : "1:Alpha:Mann:7a|2:Beta:Frau:\"\"|3:Gamma:Frau:<null>");
    } else {
        // Cancelling after a failed write drops the new row, or restores the stored values of the
        // edited row.
        QVERIFY(g.DoCancel());
        QVERIFY(!g.IsEditing());
        QVERIFY(!page.nameEdit->isVisible());
        QCOMPARE(page.rows(), before);
    }
}

void TestEditGrid::dialogInsideInsertOfGridWithoutEditors_data() {
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<bool>("ok");
    QTest::newRow("real dialog, OK") << false << true;
    QTest::newRow("real dialog, cancel") << false << false;
    QTest::newRow("scripted dialog, OK") << true << true;
    QTest::newRow("scripted dialog, cancel") << true << false;
}

void TestEditGrid::dialogInsideInsertOfGridWithoutEditors() {
    QFETCH(bool, scripted);
    QFETCH(bool, ok);
    // Like the list of sports activities: append and remove only, no editable column.
    EditGrid grid;
    grid.AddIndex();
    grid.AddColumn("Liste", "Liste der Sportaktivitäten im Verein");
    // Only appending and removing are allowed and no column has an editor, so the insert handler
    // runs inside DoAppend itself; its log shows the new row 1 already among 2 rows.
    grid.SetOptions(EditGrid::Appending | EditGrid::Removing);
    grid.ShowToolBar();
    grid.Add({7, "Tennis"});
    grid.show();
    QStringList log;
    grid.WhenInsertRow = [&] {
        QDialog dlg(&grid);
        auto* name = new QLineEdit(&dlg);
        if (scripted) {
            // The scripted path hands ModalRunner a function that fills the name and returns the
            // result code; the real path runs the dialog and closes it from a zero-delay timer in
            // its own event loop.
            ModalRunner::setScript([&](QDialog&) {
                name->setText("Tanz");
                return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
        } else {
            QTimer::singleShot(0, &dlg, [&] {
                name->setText("Tanz");
                ok ? dlg.accept() : dlg.reject();
            });
        }
        const int result = ModalRunner::Run(dlg);
        ModalRunner::setScript(nullptr);
        log << QString("insert@%1 rows %2").arg(grid.GetCurrentRow()).arg(grid.GetRowCount());
        // A rejected dialog cancels the insert, which removes the new row again.
        if (result != QDialog::Accepted) {
            grid.CancelInsert();
            return;
        }
        grid.Set("ID", 12);
        grid.Set("Liste", name->text());
    };
    // DoAppend returns whether the new row stood, so it follows the dialog's result.
    QVERIFY(grid.DoAppend() == ok);
    QCOMPARE(log, QStringList{"insert@1 rows 2"});
    QVERIFY(!grid.IsEditing());
    if (ok) {
        QCOMPARE(grid.GetRowCount(), 2);
        QCOMPARE(grid.GetRow(1), (QVariantList{12, "Tanz"}));
        QCOMPARE(grid.GetCursor(), 1);
    } else {
        QCOMPARE(grid.GetRowCount(), 1);
        QCOMPARE(grid.GetRow(0), (QVariantList{7, "Tennis"}));
        // After a cancelled insert the cursor is back on the one stored row.
        QCOMPARE(grid.GetCursor(), 0);
    }
}

void TestEditGrid::nullAndEmptyTextStayDistinct() {
    FakePage page;
    EditGrid& g = *page.grid;
    // Row 2 holds a Null name and row 1 an empty house number; Get keeps them apart.
    QVERIFY(g.Get(2, "NAME").isNull());
    QVERIFY(!g.Get(1, "HNR").isNull());
    QCOMPARE(g.Get(1, "HNR").toString(), QString(""));

    // Editing without touching the cells keeps them exactly: no update event either.
    g.SetCursor(2);
    page.log.clear();
    QVERIFY(g.DoEdit());
    QCOMPARE(page.nameEdit->text(), QString(""));
    QVERIFY(g.DoAccept());
    QVERIFY(page.log.isEmpty());
    QVERIFY(g.Get(2, "NAME").isNull());

    // A Null-capable editor emptied by the user stores Null, not an empty text.
    g.DoEdit();
    g.SetEditorValue("NAME", "Zed");
    g.DoAccept();
    QCOMPARE(g.Get(2, "NAME"), QVariant("Zed"));
    g.DoEdit();
    // Clearing the ValueEdit makes its value() Null, which is what the grid stores.
    page.nameEdit->clear();
    g.DoAccept();
    QVERIFY(g.Get(2, "NAME").isNull());

    // A plain text field: a typed text is taken as text, an untouched Null stays Null.
    EditGrid plain;
    QLineEdit edit;
    plain.AddIndex();
    plain.AddColumn("A", "A").Edit(&edit);
    plain.AddColumn("B", "B");
    plain.SetOptions(EditGrid::AllOptions);
    // A holds Null under a plain QLineEdit, B holds the empty text and has no editor.
    plain.Add({1, QVariant(), QString("")});
    plain.SetCursor(0);
    QVERIFY(plain.DoEdit());
    QVERIFY(plain.DoAccept());
    // A QLineEdit left untouched gives back no Null, yet the untouched cell stays Null, and B
    // keeps its empty text.
    QVERIFY(plain.Get(0, "A").isNull());
    QVERIFY(!plain.Get(0, "B").isNull());
    plain.DoEdit();
    edit.setText("x");
    plain.DoAccept();
    // A typed text in the plain field is stored as that text.
    QCOMPARE(plain.Get(0, "A"), QVariant("x"));
}

void TestEditGrid::liveValuesWhileEditingAndSetShowsInEditor() {
    FakePage page;
    EditGrid& g = *page.grid;
    g.SetCursor(0);
    QVERIFY(g.DoEdit());
    page.nameEdit->setText("Alfa");
    QCOMPARE(g.Get("NAME"), QVariant("Alfa")); // a handler during the edit sees the typing
    QCOMPARE(g.Get(0, "KIND"), QVariant("Mann"));
    // A handler (as after a dialog) sets a cell of the edited row: the editor shows it.
    g.Set("KIND", "Frau");
    QCOMPARE(page.kindEdit->currentText(), QString("Frau"));
    // Even the ID of the edited row is taken back by DoCancel: the row reads 1, Alpha, Mann, 7a
    // again.
    g.Set("ID", 99);
    QVERIFY(g.DoCancel());
    QCOMPARE(g.GetRow(0), (QVariantList{1, "Alpha", "Mann", "7a"}));
    // Cancelling fires no update event.
    QVERIFY(page.log.filter("update").isEmpty());
}

void TestEditGrid::hiddenColumnsReadableAndNeverEdited() {
    FakePage page;
    page.show();
    EditGrid& g = *page.grid;
    // Index column 0 and the zero-width HNR column 3 are hidden, NAME is shown.
    QVERIFY(!g.IsColumnVisible(0));
    QVERIFY(!g.IsColumnVisible(3));
    QVERIFY(g.GetView()->isColumnHidden(0));
    QVERIFY(g.GetView()->isColumnHidden(3));
    QVERIFY(!g.GetView()->isColumnHidden(1));
    QCOMPARE(g.Get(0, "HNR"), QVariant("7a"));
    QCOMPARE(g.Get(0, 0), QVariant(1));
    // A hidden column can still be written and read, by name or by position.
    g.Set(0, "HNR", "9");
    QCOMPARE(g.Get(0, 3), QVariant("9"));

    g.SetCursor(0);
    g.DoEdit();
    // The hidden column's editor is never shown, and text put into it behind the grid is not
    // taken: the row ends with "9", not the editor's text.
    QVERIFY(!page.houseEdit->isVisible());
    page.houseEdit->setText("changed behind the grid");
    g.SetEditorValue("NAME", "Anna");
    g.DoAccept();
    QCOMPARE(g.GetRow(0), (QVariantList{1, "Anna", "Mann", "9"}));
}

void TestEditGrid::currentRowAndFillingByCodeFiresNothing() {
    FakePage page;
    EditGrid& g = *page.grid;
    page.log.clear();
    // Clear, Add, Set, Remove and Sort called by code fire no handler and place no cursor.
    g.Clear();
    QCOMPARE(g.GetCurrentRow(), -1);
    QVERIFY(!g.Get("NAME").isValid());
    g.Add({5, "Erster"});
    g.Add({6, "Zweiter"});
    g.Add({7, "Dritter"});
    g.Set(1, "NAME", "Zwo");
    g.Remove(2);
    g.Add({8, "Letzter"});
    // After sorting, the rows read Erster (5), Letzter (8), Zwo (6); Get still reads ID 8, the row
    // added last, not the bottom row.
    g.Sort("NAME");
    QVERIFY(page.log.isEmpty());
    QVERIFY(!g.IsCursor());
    QCOMPARE(g.Get("ID"), QVariant(8)); // no cursor placed: the last row filled
    g.SetCursor(0);
    QCOMPARE(page.log, QStringList{"change@0"});
    QCOMPARE(g.Get("NAME"), QVariant("Erster"));
    g.SetCursor(0);
    // Setting the cursor on the row it is already on logs nothing.
    QCOMPARE(page.log.size(), 1); // the same row again: no change
    g.SetCursor(2);
    QCOMPARE(page.log, (QStringList{"change@0", "change@2"}));
    QCOMPARE(g.Get("ID"), QVariant(6));
    // Without a row, Set writes the cursor row, here row 2.
    g.Set("NAME", "Zwei");
    QCOMPARE(g.Get(2, 1), QVariant("Zwei"));
    g.Clear();
    QVERIFY(!g.IsCursor());
    // Clear drops the cursor without a change event.
    QCOMPARE(page.log.size(), 2);
}

void TestEditGrid::rowsAddedInOneGoAsOneByOne() {
    // Rows added in one go are the rows added one by one: padded, Null kept, appended after
    // the rows there, the last one the current row while no cursor is placed; no event.
    FakePage one, many;
    for (FakePage* p : {&one, &many}) {
        p->grid->Clear();
        p->log.clear();
        p->grid->Add({9, "Vorher", "Mann", "1"});
    }
    // Rows of different lengths: the short first row is padded like a row added alone, the second
    // keeps its Null, the third has no HNR.
    const QList<QVariantList> rows{{5, "Erster"}, {6, QVariant(), "Frau", ""}, {7, "", "Mann"}};
    for (const QVariantList& r : rows)
        one.grid->Add(r);
    many.grid->AddRows(rows);
    // Adding an empty list changes nothing.
    many.grid->AddRows({});
    QCOMPARE(many.rows(), one.rows());
    QCOMPARE(many.grid->GetRowCount(), 4);
    QVERIFY(many.log.isEmpty());
    QVERIFY(!many.grid->IsCursor());
    // With no cursor placed, Get reads the last row added, ID 7.
    QCOMPARE(many.grid->Get("ID"), QVariant(7));
    QCOMPARE(many.grid->GetView()->model()->rowCount(), 4);
    many.grid->SetCursor(2);
    QCOMPARE(many.log, QStringList{"change@2"});
}

void TestEditGrid::userMovesCursor() {
    FakePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    EditGrid& g = *page.grid;
    QTableView* view = g.GetView();
    page.log.clear();
    view->setFocus();
    QVERIFY(!g.IsCursor()); // taking the focus places no cursor
    // A click on row 1 places the cursor there and logs change@1; Down then moves it to row 2.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 1)).center());
    QCOMPARE(page.log, QStringList{"change@1"});
    QCOMPARE(g.GetCursor(), 1);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(page.log, (QStringList{"change@1", "change@2"}));
    QCOMPARE(g.Get("ID"), QVariant(3));
}

// A row counts as chosen only by a click on it or by Up, Down, Home, End, PageUp, PageDown; Delete
// and the tool bar's "Löschen" remove only such a row. Each path starts with the focus brought
// to the grid by Tab; `removed` is the row Delete removes, empty when none.
void TestEditGrid::onlyTheUsersChoiceIsDeleted_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("removed");
    QTest::newRow("click on a row") << "click 1"
                                    << "Beta";
    QTest::newRow("Down") << "Down"
                          << "Alpha";
    QTest::newRow("click, Down") << "click 0,Down"
                                 << "Beta";
    QTest::newRow("click, Up") << "click 2,Up"
                               << "Beta";
    // Home and End go to the first and the last cell of the cursor row: they choose it.
    QTest::newRow("cursor by code, End") << "code 1,End"
                                         << "Beta";
    // Home chooses the cursor row 2, whose name is Null; it is written <null> and compared as an
    // empty name in the log.
    QTest::newRow("cursor by code, Home") << "code 2,Home"
                                          << "<null>";
    // In three rows PageDown from row 0 lands on the last row, PageUp from row 2 on the first.
    QTest::newRow("click, PageDown") << "click 0,PageDown"
                                     << "<null>";
    QTest::newRow("click, PageUp") << "click 2,PageUp"
                                   << "Alpha";
    // The focus leaves for another widget and comes back as the window is activated, as after a
    // message box; the choice stands.
    QTest::newRow("click, back from a message box") << "click 1,away,window"
                                                    << "Beta";
    QTest::newRow("cursor placed by code") << "code 1"
                                           << "";
    QTest::newRow("click, cursor placed on another row by code") << "click 0,code 1"
                                                                 << "";
    // Refilling drops the choice even though the cursor is set back on the same index.
    QTest::newRow("click, refill with the cursor on the same row") << "click 1,refill"
                                                                   << "";
    QTest::newRow("click, Clear") << "click 1,clear"
                                  << "";
    QTest::newRow("click, a click beside the rows") << "click 1,beside"
                                                    << "";
    // Left or Right without a cursor chooses nothing; after a cursor placed by code it chooses
    // nothing either.
    QTest::newRow("Left without a cursor") << "Left"
                                           << "";
    QTest::newRow("Right without a cursor") << "Right"
                                            << "";
    QTest::newRow("cursor by code, Left") << "code 1,Left"
                                          << "";
    // Keyboard search by a typed letter moves to a row but does not choose it.
    QTest::newRow("a typed letter finds a row") << "B"
                                                << "";
    QTest::newRow("click, a typed letter finds another row") << "click 0,B"
                                                             << "";
    // The focus chooses nothing and drops nothing: the row stays chosen as it stays shown.
    QTest::newRow("click, the focus back by Tab") << "click 1,away,tab"
                                                  << "Beta";
    QTest::newRow("click, the focus back by code (the page's tab shown)")
        << "click 1,away,focus by code"
        << "Beta";
    QTest::newRow("cursor placed by code, the focus by Tab") << "code 1,away,tab"
                                                             << "";
    // After Delete removes row 0 the cursor lands on a neighbour that is not chosen, so the second
    // Delete removes nothing.
    QTest::newRow("Delete once, the neighbour the cursor lands on") << "click 0,Delete"
                                                                    << "";
}

void TestEditGrid::onlyTheUsersChoiceIsDeleted() {
    QFETCH(QString, path);
    QFETCH(QString, removed);
    FakePage page;
    // A second widget on the page gives the "away" step somewhere to put the focus.
    QLineEdit other(&page);
    other.setGeometry(0, 270, 100, 20);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    EditGrid& g = *page.grid;
    QTableView* view = g.GetView();
    // The grid starts with the focus given by Tab, as each path assumes.
    view->setFocus(Qt::TabFocusReason);
    const auto cell = [&](int row) {
        return view->visualRect(view->model()->index(row, 1)).center();
    };
    for (const QString& step : path.split(',')) {
        if (step.startsWith("click "))
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(step.mid(6).toInt()));
        else if (step.startsWith("code "))
            g.SetCursor(step.mid(5).toInt());
        else if (step == "refill") {
            page.fill();
            g.SetCursor(1);
        } else if (step == "clear")
            g.Clear();
        else if (step == "beside")
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              QPoint(5, view->viewport()->height() - 5));
        else if (step == "away")
            other.setFocus(Qt::MouseFocusReason);
        else if (step == "window")
            view->setFocus(Qt::ActiveWindowFocusReason);
        else if (step == "tab")
            view->setFocus(Qt::TabFocusReason);
        else if (step == "focus by code")
            view->setFocus(Qt::OtherFocusReason);
        else if (step == "Delete") {
            QTest::keyClick(view, Qt::Key_Delete);
            QCOMPARE(g.GetRowCount(), 2);
        } else {
            // Any other step must name one of these keys; an unknown step fails with its own text.
            const QMap<QString, Qt::Key> keys{
                {"Up", Qt::Key_Up},     {"Down", Qt::Key_Down},     {"Home", Qt::Key_Home},
                {"End", Qt::Key_End},   {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
                {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},   {"B", Qt::Key_B}};
            QVERIFY2(keys.contains(step), qPrintable(step));
            QTest::keyClick(view, keys.value(step));
        }
    }
    const QString before = page.rows();
    // Action 2 is "Löschen" with all options; it is enabled only while a chosen row exists.
    QAction* remove = g.GetToolBarActions().value(2);
    QCOMPARE(remove->text(), QString("Löschen"));
    QCOMPARE(remove->isEnabled(), !removed.isEmpty());
    // Only the row Delete removes is shown chosen (highlighted); a cursor the program placed or
    // the user's choice dropped shows none.
    QList<int> shown;
    for (const QModelIndex& i : view->selectionModel()->selectedRows())
        shown << i.row();
    // Exactly the chosen row is shown selected, and nothing at all when no row is chosen.
    QCOMPARE(shown, removed.isEmpty() ? QList<int>() : QList<int>{g.GetCursor()});
    page.log.clear();
    QTest::keyClick(view, Qt::Key_Delete);
    if (removed.isEmpty()) {
        QCOMPARE(page.rows(), before);
        QVERIFY(page.log.filter("remove").isEmpty());
    } else {
        // The rows text of three rows has two '|', so one removed row must leave that many rows.
        QCOMPARE(g.GetRowCount(), before.count('|'));
        QCOMPARE(page.log.filter("remove").size(), 1);
        // A Null name logs as an empty text, so <null> is looked for as ": rows".
        QVERIFY2(page.log.filter("remove").first().contains(
                     ":" + (removed == "<null>" ? "" : removed) + " rows"),
                 qPrintable(page.log.join(" ")));
    }
}

// A double click on a cell opens its row with the focus in the editor of that cell, so that
// what is typed goes there.
void TestEditGrid::doubleClickTypesIntoTheClickedCell_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("rows");
    // "f" typed into Beta's name gives Betaf; in the kind column it selects Frau, the value
    // already there, so nothing changes.
    QTest::newRow("name") << 1 << "1:Alpha:Mann:7a|2:Betaf:Frau:\"\"|3:<null>:Mann:<null>";
    QTest::newRow("kind") << 2 << "1:Alpha:Mann:7a|2:Beta:Frau:\"\"|3:<null>:Mann:<null>";
}

void TestEditGrid::doubleClickTypesIntoTheClickedCell() {
    QFETCH(int, column);
    QFETCH(QString, rows);
    FakePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    EditGrid& g = *page.grid;
    QTableView* view = g.GetView();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(view->model()->index(1, column)).center());
    QVERIFY(g.IsEditing());
    // The double click puts the focus in the editor of the clicked column, not always the first
    // one.
    QCOMPARE(QApplication::focusWidget(), g.GetEditor(column));
    // "f" goes into the clicked cell: the name ends in it, the kind finds "Frau" (as it was).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!g.IsEditing());
    QCOMPARE(page.rows(), rows);
}

void TestEditGrid::keyboardAndDoubleClick() {
    FakePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    EditGrid& g = *page.grid;
    QTableView* view = g.GetView();
    g.SetCursor(0);
    view->setFocus();

    // F2 opens the cursor row with the focus in the name editor.
    QTest::keyClick(view, Qt::Key_F2);
    QVERIFY(g.IsEditing());
    QCOMPARE(g.GetEditRow(), 0);
    QVERIFY(page.nameEdit->hasFocus());
    page.nameEdit->setText("Alma");
    // Esc discards the typed name; the stored Alpha stays.
    QTest::keyClick(page.nameEdit, Qt::Key_Escape);
    QVERIFY(!g.IsEditing());
    QCOMPARE(g.Get(0, "NAME"), QVariant("Alpha"));

    QTest::keyClick(view, Qt::Key_F2);
    page.nameEdit->setText("Alma");
    // Return commits the name and logs the update as its last entry.
    QTest::keyClick(page.nameEdit, Qt::Key_Return);
    QVERIFY(!g.IsEditing());
    QCOMPARE(g.Get(0, "NAME"), QVariant("Alma"));
    QVERIFY(page.log.last().startsWith("update@0:Alma"));

    // Insert adds a fourth row; Esc drops it again.
    QTest::keyClick(view, Qt::Key_Insert);
    QVERIFY(g.IsNewRow());
    QCOMPARE(g.GetRowCount(), 4);
    QTest::keyClick(page.nameEdit, Qt::Key_Escape);
    QCOMPARE(g.GetRowCount(), 3);

    // Delete removes only a row the user chose: a cursor the program placed, with the focus
    // brought by code (a click on the page's tab), deletes nothing.
    g.SetCursor(1);
    view->clearFocus();
    view->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(g.GetRowCount(), 3);
    // Up and Down bring the cursor back to row 1 and make it the user's choice, so Delete now
    // removes Beta.
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(g.GetCursor(), 1);
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(g.GetRowCount(), 2);
    QVERIFY(page.log.contains("remove@1:Beta rows 3"));

    const QPoint cell = view->visualRect(view->model()->index(1, 1)).center();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    QVERIFY(g.IsEditing());
    QCOMPARE(g.GetEditRow(), 1);
    QVERIFY(page.nameEdit->isVisible());
    // The name editor is placed over the double-clicked cell.
    QVERIFY(
        view->visualRect(view->model()->index(1, 1)).contains(page.nameEdit->geometry().center()));
}

void TestEditGrid::focusLossCommitsNothing() {
    FakePage page;
    auto* elsewhere = new QLineEdit(&page);
    elsewhere->setGeometry(0, 270, 100, 20);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The page is made the active window so the later focus change really takes effect.
    QApplication::setActiveWindow(&page);
    EditGrid& g = *page.grid;
    g.SetCursor(0);
    page.log.clear();
    QVERIFY(g.DoEdit());
    page.nameEdit->setText("Anders");
    elsewhere->setFocus();
    // A short wait lets the focus events arrive before the checks.
    QTest::qWait(20);
    QVERIFY(g.IsEditing());
    QVERIFY(page.log.isEmpty());
    // The model still holds Alpha while the editor keeps the typed text: losing the focus neither
    // commits nor cancels.
    QCOMPARE(g.GetView()->model()->index(0, 1).data(Qt::EditRole), QVariant("Alpha"));
    QCOMPARE(page.nameEdit->text(), QString("Anders"));
}

void TestEditGrid::clickOnAnotherRowAcceptsTheEdit() {
    FakePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    EditGrid& g = *page.grid;
    QTableView* view = g.GetView();
    g.SetCursor(0);
    g.DoEdit();
    page.nameEdit->setText("Alma");
    page.log.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(2, 1)).center());
    QVERIFY(!g.IsEditing());
    // The update of row 0 fires before the cursor moves to row 2.
    QCOMPARE(page.log, (QStringList{"update@0:Alma rows 3", "change@2"}));
    QCOMPARE(g.GetCursor(), 2);

    // Cursor keys do not leave an edited row.
    g.DoEdit();
    QTest::keyClick(view, Qt::Key_Up);
    QVERIFY(g.IsEditing());
    QCOMPARE(g.GetCursor(), 2);
}

void TestEditGrid::editorsNeverDeleted() {
    FakePage page;
    page.show();
    EditGrid& g = *page.grid;
    QPointer<QWidget> name = page.nameEdit;
    QPointer<QWidget> kind = page.kindEdit;
    // Taken in: hidden, frameless, a child of the grid.
    QCOMPARE(name->parent(), &g);
    QVERIFY(!name->isVisible());
    QVERIFY(!page.nameEdit->hasFrame());
    QVERIFY(!page.kindEdit->hasFrame());

    g.SetCursor(0);
    for (int round = 0; round < 3; ++round) {
        QVERIFY(g.DoEdit());
        QVERIFY(name->isVisible());
        // While editing, the editor is a child of the view's viewport; afterwards it goes back to
        // the grid, hidden.
        QCOMPARE(name->parent(), g.GetView()->viewport());
        // Round 1 cancels, the other rounds accept, so both ways of ending are checked.
        round == 1 ? g.DoCancel() : g.DoAccept();
        QVERIFY(name && kind);
        QCOMPARE(name->parent(), &g);
        QVERIFY(!name->isVisible());
    }
    // A reload while a row is edited, and removing the edited row by code.
    g.DoEdit();
    page.fill();
    QVERIFY(name && kind);
    QVERIFY(!g.IsEditing());
    QVERIFY(!name->isVisible());
    g.SetCursor(1);
    g.DoEdit();
    // Removing the edited row by code ends editing and hands the editors back to the grid.
    g.Remove(1);
    QVERIFY(name && kind);
    QCOMPARE(kind->parent(), &g);
    // Posted deferred deletions are flushed so that an editor scheduled for deletion would be
    // caught.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(name && kind);
}

void TestEditGrid::editorsOnGridDestruction() {
    // The grid goes first: the editors return to the page.
    {
        QWidget page;
        auto* grid = new EditGrid(&page);
        QPointer<QLineEdit> edit = new QLineEdit(&page);
        grid->AddColumn("A", "A").Edit(edit);
        grid->SetOptions(EditGrid::AllOptions);
        grid->Add({"x"});
        grid->SetCursor(0);
        grid->DoEdit();
        delete grid;
        QVERIFY(edit);
        // The editor goes back to the page, which created it, and stays hidden.
        QCOMPARE(edit->parent(), &page);
        QVERIFY(edit->isHidden());
    }
    // The page goes with grid and editor: each is deleted once (the pointer empties).
    {
        auto* page = new QWidget;
        auto* grid = new EditGrid(page);
        QPointer<QLineEdit> edit = new QLineEdit(page);
        grid->AddColumn("A", "A").Edit(edit);
        grid->SetOptions(EditGrid::AllOptions);
        grid->Add({"x"});
        grid->SetCursor(0);
        grid->DoEdit();
        delete page;
        QVERIFY(!edit);
    }
    // An editor that belongs to no widget (a member by value) is left to its owner.
    {
        QLineEdit edit;
        {
            EditGrid grid;
            grid.AddColumn("A", "A").Edit(&edit);
            grid.SetOptions(EditGrid::AllOptions);
            grid.Add({"x"});
            grid.SetCursor(0);
            grid.DoEdit();
        }
        // An editor with no parent is given back with none.
        QVERIFY(edit.parent() == nullptr);
        edit.setText("still here");
    }
}

void TestEditGrid::takesEditorOutOfThePageLayout() {
    QWidget page;
    auto* layout = new AnchorLayout(&page, QSize(800, 548));
    auto* grid = new EditGrid(&page);
    layout->addAnchored(grid, QRect(16, 40, 144, 460));
    auto* edit = new QLineEdit(&page);
    layout->addAnchored(edit, QRect(16, 524, 148, 15));
    // The page's layout places both the grid and the editor before the grid takes the editor in.
    QCOMPARE(layout->count(), 2);
    grid->AddIndex();
    grid->AddColumn("NAME", "Abteilung").Edit(edit);
    QCOMPARE(layout->count(), 1); // the page's layout no longer places it
    page.resize(800, 548);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(!edit->isVisible());
    // The page is given the layout's reference size, so the grid is expected at its anchored
    // rectangle.
    QCOMPARE(grid->geometry(), QRect(16, 40, 144, 460));
}

void TestEditGrid::toolBarShowsPermittedActions_data() {
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("toolBar");
    QTest::addColumn<QStringList>("actions");
    const int all = int(EditGrid::AllOptions);
    QTest::newRow("full") << all << true
                          << QStringList{"Neu", "Bearbeiten", "Löschen", "Übernehmen", "Abbrechen"};
    QTest::newRow("append and remove only")
        << int(EditGrid::Appending | EditGrid::Removing) << true << QStringList{"Neu", "Löschen"};
    QTest::newRow("no append") << int(EditGrid::Editing | EditGrid::Removing | EditGrid::Accepting |
                                      EditGrid::Canceling)
                               << true
                               << QStringList{"Bearbeiten", "Löschen", "Übernehmen", "Abbrechen"};
    QTest::newRow("no remove") << int(EditGrid::Appending | EditGrid::Editing |
                                      EditGrid::Accepting | EditGrid::Canceling)
                               << true
                               << QStringList{"Neu", "Bearbeiten", "Übernehmen", "Abbrechen"};
    // No options give no actions even with the tool bar asked for; all options with the tool bar
    // off give none either.
    QTest::newRow("read-only") << 0 << true << QStringList{};
    QTest::newRow("options without tool bar") << all << false << QStringList{};
}

void TestEditGrid::toolBarShowsPermittedActions() {
    QFETCH(int, options);
    QFETCH(bool, toolBar);
    QFETCH(QStringList, actions);
    FakePage page;
    page.show();
    EditGrid& g = *page.grid;
    g.SetOptions(EditGrid::Options(options));
    g.ShowToolBar(toolBar);
    QStringList shown;
    for (QAction* a : g.GetToolBarActions())
        shown << a->text();
    QCOMPARE(shown, actions);
    // The tool bar counts as shown, and is visible, only when it has an action.
    QCOMPARE(g.IsToolBarShown(), !actions.isEmpty());
    QCOMPARE(g.GetToolBar()->isVisible(), !actions.isEmpty());

    // What is not permitted does not happen, by tool-bar path or key.
    g.SetCursor(0);
    page.log.clear();
    // Each Do call succeeds exactly when its option bit is set; a cancel between them closes what
    // was opened.
    QCOMPARE(g.DoAppend(), bool(options & EditGrid::Appending));
    g.DoCancel();
    QCOMPARE(g.DoEdit(), bool(options & EditGrid::Editing));
    g.DoCancel();
    QCOMPARE(g.DoRemove(), bool(options & EditGrid::Removing));
    // With no options, Insert, F2, Delete and a double click do nothing: no editing, no row lost
    // and no event.
    if (options == 0) {
        QTableView* view = g.GetView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Insert);
        QTest::keyClick(view, Qt::Key_F2);
        QTest::keyClick(view, Qt::Key_Delete);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                           view->visualRect(view->model()->index(0, 1)).center());
        QVERIFY(!g.IsEditing());
        QCOMPARE(g.GetRowCount(), 3);
        QVERIFY(page.log.isEmpty());
    }
}

void TestEditGrid::removingTheLastRowLeavesNoCursor() {
    FakePage page;
    EditGrid& g = *page.grid;
    g.Clear();
    g.Add({1, "Einzig"});
    g.SetCursor(0);
    page.log.clear();
    QVERIFY(g.DoRemove());
    QCOMPARE(g.GetRowCount(), 0);
    // Removing the only row leaves no cursor; further DoRemove and DoEdit calls fail.
    QVERIFY(!g.IsCursor());
    QCOMPARE(page.log, QStringList{"remove@0:Einzig rows 1"});
    QVERIFY(!g.DoRemove());
    QVERIFY(!g.DoEdit());
}

void TestEditGrid::noIndexModeAndDuplicateIds() {
    EditGrid calc; // like the extra-cost grid: no index column
    // Without AddIndex, column 0 holds data and is shown.
    calc.AddColumn("Name", "");
    calc.AddColumn("Anzahl", "Anzahl").AlignRight();
    calc.AddColumn("Summe", "Summe").AlignRight();
    calc.Add({"Mitglieder", 3, "7.50"});
    QVERIFY(calc.IsColumnVisible(0));
    QCOMPARE(calc.Get(0, 0), QVariant("Mitglieder"));
    // AlignRight also centres vertically, both in the column setting and in the model's alignment
    // role.
    QCOMPARE(calc.GetColumnAlign(1), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(calc.GetView()->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));

    EditGrid fees; // three columns share one id and are filled by position
    fees.AddIndex();
    fees.AddColumn("ErfassungsJahr", "Jahr");
    fees.AddColumn("BEZEICHNUNG", "Mitglied");
    // Three columns share the id BEZEICHNUNG; Add fills them by position, and Get by name reads
    // the first, column 2 ("Kinder").
    fees.AddColumn("BEZEICHNUNG", "Beitrag");
    fees.AddColumn("BEZEICHNUNG", "interne Bezeichnung");
    fees.Add({9, 2024, "Kinder", "monatlich", QVariant()});
    QCOMPARE(fees.Get(0, "BEZEICHNUNG"), QVariant("Kinder"));
    QCOMPARE(fees.Get(0, 3), QVariant("monatlich"));
    QVERIFY(fees.Get(0, 4).isNull());
    QCOMPARE(fees.GetColumnTitle(4), QString("interne Bezeichnung"));
    // An unknown id gives -1 from FindColumn and an invalid value from Get.
    QCOMPARE(fees.FindColumn("nothing"), -1);
    QVERIFY(!fees.Get(0, "nothing").isValid());
}

void TestEditGrid::columnWidthsAreShares() {
    // Widths in layout units share the grid's width: 20 : default (50) : 15.
    EditGrid grid;
    grid.AddIndex();
    grid.AddColumn("BEZEICHNUNG", "Bezeichnung", 20);
    grid.AddColumn("VerbindungStr", "Verbindung");
    grid.AddColumn("v_freigabe", "Freigabe", 15);
    grid.resize(425, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView* view = grid.GetView();
    const int avail = view->viewport()->width();
    // The column given no width takes DefaultWidth, which enters the shares as 50.
    QCOMPARE(grid.GetColumnWidth(2), int(EditGrid::DefaultWidth));
    QCOMPARE(view->columnWidth(1) + view->columnWidth(2) + view->columnWidth(3), avail);
    // For instance a 400-pixel viewport gives 400*20/85 = 94 and 400*50/85 = 235, leaving 71 for
    // the third; one pixel of slack covers rounding.
    QVERIFY(qAbs(view->columnWidth(1) - avail * 20 / 85) <= 1);
    QVERIFY(qAbs(view->columnWidth(2) - avail * 50 / 85) <= 1);
    // After a resize the shares still fill the viewport exactly.
    grid.resize(255, 200);
    QTest::qWait(10);
    QCOMPARE(view->columnWidth(1) + view->columnWidth(2) + view->columnWidth(3),
             view->viewport()->width());
}

void TestEditGrid::gridFilledWhileHiddenIsMeasuredWhenShown() {
    // A grid on a page in the background is filled with values wider than their share; when
    // the page comes to the front, every column is as wide as its widest value.
    QWidget page;
    auto* grid = new EditGrid(&page);
    grid->AddIndex();
    grid->AddColumn("NachName", "Nachname", 20);
    grid->AddColumn("VorName", "Vorname", 20);
    grid->setGeometry(0, 0, 300, 200);
    page.resize(300, 200);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The grid is hidden before it is filled, as a page in the background would be.
    grid->hide();
    const QString lang = "Leutheusser-Schnarrenberger-Müller-Lüdenscheidt";
    for (int i = 0; i < 3; ++i)
        grid->Add({i, i == 1 ? lang : "Name " + QString::number(i), "Vorname"});
    // Pending events are processed while it is still hidden, before it is shown.
    QCoreApplication::processEvents();
    grid->show();
    QTableView* view = grid->GetView();
    const int lang1 = view->fontMetrics().horizontalAdvance(lang);
    // The name column must be wider than the long name's text advance, and the second column at
    // least as wide as its caption.
    QVERIFY2(view->columnWidth(1) > lang1, qPrintable(QString::number(view->columnWidth(1))));
    QVERIFY(view->columnWidth(2) >= view->horizontalHeader()->sectionSizeHint(2));

    // Filled again while shown: measured as before, once the filling is done.
    grid->Clear();
    grid->Add({1, "Kurz", lang + lang});
    QCoreApplication::processEvents();
    // Filled again while shown, the column is measured once pending events are processed.
    QVERIFY(view->columnWidth(2) > view->fontMetrics().horizontalAdvance(lang + lang));

    // Emptied and made wider while in the background: when shown, the columns share the new
    // width.
    grid->hide();
    grid->Clear();
    grid->setGeometry(0, 0, 500, 200);
    QCoreApplication::processEvents();
    grid->show();
    // The emptied columns again share the full, now wider viewport.
    QCOMPARE(view->columnWidth(1) + view->columnWidth(2), view->viewport()->width());
    QVERIFY(view->viewport()->width() > 400);
}

// A column is as wide as the widest text it shows, measured as laid out in its row's font, or
// as its caption, whichever is wider: also where the widest text is not the longest, where
// kerning widens a text, and where a text holds characters that change their neighbours.
void TestEditGrid::columnAsWideAsItsWidestText_data() {
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("boldRow"); // -1: none
    QTest::newRow("fewer but wider letters") << QVariantList{"iiiiiii", "WWWW", "iiii"} << -1;
    QTest::newRow("kerning widens") << QVariantList{"-J-J-J-J-J", "-.-.-.-.-.", "--.."} << -1;
    QTest::newRow("tab and combining mark")
        << QVariantList{"Muller", "a\tb\tc", QString("Mu") + QChar(0x0308) + "ller"} << -1;
    QTest::newRow("dates, numbers, Null, empty")
        << QVariantList{QDate(1980, 1, 1), 1234567, 12.5, QVariant(), QString()} << -1;
    QTest::newRow("only Null and empty: the caption") << QVariantList{QVariant(), ""} << -1;
    QTest::newRow("a bold row") << QVariantList{"Vereinsname", "Vereinsname"} << 1;
    QVariantList many;
    // The widest value sits at row 1700 of 3000, far from the top, so every row must be measured.
    for (int i = 0; i < 3000; ++i)
        many << (i == 1700 ? QString("WWWWWWW") : "Name " + QString::number(i));
    QTest::newRow("one wide among many") << many << -1;
    QTest::newRow("one wide among many, in bold") << many << 1700;
}

void TestEditGrid::columnAsWideAsItsWidestText() {
    QFETCH(QVariantList, values);
    QFETCH(int, boldRow);
    QWidget page;
    page.resize(300, 200);
    auto* grid = new EditGrid(&page);
    grid->AddIndex();
    grid->AddColumn("Wert", "Wert");
    grid->setGeometry(0, 0, 20, 200); // narrower than any value: the column takes what it needs
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QList<QVariantList> rows;
    for (int i = 0; i < values.size(); ++i)
        rows << QVariantList{i, values[i]};
    grid->AddRows(rows);
    if (boldRow >= 0) {
        QFont bold("Arial");
        bold.setPixelSize(11);
        bold.setBold(true);
        grid->SetRowFont(boldRow, bold);
    }
    QCoreApplication::processEvents();

    QTableView* view = grid->GetView();
    const QStyle* st = view->style();
    // Expected padding: the style's focus-frame margin plus one on each side, plus one pixel for
    // the grid line when shown; a margin of 2 with the grid gives 2*(2+1)+1 = 7.
    const int margins = 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
                        (view->showGrid() ? 1 : 0);
    // Starting from the header's hint lets the caption win when all values are Null or empty.
    int widest = view->horizontalHeader()->sectionSizeHint(1);
    for (int row = 0; row < grid->GetRowCount(); ++row) {
        const QString text = view->model()->index(row, 1).data().toString();
        const qreal laidOut = QFontMetricsF(grid->GetRowFont(row)).horizontalAdvance(text);
        // The laid-out width in the row's own font is rounded up and widened by one pixel plus
        // padding: 40.3 becomes 41 + 1 + 7 = 49.
        widest = std::max(widest, int(std::ceil(laidOut)) + 1 + margins);
    }
    // The width must match exactly, and never fall below the view's own hint for the column.
    QCOMPARE(view->columnWidth(1), widest);
    QVERIFY(view->columnWidth(1) >= static_cast<QAbstractItemView*>(view)->sizeHintForColumn(1));
}

void TestEditGrid::cellTextsIgnoreTheLocale() {
    const QLocale saved;
    // A German default locale would group digits and use a decimal comma if the grid formatted
    // numbers by locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EditGrid grid;
    grid.AddIndex();
    grid.AddColumn("v", "v");
    grid.Add({1, 1234.5});
    grid.Add({2, QDate(2016, 3, 7)});
    grid.Add({3, 1234567});
    grid.Add({4, QVariant()});
    grid.Add({5, QString("12,50")});
    const QAbstractItemModel* m = grid.GetView()->model();
    // Numbers keep '.' and no grouping, a date reads dd.MM.yyyy, Null is empty, and a text keeps
    // its comma.
    QCOMPARE(m->index(0, 1).data().toString(), QString("1234.5"));
    QCOMPARE(m->index(1, 1).data().toString(), QString("07.03.2016"));
    QCOMPARE(m->index(2, 1).data().toString(), QString("1234567"));
    QCOMPARE(m->index(3, 1).data().toString(), QString(""));
    QCOMPARE(m->index(4, 1).data().toString(), QString("12,50"));
    // The default locale saved at the start is put back.
    QLocale::setDefault(saved);
}

void TestEditGrid::rowFontAndSorting() {
    FakePage page;
    page.show();
    EditGrid& g = *page.grid;
    QFont bold("Arial");
    bold.setPixelSize(11);
    bold.setBold(true);
    g.SetRowFont(1, bold);
    QVERIFY(g.GetRowFont(1).bold());
    QVERIFY(!g.GetRowFont(0).bold());
    // The row font also reaches the model's FontRole for each cell of the row.
    QCOMPARE(g.GetView()->model()->index(1, 2).data(Qt::FontRole).value<QFont>(), bold);
    // Plain rows unless a layout asks for alternating colours.
    QVERIFY(!g.IsColorRows());
    QVERIFY(!g.GetView()->alternatingRowColors());
    g.ColorRows();
    // ColorRows turns on alternating row colours in the view.
    QVERIFY(g.GetView()->alternatingRowColors());

    g.SetCursor(0); // Alpha
    page.log.clear();
    // Descending by name gives Beta, Alpha, then the Null name last; sorting fires no handler.
    g.Sort("NAME", Qt::DescendingOrder);
    QCOMPARE(page.rows(), QString("2:Beta:Frau:\"\"|1:Alpha:Mann:7a|3:<null>:Mann:<null>"));
    QCOMPARE(g.GetCursor(), 1);      // the cursor stays with its row
    QVERIFY(g.GetRowFont(0).bold()); // and so does the font
    QVERIFY(page.log.isEmpty());

    // A header click sorts ascending, a second one descending; numbers by value.
    g.Clear();
    g.Add({1, "a", 10});
    g.Add({2, "b", 9});
    g.Add({3, "c", 100});
    QHeaderView* header = g.GetView()->horizontalHeader();
    // Emitting sectionClicked stands for a click on the KIND column header.
    emit header->sectionClicked(2);
    // Sorted by value, 9 (ID 2), 10 (ID 1), 100 (ID 3); as texts "10" would come before "9".
    QCOMPARE(g.Get(0, "ID"), QVariant(2));
    QCOMPARE(g.Get(2, "ID"), QVariant(3));
    emit header->sectionClicked(2);
    // The second click on the same header reverses the order, putting 100 (ID 3) first.
    QCOMPARE(g.Get(0, "ID"), QVariant(3));
    QVERIFY(page.log.isEmpty());
}

QTEST_MAIN(TestEditGrid)
#include "tst_EditGrid.moc"
