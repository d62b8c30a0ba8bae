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
#include <QtTest>

namespace {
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
        year = b.add<EditIntSpin>("year", {4, 232, 60, 19}, {.min = 1890, .max = 2100});
        born = b.add<DropDate>("born", {4, 254, 100, 19});
        kind = b.add<DropList>("kind", {110, 210, 100, 19});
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
};

void TestGridEditors::editedValuesReachTheRow() {
    Page page;
    page.show();
    page.grid->Add({7, "Alt", 1950, QDate(1950, 3, 1), 1});
    int updates = 0;
    page.grid->WhenUpdateRow = [&] { ++updates; };
    QVERIFY(page.grid->StartEdit(0));
    QCOMPARE(page.year->property("value").toInt(), 1950);
    QCOMPARE(page.kind->property("value").toInt(), 1);
    QVERIFY(page.grid->SetEditorValue("NAME", "Neu"));
    QVERIFY(page.grid->SetEditorValue("JAHR", 1960));
    QVERIFY(page.grid->SetEditorValue("GEB", QDate(1960, 12, 24)));
    QVERIFY(page.grid->SetEditorValue("ART", 2));
    QVERIFY(page.grid->DoAccept());
    QCOMPARE(updates, 1);
    QCOMPARE(page.grid->Get(0, "NAME").toString(), QString("Neu"));
    QCOMPARE(page.grid->Get(0, "JAHR").toInt(), 1960);
    QCOMPARE(page.grid->Get(0, "GEB").toDate(), QDate(1960, 12, 24));
    QCOMPARE(page.grid->Get(0, "ART").toInt(), 2);
}

void TestGridEditors::untouchedNullStaysNull() {
    Page page;
    page.show();
    page.grid->Add({1, "X", QVariant(), QVariant(), QVariant()});
    QVERIFY(page.grid->StartEdit(0));
    QVERIFY(page.year->property("value").isNull());
    QVERIFY(page.born->property("value").isNull());
    QVERIFY(page.grid->SetEditorValue("NAME", "Y"));
    QVERIFY(page.grid->DoAccept());
    QVERIFY(page.grid->Get(0, "JAHR").isNull());
    QVERIFY(page.grid->Get(0, "GEB").isNull());
    QVERIFY(page.grid->Get(0, "ART").isNull());
}

void TestGridEditors::refusedUpdateRestoresAndEditorsSurvive() {
    QPointer<QWidget> name, year;
    {
        Page page;
        page.show();
        name = page.name;
        year = page.year;
        page.grid->Add({1, "A", 2000, QVariant(), 1});
        page.grid->WhenUpdateRow = [&] { page.grid->CancelUpdate(); };
        for (int i = 0; i < 3; ++i) {
            QVERIFY(page.grid->StartEdit(0));
            QVERIFY(page.grid->SetEditorValue("JAHR", 1999));
            page.grid->DoAccept();
            QCOMPARE(page.grid->Get(0, "JAHR").toInt(), 2000);
            QVERIFY(!name.isNull() && !year.isNull());
        }
    }
    QVERIFY(name.isNull()); // gone with the page, exactly once
}

QTEST_MAIN(TestGridEditors)
#include "tst_GridEditors.moc"
