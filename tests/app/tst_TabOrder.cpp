#include "app/AboutDlg.h"
#include "app/ErfassungsjahrDlg.h"
#include "app/SysInfoDlg.h"
#include "app/ZelvorMain.h"
#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "census/MitgliederSeite.h"
#include "census/PersAbteilungenDlg.h"
#include "census/SaktivitaetDlg.h"
#include "club/BeitragSeite.h"
#include "club/VereinsDatenSeite.h"
#include "club/fktinhDlg.h"
#include "intranet/Abschluss_Schritt2.h"
#include "intranet/LoginDlg.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/ReadingOrder.h"
#include "ui/TabCtrl.h"

#include <QGroupBox>
#include <QTabBar>
#include <QTest>

// Tab walks every page and dialog in reading order: through a label box's controls top to
// bottom and left to right, then on to the next box, and from the middle of a page never out
// to the page tabs or the club selector.
class tst_TabOrder : public QObject {
    Q_OBJECT
private slots:
    void pagesOfTheWindow();
    void dialogs();
};

namespace {

bool tabStop(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// The control a focused widget belongs to (a grid for its table, a field for its inner edit).
QWidget* stopOf(QWidget* focused, const QList<QWidget*>& controls) {
    for (QWidget* w = focused; w; w = w->parentWidget())
        if (controls.contains(w))
            return w;
    return focused;
}

// What Tab reaches from the first control of `page` on, as long as it stays on the page.
QList<QWidget*> walk(QWidget* page, const QList<QWidget*>& controls) {
    QList<QWidget*> seen;
    QWidget* window = page->window();
    for (QWidget* c : controls)
        if (tabStop(c->focusProxy() ? c->focusProxy() : c)) {
            c->setFocus(Qt::TabFocusReason);
            seen << c;
            break;
        }
    while (!seen.isEmpty() && seen.size() < 200) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QWidget* now = window->focusWidget();
        if (!now || !page->isAncestorOf(now))
            break;
        now = stopOf(now, controls);
        if (seen.contains(now))
            break;
        seen << now;
    }
    return seen;
}

// The innermost label box around a control's middle; null for none.
const QGroupBox* boxOf(QWidget* page, QWidget* w) {
    const QPoint middle = w->mapTo(page, w->rect().center());
    const QGroupBox* inner = nullptr;
    for (const QGroupBox* box : page->findChildren<QGroupBox*>()) {
        if (!box->isVisible())
            continue;
        const QRect r(box->mapTo(page, QPoint(0, 0)), box->size());
        if (r.contains(middle) &&
            (!inner || r.width() * r.height() < inner->width() * inner->height()))
            inner = box;
    }
    return inner;
}

// Within a label box (or outside all of them) the next stop is never wholly above the one
// before it, nor to its left on the same line.
QStringList againstReading(QWidget* page, const QList<QWidget*>& stops) {
    QStringList found;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        QWidget* a = stops[i - 1];
        QWidget* b = stops[i];
        if (boxOf(page, a) != boxOf(page, b) || a->parentWidget() != b->parentWidget())
            continue;
        const QRect ra(a->mapTo(page, QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(page, QPoint(0, 0)), b->size());
        const bool above = rb.bottom() < ra.top();
        const bool sameLine = rb.top() <= ra.bottom() && ra.top() <= rb.bottom();
        if (above || (sameLine && rb.left() < ra.left()))
            found << a->objectName() + " -> " + b->objectName();
    }
    return found;
}

// Checks one page or dialog: Tab reaches every control that takes it in reading order.
void checkPage(QWidget* page, const QString& name) {
    const QList<QWidget*> controls = ReadingOrder::Controls(page);
    QList<QWidget*> expected;
    for (QWidget* c : controls)
        if (tabStop(c->focusProxy() ? c->focusProxy() : c))
            expected << c;
    const QList<QWidget*> stops = walk(page, controls);
    QStringList walked, wanted;
    for (QWidget* w : stops)
        walked << w->objectName();
    for (QWidget* w : expected)
        wanted << w->objectName();
    QVERIFY2(walked == wanted,
             qPrintable(name + ": " + walked.join(", ") + "\nexpected " + wanted.join(", ")));
    const QStringList wrong = againstReading(page, stops);
    QVERIFY2(wrong.isEmpty(), qPrintable(name + ": " + wrong.join("; ")));
}

// `first` comes right before `second`, or at least before it, on Tab.
int position(const QList<QWidget*>& controls, const QWidget* w) {
    return int(controls.indexOf(const_cast<QWidget*>(w)));
}

} // namespace

