#include "app/AboutDlg.h"
#include "app/ErfassungsjahrDlg.h"
#include "app/SysInfoDlg.h"
#include "app/ZelvorMain.h"
#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "app/layouts/WithZelvorMainLayout.h"
#include "intranet/LoginDlg.h"
#include "support/TestSeams.h"
#include "ui/AnchorLayout.h"
#include "ui/CaptionFit.h"
#include "ui/EditGrid.h"
#include "ui/ProgressDialog.h"
#include "ui/TabCtrl.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// What a new user sees on every page and dialog, at the zoom of the tests and at the zoom of
// the running font, in the window at its opening size, on a 1366 x 768 and on a 1920 x 1080
// screen: no control covers another, every caption shows whole, each page keeps its own size
// and scrolls where its tab is smaller, and every button lies on its page.
class TestPageFit : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { AnchorLayout::setZoom(1.0); }
    void pagesAndWindow_data();
    void pagesAndWindow();
    void windowOpensWithEveryPageWhole();
    void dialogs_data() { pagesAndWindow_data(); }
    void dialogs();
    void captionFontShrinksOnlyAsFarAsNeeded();
    void onlyTheClubsLinksHaveColouredRows();
};

namespace {

// Column editors that stand on page B until its grid takes them in; in a grid they show only
// inside the edited row.
const QStringList kEditorsOnThePage = {"MannEdit", "FrauEdit"};

// The controls that a layout places, as far as they show.
QList<QWidget*> placedControls(QWidget* parent) {
    QList<QWidget*> out;
    QLayout* layout = parent->layout();
    if (!layout)
        return out;
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* w = layout->itemAt(i)->widget())
            if (!w->isHidden() && !kEditorsOnThePage.contains(w->objectName()))
                out << w;
    return out;
}

// Two controls of one layout overlap unless one is a label box that frames the other whole
// (boxes may frame boxes, but no frame may run through another control).
QStringList overlaps(QWidget* parent) {
    QStringList found;
    const QList<QWidget*> controls = placedControls(parent);
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            const QRect ra = a->geometry();
            const QRect rb = b->geometry();
            if (!ra.intersects(rb))
                continue;
            const bool boxA = qobject_cast<QGroupBox*>(a) != nullptr;
            const bool boxB = qobject_cast<QGroupBox*>(b) != nullptr;
            if ((boxA && ra.contains(rb)) || (boxB && rb.contains(ra)))
                continue;
            found << QString("%1 %2 / %3 %4")
                         .arg(a->objectName())
                         .arg(QString("(%1,%2 %3x%4)")
                                  .arg(ra.x())
                                  .arg(ra.y())
                                  .arg(ra.width())
                                  .arg(ra.height()))
                         .arg(b->objectName())
                         .arg(QString("(%1,%2 %3x%4)")
                                  .arg(rb.x())
                                  .arg(rb.y())
                                  .arg(rb.width())
                                  .arg(rb.height()));
        }
    }
    return found;
}

QStringList cutCaptions(QWidget* parent) {
    QStringList found;
    for (QWidget* w : placedControls(parent))
        if (!CaptionFit::fits(w))
            found << QString("%1 \"%2\" needs %3, has %4")
                         .arg(w->objectName(), CaptionFit::text(w))
                         .arg(CaptionFit::neededWidth(w))
                         .arg(w->width());
    return found;
}

// Controls that lie (partly) outside their page, where no scrolling reaches them.
QStringList outside(QWidget* page) {
    QStringList found;
    for (QWidget* w : placedControls(page))
        if (!page->rect().contains(w->geometry()))
            found << w->objectName();
    return found;
}

struct ShownPage {
    QString name;
    QWidget* page;
    QScrollArea* area;
};

// Shows every page of a tab control, and of the tab controls on those pages, in turn.
void visitPages(TabCtrl* tabs, const QString& path, const std::function<void(ShownPage)>& visit) {
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget* page = tabs->widget(i);
        const QString name = path + "/" + tabs->tabText(i);
        visit({name, page, tabs->scrollArea(i)});
        for (TabCtrl* inner : page->findChildren<TabCtrl*>(Qt::FindDirectChildrenOnly))
            visitPages(inner, name, visit);
    }
}

std::unique_ptr<ZelvorMain> startWindow() {
    auto w = std::make_unique<ZelvorMain>();
    w->SplashWaitMs = 0;
    return InitUpToLogin(*w) ? std::move(w) : nullptr;
}

} // namespace

void TestPageFit::pagesAndWindow_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom of the font") << AnchorLayout::zoomFromFont();
}

