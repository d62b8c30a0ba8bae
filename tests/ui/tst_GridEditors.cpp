// The page's own controls as column editors of a grid: values pass through the editors'
// value property in both directions, Null survives an edit that does not touch the cell,
// and the controls outlive every edit.
#include "ui/DropDate.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/EditString.h"
#include "ui/LayoutBuilder.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// Builds the page's grid and four controls, then makes the controls the column editors. After the
// ID index the columns are NAME, JAHR, GEB and ART, in that order, so every Add list gives its
// values in that order with the ID first.
struct Page : QWidget {
    EditGrid* grid;
    EditString* name;
    EditIntSpin* year;
    DropDate* born;
    DropList* kind;
    Page() {
        LayoutBuilder b(this, QSize(400, 300));
        grid = b.add<EditGrid>("grid", {4, 4, 392, 200});
        name = b.add<EditString>("name", {4, 210, 100, 19});
        // The spin's range of 1890 to 2100 holds every year used below.
        year = b.add<EditIntSpin>("year", {4, 232, 60, 19}, {.min = 1890, .max = 2100});
        born = b.add<DropDate>("born", {4, 254, 100, 19});
        kind = b.add<DropList>("kind", {110, 210, 100, 19});
        // The list values 1 and 2 are the ones the tests store in ART.
        kind->Add(1, "Mann");
        kind->Add(2, "Frau");
        grid->AddIndex("ID");
        grid->AddColumn("NAME", "Name").Edit(name);
        grid->AddColumn("JAHR", "Jahr").Edit(year);
        grid->AddColumn("GEB", "Geboren").Edit(born);
        grid->AddColumn("ART", "Art").Edit(kind);
        grid->SetOptions(EditGrid::AllOptions);
    }
};
} // namespace

class TestGridEditors : public QObject {
    Q_OBJECT
private slots:
    void editedValuesReachTheRow();
    void untouchedNullStaysNull();
    void refusedUpdateRestoresAndEditorsSurvive();
    void tabStaysInTheEditedRow_data();
    void tabStaysInTheEditedRow();
};

// StartEdit loads the row into the editors, which is checked through their "value" property.
// SetEditorValue writes through that same property, and DoAccept writes the values back to the
// row.
void TestGridEditors::editedValuesReachTheRow() {
    Page page;
    page.show();
    page.grid->Add({7, "Alt", 1950, QDate(1950, 3, 1), 1});
    int updates = 0;
    // Captured by reference; the grid and the lambda die with page before updates goes out of
    // scope.
    page.grid->WhenUpdateRow = [&] { ++updates; };
    QVERIFY(page.grid->StartEdit(0));
    QCOMPARE(page.year->property("value").toInt(), 1950);
    QCOMPARE(page.kind->property("value").toInt(), 1);
    QVERIFY(page.grid->SetEditorValue("NAME", "Neu"));
    QVERIFY(page.grid->SetEditorValue("JAHR", 1960));
    QVERIFY(page.grid->SetEditorValue("GEB", QDate(1960, 12, 24)));
    QVERIFY(page.grid->SetEditorValue("ART", 2));
    QVERIFY(page.grid->DoAccept());
    // Four changed cells still make just one update for the one accepted row.
    QCOMPARE(updates, 1);
    QCOMPARE(page.grid->Get(0, "NAME").toString(), QString("Neu"));
    QCOMPARE(page.grid->Get(0, "JAHR").toInt(), 1960);
    QCOMPARE(page.grid->Get(0, "GEB").toDate(), QDate(1960, 12, 24));
    QCOMPARE(page.grid->Get(0, "ART").toInt(), 2);
}

// A row with Null in JAHR, GEB and ART; only NAME is edited.
void TestGridEditors::untouchedNullStaysNull() {
    Page page;
    page.show();
    page.grid->Add({1, "X", QVariant(), QVariant(), QVariant()});
    QVERIFY(page.grid->StartEdit(0));
    // The editors must report Null, not a number or a date put in its place.
    QVERIFY(page.year->property("value").isNull());
    QVERIFY(page.born->property("value").isNull());
    QVERIFY(page.grid->SetEditorValue("NAME", "Y"));
    QVERIFY(page.grid->DoAccept());
    QVERIFY(page.grid->Get(0, "JAHR").isNull());
    QVERIFY(page.grid->Get(0, "GEB").isNull());
    QVERIFY(page.grid->Get(0, "ART").isNull());
}

void TestGridEditors::refusedUpdateRestoresAndEditorsSurvive() {
    // A QPointer becomes null once its widget is destroyed, so it shows whether the editors
    // outlived each refused edit.
    QPointer<QWidget> name, year;
    {
        Page page;
        page.show();
        name = page.name;
        year = page.year;
        page.grid->Add({1, "A", 2000, QVariant(), 1});
        // Each accept is refused from inside the update handler, so the cell is expected back at
        // 2000 every round.
        page.grid->WhenUpdateRow = [&] { page.grid->CancelUpdate(); };
        for (int i = 0; i < 3; ++i) {
            QVERIFY(page.grid->StartEdit(0));
            QVERIFY(page.grid->SetEditorValue("JAHR", 1999));
            // The result is ignored; only the restored cell and the surviving editors matter here.
            page.grid->DoAccept();
            QCOMPARE(page.grid->Get(0, "JAHR").toInt(), 2000);
            QVERIFY(!name.isNull() && !year.isNull());
        }
    }
    QVERIFY(name.isNull()); // gone with the page, exactly once
}