void tst_TabOrder::pagesOfTheWindow() {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    QVERIFY(InitUpToLogin(w));
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));

    int pages = 0;
    std::function<void(TabCtrl*, const QString&)> visit = [&](TabCtrl* tabs, const QString& path) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget* page = tabs->widget(i);
            const QString name = path + "/" + tabs->tabText(i);
            ++pages;
            checkPage(page, name);
            if (QTest::currentTestFailed())
                return;
            for (TabCtrl* inner : page->findChildren<TabCtrl*>(Qt::FindDirectChildrenOnly))
                visit(inner, name);
        }
    };
    visit(&WindowAccess(w).Tabs(), "");
    QCOMPARE(pages, 6 + 2 + 4 + 4);

    // The cases that went wrong: the fee's amount, its addition, then "Speichern".
    const WithBeitragLayout& fee = WindowAccess(w).BeitragPage().Layout();
    const QList<QWidget*> feeOrder = ReadingOrder::Controls(const_cast<WithBeitragLayout*>(&fee));
    QCOMPARE(position(feeOrder, fee.BeitragInterneBez), position(feeOrder, fee.BeitragBetrag) + 1);
    QCOMPARE(position(feeOrder, fee.BeitragSpeichern),
             position(feeOrder, fee.BeitragInterneBez) + 1);
    WindowAccess(w).Tabs().setCurrentWidget(&WindowAccess(w).BeitragPage().Layout());
    fee.BeitragBetrag->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(fee.BeitragBetrag, "3,00");
    QTest::keyClick(fee.BeitragBetrag, Qt::Key_Tab);
    QTest::keyClicks(w.focusWidget(), "Kinderbeitrag");
    QCOMPARE(fee.BeitragInterneBez->text(), QString("Kinderbeitrag"));
    // The member page: the filter (Name, then Vorname) before the grid.
    const WithMitgliedImportDatenLayout& members = WindowAccess(w).MitgliederPage().Layout();
    const QList<QWidget*> memberOrder =
        ReadingOrder::Controls(const_cast<WithMitgliedImportDatenLayout*>(&members));
    QVERIFY(position(memberOrder, members.NameEdit) < position(memberOrder, members.VorNameEdit));
    QVERIFY(position(memberOrder, members.VorNameEdit) <
            position(memberOrder, members.MitgliederListe));
    // The club's address: "Speichern" stands left of "Ändern Abbruch".
    const WithVereinsDatenLayout& club = WindowAccess(w).VereinsDatenPage().Layout();
    const QList<QWidget*> clubOrder =
        ReadingOrder::Controls(const_cast<WithVereinsDatenLayout*>(&club));
    QCOMPARE(position(clubOrder, club.VereinAdresseAbbruchButton),
             position(clubOrder, club.VereinAdresseSpeichernButton) + 1);
    QVERIFY(position(clubOrder, club.VereinStadtStaticText) <
            position(clubOrder, club.VereinAdresseSpeichernButton));
}

void tst_TabOrder::dialogs() {
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.emplace_back(new WithAboutLayout);
    dialogs.emplace_back(new WithErfassungsjahrLayout);
    dialogs.emplace_back(new WithSysInfo);
    dialogs.emplace_back(new WithLogin);
    dialogs.emplace_back(new Abschluss_Schritt2);
    dialogs.emplace_back(new Withfktinh);
    auto* departments = new WithPersAbteilungen;
    dialogs.emplace_back(departments);
    dialogs.emplace_back(new WithSaktivitaetLayout);
    for (const auto& d : dialogs) {
        d->show();
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        checkPage(d.get(), d->metaObject()->className());
        if (QTest::currentTestFailed())
            return;
    }
    // The person's departments: the club's list, ">" (placed above "<"), "<", the person's list.
    const QList<QWidget*> order = ReadingOrder::Controls(departments);
    QCOMPARE(position(order, departments->AddAbtBtn), position(order, departments->VerAbt) + 1);
    QCOMPARE(position(order, departments->DelAbtBtn), position(order, departments->AddAbtBtn) + 1);
    QCOMPARE(position(order, departments->PersAbt), position(order, departments->DelAbtBtn) + 1);
}

QTEST_MAIN(tst_TabOrder)
#include "tst_TabOrder.moc"
