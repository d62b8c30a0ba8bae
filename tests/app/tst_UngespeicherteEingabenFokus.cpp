#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "census/BeSeiteA.h"
#include "club/VereinsDatenSeite.h"
#include "support/RealStart.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/TabCtrl.h"
#include "ui/UnsavedInput.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTableView>

// Where the focus is after "Nein" to the question before typed input would be lost: back where
// the user was typing. From the window as a real start leaves it (a class of its own: a test
// program whose event loop was ended, as "Beenden" does, runs no dialog any more).
class tst_UngespeicherteEingabenFokus : public QObject {
    Q_OBJECT
private slots:
    void neinPutsTheFocusBackIntoTheEdit_data();
    void neinPutsTheFocusBackIntoTheEdit();
};

namespace {
// The text of a field or cell editor (the line edit inside a spin box or a date field).
QString typedText(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* edit = w ? w->findChild<QLineEdit*>() : nullptr)
        return edit->text();
    return QString();
}
} // namespace

void tst_UngespeicherteEingabenFokus::neinPutsTheFocusBackIntoTheEdit_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("cell editor of census page A, census deleted") << "census deleted";
    QTest::newRow("office address, club chosen with the keys") << "club switch";
}

// From the window as a real start leaves it, the user types into a cell editor or a field, then
// starts a command that would lose it (a click on its button, a key in the club selector) and
// answers "Nein": the focus is back where the user was typing, and the next keys go on there.
void tst_UngespeicherteEingabenFokus::neinPutsTheFocusBackIntoTheEdit() {
    QFETCH(QString, path);
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    TabCtrl& tabs = WindowAccess(w).Tabs();
    QWidget* typing = nullptr;
    std::function<void()> command;
    if (path == "census deleted") {
        QVERIFY(RealStart::ClickTab(tabs.tabBar(), "Bestandserhebung"));
        EditGrid& grid = *WindowAccess(w).SeiteAPage().Layout().SeiteAGrid;
        QVERIFY(grid.isAncestorOf(RealStart::Focus()));
        RealStart::Key(Qt::Key_Down);
        RealStart::Key(Qt::Key_F2); // the row in editing, from the birth year to the counts
        QVERIFY(grid.IsEditing());
        RealStart::Key(Qt::Key_Tab);
        typing = RealStart::Focus();
        QVERIFY(typing && grid.isAncestorOf(typing) && typing != grid.GetView());
        RealStart::Key(Qt::Key_End);
        RealStart::Type("7");
        QWidget* button = w.findChild<QWidget*>("BeDelBtn");
        command = [button] { RealStart::Click(button); };
    } else {
        QVERIFY(RealStart::ClickTab(tabs.tabBar(), "Aktuelle Vereinsdaten"));
        typing = WindowAccess(w).VereinsDatenPage().Layout().VereinStrasseStaticText;
        RealStart::Click(typing);
        QCOMPARE(RealStart::Focus(), typing);
        RealStart::Key(Qt::Key_End);
        RealStart::Type("7");
        // Shift+Tab up to the club selector, where Down chooses the next club.
        for (int i = 0; i < 10 && RealStart::Focus() != &WindowAccess(w).VereinAuswahl(); ++i)
            RealStart::Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(RealStart::Focus(), &WindowAccess(w).VereinAuswahl());
        command = [] { RealStart::Key(Qt::Key_Down); };
    }
    const QString before = typedText(typing);
    QVERIFY2(before.endsWith("7"), qPrintable(typing->metaObject()->className() + (": " + before)));
    QCOMPARE(RealStart::AnswerBox(command, "Nein"), UnsavedInput::Question());
    QApplication::processEvents();
    QVERIFY2(
        RealStart::Focus() == typing,
        qPrintable(RealStart::Focus() ? RealStart::Focus()->objectName() : QString("(no focus)")));
    RealStart::Type("8");
    QCOMPARE(typedText(typing), before + "8");
}

QTEST_MAIN(tst_UngespeicherteEingabenFokus)
#include "tst_UngespeicherteEingabenFokus.moc"
