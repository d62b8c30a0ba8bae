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
    void aPageShownAgainFocusesItsOpenRow_data();
    void aPageShownAgainFocusesItsOpenRow();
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

// The focus is in `typing`, and 8 typed goes on after `before` there; else what is wrong.
QString typingGoesOn(QWidget* typing, const QString& before) {
    QApplication::processEvents();
    if (QWidget* focus = RealStart::Focus(); focus != typing)
        return "the focus is on " + (focus ? focus->objectName() : QString("nothing"));
    RealStart::Type("8");
    const QString now = typedText(typing);
    return now == before + "8" ? QString() : "typed " + now;
}

// From the window as a real start leaves it: census page A shown by a click on its tab, its
// row put into editing with F2, Tab to the next editor, 7 typed at its end. The editor typed
// into; null (after a failed check) when the way there failed.
QWidget* typeIntoCensusRow(ZelvorMain& w) {
    if (!RealStart::ClickTab(WindowAccess(w).Tabs().tabBar(), "Bestandserhebung"))
        return nullptr;
    EditGrid& grid = *WindowAccess(w).SeiteAPage().Layout().SeiteAGrid;
    if (!grid.isAncestorOf(RealStart::Focus()))
        return nullptr;
    RealStart::Key(Qt::Key_Down);
    RealStart::Key(Qt::Key_F2); // the row in editing, from the birth year to the counts
    RealStart::Key(Qt::Key_Tab);
    QWidget* typing = RealStart::Focus();
    if (!grid.IsEditing() || !typing || !grid.isAncestorOf(typing) || typing == grid.GetView())
        return nullptr;
    RealStart::Key(Qt::Key_End);
    RealStart::Type("7");
    return typing;
}
} // namespace

void tst_UngespeicherteEingabenFokus::neinPutsTheFocusBackIntoTheEdit_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("cell editor of census page A, census deleted") << "census deleted";
    QTest::newRow("office address, club chosen with the keys") << "club switch";
    // The command on another tab than the input: the input's tabs are shown again.
    QTest::newRow("cell editor of census page A, recalculated on the member list")
        << "census recalculated";
    QTest::newRow("office address, Person Anlegen on the officials' tab") << "person created";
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
    if (path.startsWith("census")) {
        typing = typeIntoCensusRow(w);
        QVERIFY(typing);
        QWidget* button = w.findChild<QWidget*>("BeDelBtn");
        if (path == "census recalculated") {
            QVERIFY(RealStart::ClickTab(tabs.tabBar(), "Mitglieder Liste"));
            button = w.findChild<QWidget*>("BeBerechnBtn");
        }
        command = [button] { RealStart::Click(button); };
    } else {
        QVERIFY(RealStart::ClickTab(tabs.tabBar(), "Aktuelle Vereinsdaten"));
        typing = WindowAccess(w).VereinsDatenPage().Layout().VereinStrasseStaticText;
        RealStart::Click(typing);
        QCOMPARE(RealStart::Focus(), typing);
        RealStart::Key(Qt::Key_End);
        RealStart::Type("7");
        if (path == "person created") {
            QVERIFY(RealStart::ClickTab(tabs.tabBar(), "Vorstand"));
            QWidget* button = w.findChild<QWidget*>("PersonAnlegenBtn");
            command = [button] { RealStart::Click(button); };
        } else {
            // Shift+Tab up to the club selector, where Down chooses the next club.
            for (int i = 0; i < 10 && RealStart::Focus() != &WindowAccess(w).VereinAuswahl(); ++i)
                RealStart::Key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(RealStart::Focus(), &WindowAccess(w).VereinAuswahl());
            command = [] { RealStart::Key(Qt::Key_Down); };
        }
    }
    const QString before = typedText(typing);
    QVERIFY2(before.endsWith("7"), qPrintable(typing->metaObject()->className() + (": " + before)));
    // A command that deletes the stored census asks about that first: "Ja" to it.
    const QStringList asked = path == "census deleted"
                                  ? RealStart::AnswerBoxes(command, {"Ja", "Nein"}).mid(1)
                                  : QStringList{RealStart::AnswerBox(command, "Nein")};
    QCOMPARE(asked, QStringList{UnsavedInput::Question()});
    const QString fault = typingGoesOn(typing, before);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_UngespeicherteEingabenFokus::aPageShownAgainFocusesItsOpenRow_data() {
    QTest::addColumn<QString>("away");
    QTest::newRow("tab clicked") << "click";
    QTest::newRow("Ctrl+PageDown") << "next";
    QTest::newRow("Ctrl+PageUp") << "previous";
}

// A row of census page A in editing, the user goes to another page and comes back (a click on
// the tab, the page keys): the focus is in the row's editor the user was typing in, not on the
// grid (which takes no digits while a row is open), and typing goes on there.
void tst_UngespeicherteEingabenFokus::aPageShownAgainFocusesItsOpenRow() {
    QFETCH(QString, away);
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    TabCtrl& tabs = WindowAccess(w).Tabs();
    QWidget* typing = typeIntoCensusRow(w);
    QVERIFY(typing);
    const QString before = typedText(typing);
    QVERIFY2(before.endsWith("7"), qPrintable(before));
    const int census = tabs.currentIndex();
    if (away == "click") {
        QVERIFY(RealStart::ClickTab(tabs.tabBar(), "Mitglieder Liste"));
        QVERIFY(RealStart::ClickTab(tabs.tabBar(), "Bestandserhebung"));
    } else {
        const Qt::Key there = away == "next" ? Qt::Key_PageDown : Qt::Key_PageUp;
        const Qt::Key back = away == "next" ? Qt::Key_PageUp : Qt::Key_PageDown;
        RealStart::Key(there, Qt::ControlModifier);
        QVERIFY(tabs.currentIndex() != census);
        RealStart::Key(back, Qt::ControlModifier);
    }
    QCOMPARE(tabs.currentIndex(), census);
    const QString fault = typingGoesOn(typing, before);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_UngespeicherteEingabenFokus)
#include "tst_UngespeicherteEingabenFokus.moc"