void TestPageFit::pagesAndWindow() {
    QFETCH(double, zoom);
    AnchorLayout::setZoom(zoom);
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    auto w = startWindow();
    QVERIFY(w);
    // The window may be smaller than its design: it fits a 1366 x 768 screen with its frame.
    QVERIFY(w->minimumSizeHint().width() <= 1300 && w->minimumSizeHint().height() <= 700);
    QVERIFY(w->minimumSize().width() <= 1300 && w->minimumSize().height() <= 700);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    const QList<QSize> sizes = {w->size(), QSize(1366 - 16, 768 - 48), QSize(1920 - 16, 1080 - 48)};
    QStringList faults; // all of them at once, page by page
    for (const QSize& size : sizes) {
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        QApplication::processEvents();
        const QString at = QString("%1x%2 ").arg(size.width()).arg(size.height());
        for (const QString& f : overlaps(w->MainLayout) + cutCaptions(w->MainLayout))
            faults << at + "main window: " + f;
        int visited = 0;
        visitPages(w->tabs, "", [&](ShownPage p) {
            ++visited;
            const QString where = at + p.name + ": ";
            // The page keeps its own size at the top left of its tab.
            if (p.page->size() != p.page->sizeHint() || p.page->pos() != QPoint(0, 0))
                faults << where + "not at its own size at the top left";
            for (const QString& f : overlaps(p.page) + cutCaptions(p.page))
                faults << where + f;
            for (const QString& f : outside(p.page))
                faults << where + f + " lies off the page";
            // Where the tab is smaller than the page, the page scrolls to its far edges.
            const QSize room = p.area->viewport()->size();
            if (p.area->horizontalScrollBar()->maximum() !=
                    std::max(0, p.page->width() - room.width()) ||
                p.area->verticalScrollBar()->maximum() !=
                    std::max(0, p.page->height() - room.height()))
                faults << where + "does not scroll to its edges";
        });
        QCOMPARE(visited, 6 + 2 + 4 + 4);
    }
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join("\n")));
}

// With room enough on the screen the window opens so that no page needs to scroll, the
// officials' sub-pages (taller than their tab's design) included.
void TestPageFit::windowOpensWithEveryPageWhole() {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    auto w = startWindow();
    QVERIFY(w);
    w->resize(w->sizeHint());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->width() > 800 || w->height() > 600);
    visitPages(w->tabs, "", [](ShownPage p) {
        const QSize room = p.area->viewport()->size();
        QVERIFY2(room.width() >= p.page->width() && room.height() >= p.page->height(),
                 qPrintable(p.name));
    });
    // The officials' tab control has grown below its design to show its sub-pages whole.
    QVERIFY(w->VorstandLayout->VorstandTab->height() > 476);
}

void TestPageFit::dialogs() {
    QFETCH(double, zoom);
    AnchorLayout::setZoom(zoom);
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.emplace_back(new WithAboutLayout);
    dialogs.emplace_back(new WithErfassungsjahrLayout);
    dialogs.emplace_back(new WithSysInfo);
    dialogs.emplace_back(new WithLogin);
    auto* progress = new WithProgressDialog(WithProgressDialog::Cancel::Yes);
    CtrlLayoutProgress(*progress, "Fortschritt");
    progress->StatusTxt->setText("Verbindung zum Intranet...");
    dialogs.emplace_back(progress);
    for (const auto& d : dialogs) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const QString name = d->metaObject()->className();
        QVERIFY2(overlaps(d.get()).isEmpty(),
                 qPrintable(name + ": " + overlaps(d.get()).join("; ")));
        QVERIFY2(cutCaptions(d.get()).isEmpty(),
                 qPrintable(name + ": " + cutCaptions(d.get()).join("; ")));
    }
}

// A caption that fits keeps the layout's font; one that does not shrinks by whole pixels until
// it fits, and grows back when its room widens.
void TestPageFit::captionFontShrinksOnlyAsFarAsNeeded() {
    QWidget page;
    auto* layout = new AnchorLayout(&page, QSize(300, 100));
    auto* wide = new QLabel("Abteilung:", &page);
    auto* narrow = new QLabel("Abteilung:", &page);
    QFont big = narrow->font();
    big.setPixelSize(20);
    narrow->setFont(big);
    layout->addAnchored(wide, QRect(0, 0, 200, 30));
    layout->addAnchored(narrow, QRect(0, 40, 60, 30), AnchorLayout::H::LeftRight);
    layout->fitCaption(wide);
    layout->fitCaption(narrow);
    page.resize(300, 100);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(CaptionFit::fits(narrow));
    QCOMPARE(wide->font(), page.font());
    QVERIFY(narrow->font().pixelSize() < 20);
    QCOMPARE(narrow->geometry(), QRect(0, 40, 60, 30));
    QFont oneLarger = narrow->font();
    oneLarger.setPixelSize(narrow->font().pixelSize() + 1);
    QVERIFY(CaptionFit::neededWidth(narrow, oneLarger) > 60);

    page.resize(600, 100); // the stretched caption has room again
    QTRY_COMPARE(narrow->font().pixelSize(), 20);
}

// Alternating row colours where the design asks for them (the club's communication links);
// every other grid has plain rows.
void TestPageFit::onlyTheClubsLinksHaveColouredRows() {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    auto w = startWindow();
    QVERIFY(w);
    QStringList coloured;
    const QList<EditGrid*> grids = w->findChildren<EditGrid*>();
    QVERIFY(grids.size() > 20);
    for (EditGrid* g : grids)
        if (g->IsColorRows())
            coloured << g->objectName();
    QCOMPARE(coloured, QStringList{"VereinKommunikationListe"});
}

QTEST_MAIN(TestPageFit)
#include "tst_PageFit.moc"