// Tab and Shift+Tab go from editor to editor of the edited row, round at its ends, and never to
// the page's next control; the texts typed so far stay; Enter accepts and Esc cancels.
void TestGridEditors::tabStaysInTheEditedRow_data() {
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<int>("endKey");
    // Both Key_Return and Key_Enter are tried as the accepting key, one on each kind of row.
    QTest::newRow("new row, Enter") << true << int(Qt::Key_Return);
    QTest::newRow("new row, Esc") << true << int(Qt::Key_Escape);
    QTest::newRow("edited row, Enter") << false << int(Qt::Key_Enter);
    QTest::newRow("edited row, Esc") << false << int(Qt::Key_Escape);
}

void TestGridEditors::tabStaysInTheEditedRow() {
    QFETCH(bool, newRow);
    QFETCH(int, endKey);
    Page p;
    // If a Tab ever escaped the row, it would land on this button, which is checked further down.
    auto* after = new QPushButton("Weiter", &p); // the page's next control after the grid
    after->setGeometry(300, 270, 80, 24);
    p.show();
    // Key clicks reach QApplication::focusWidget only while the page is the active window.
    QApplication::setActiveWindow(&p);
    QVERIFY(QTest::qWaitForWindowActive(&p));
    EditGrid& g = *p.grid;
    g.Add({7, "Alt", 1950, QDate(1950, 1, 2), 1});
    // With the cursor on row 0, DoEdit edits that row and DoAppend starts a new one.
    g.SetCursor(0);
    QVERIFY(newRow ? g.DoAppend() : g.DoEdit());
    // Maps the focus to one of the four editors; focus on an inner child of an editor counts as
    // that editor.
    const auto focused = [&]() -> QWidget* {
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* e : {(QWidget*)p.name, (QWidget*)p.year, (QWidget*)p.born, (QWidget*)p.kind})
            if (focus && (focus == e || e->isAncestorOf(focus)))
                return e;
        return nullptr;
    };
    const auto type = [](const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        // Select all first so that the typed text replaces the cell's old content.
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier); // replace what the cell had
        QTest::keyClicks(focus, text);
    };
    const auto tab = [](bool forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
    };
    QCOMPARE(focused(), p.name);
    type("Neu");
    tab(true);
    QCOMPARE(focused(), p.year);
    type("1984");
    tab(true);
    QCOMPARE(focused(), p.born);
    type("03.04.1984");
    tab(true);
    QCOMPARE(focused(), p.kind);
    tab(true); // round to the start
    QCOMPARE(focused(), p.name);
    // Shift+Tab on the first editor wraps round to the last one.
    tab(false); // and back round to the end
    QCOMPARE(focused(), p.kind);
    // Backtab is the key code that Shift+Tab can arrive as, so this form is checked too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focused(), p.born);
    QVERIFY(!after->hasFocus());
    QVERIFY(g.IsEditing());
    QCOMPARE(p.name->text(), QString("Neu"));
    QCOMPARE(p.born->text(), QString("03.04.1984"));
    // Before any Enter, the edited row already holds the typed year and date, written back when
    // Tab left each editor. For a new row, GetEditRow is the appended row.
    const int row = g.GetEditRow();
    QCOMPARE(g.Get(row, "JAHR").toInt(), 1984);
    QCOMPARE(g.Get(row, "GEB"), QVariant(QDate(1984, 4, 3)));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(endKey));
    QVERIFY(!g.IsEditing());
    // Esc drops an appended row, so the count stays at 1, and leaves row 0 with its old values in
    // both cases.
    if (endKey == Qt::Key_Escape) {
        QCOMPARE(g.GetRowCount(), 1);
        QCOMPARE(g.Get(0, "NAME"), QVariant("Alt"));
        QCOMPARE(g.Get(0, "JAHR").toInt(), 1950);
    } else {
        // Enter on a new row appends it as row 1; on an edited row it changes row 0, so last is 1
        // or 0.
        QCOMPARE(g.GetRowCount(), newRow ? 2 : 1);
        const int last = g.GetRowCount() - 1;
        QCOMPARE(g.Get(last, "NAME"), QVariant("Neu"));
        QCOMPARE(g.Get(last, "JAHR").toInt(), 1984);
        QCOMPARE(g.Get(last, "GEB"), QVariant(QDate(1984, 4, 3)));
    }
}

QTEST_MAIN(TestGridEditors)
#include "tst_GridEditors.moc"
