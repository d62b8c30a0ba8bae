#include "app/AboutDlg.h"
#include "app/ErfassungsjahrDlg.h"
#include "app/SysInfoDlg.h"
#include "app/ZelvorMain.h"
#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "app/layouts/WithZelvorMainLayout.h"
#include "census/PersAbteilungenDlg.h"
#include "census/SaktivitaetDlg.h"
#include "club/FunktionstraegerSeiten.h"
#include "club/fktinhDlg.h"
#include "db/Sql.h"
#include "import/WithImportProgress.h"
#include "intranet/Abschluss_Schritt2.h"
#include "intranet/IntranetClient.h"
#include "intranet/LoginDlg.h"
#include "intranet/sim/IntranetSimulator.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/AnchorLayout.h"
#include "ui/CaptionFit.h"
#include "ui/DropDate.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/ModalRunner.h"
#include "ui/ProgressDialog.h"
#include "ui/Splash.h"
#include "ui/StaticText.h"
#include "ui/TabCtrl.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// What a new user sees on every page and dialog, at the zoom of the tests and at the zoom of
// the running font, in the window at its opening size, on a 1366 x 768 and on a 1920 x 1080
// screen: no control covers another, every caption and every value shows whole, each page
// keeps its own size and scrolls where its tab is smaller, every button lies on its page,
// every grid column is as wide as its header caption and its values, and every grid shows all
// its buttons. The captions that still had to shrink are listed in the test's output.
class TestPageFit : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { AnchorLayout::setZoom(1.0); }
    void pagesAndWindow_data();
    void pagesAndWindow();
    void windowOpensWithEveryPageWhole();
    void dialogs_data() { pagesAndWindow_data(); }
    void dialogs();
    void sampleClubs_data() { pagesAndWindow_data(); }
    void sampleClubs();
    void captionFontShrinksOnlyAsFarAsNeeded();
    void captionTakesTheRoomBesideIt_data();
    void captionTakesTheRoomBesideIt();
    void captionsKeepTheLayoutsSize_data();
    void captionsKeepTheLayoutsSize();
    void datesShowWholeInTheFunctionGrids_data();
    void datesShowWholeInTheFunctionGrids();
    void progressWindowShortensThePath();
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

// Grid columns narrower than their header caption or than the widest value they show.
QStringList narrowColumns(QWidget* parent) {
    QStringList found;
    for (EditGrid* g : parent->findChildren<EditGrid*>()) {
        if (!g->isVisible())
            continue;
        QTableView* view = g->GetView();
        for (int pos = 0; pos < g->GetColumnCount(); ++pos) {
            if (!g->IsColumnVisible(pos))
                continue;
            const int has = view->columnWidth(pos);
            const int caption = view->horizontalHeader()->sectionSizeHint(pos);
            // A column with its own display draws no plain text.
            const int values = g->GetColumnDisplay(pos)
                                   ? 0
                                   : static_cast<QAbstractItemView*>(view)->sizeHintForColumn(pos);
            if (has < caption || has < values)
                found << QString("%1 column \"%2\" is %3 wide, its caption needs %4, its values %5")
                             .arg(g->objectName(), g->GetColumnTitle(pos))
                             .arg(has)
                             .arg(caption)
                             .arg(values);
        }
    }
    return found;
}

// Buttons of a grid's tool bar that do not show whole inside the grid.
QStringList hiddenGridButtons(QWidget* parent) {
    QStringList found;
    for (EditGrid* g : parent->findChildren<EditGrid*>()) {
        if (!g->isVisible())
            continue;
        const QList<QToolButton*> buttons = g->findChildren<QToolButton*>();
        for (QAction* a : g->GetToolBarActions()) {
            const QToolButton* button = nullptr;
            for (const QToolButton* b : buttons)
                if (b->defaultAction() == a)
                    button = b;
            const bool shown =
                button && button->isVisible() &&
                g->rect().contains(QRect(button->mapTo(g, QPoint(0, 0)), button->size()));
            if (!shown)
                found << QString("%1 button \"%2\" not shown").arg(g->objectName(), a->text());
        }
    }
    return found;
}

// The captions shown in a smaller font than their layout gave them.
QStringList shrunkCaptions(QWidget* parent) {
    QStringList found;
    const auto* layout = qobject_cast<const AnchorLayout*>(parent->layout());
    for (QWidget* w : placedControls(parent))
        if (layout && layout->isShrunk(w))
            found << QString("%1 \"%2\"").arg(w->objectName(), CaptionFit::text(w));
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
    WindowAccess(*w).SetSplashWaitMs(0);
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
    QSet<QString> shrunk;
    for (const QSize& size : sizes) {
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        QApplication::processEvents();
        const QString at = QString("%1x%2 ").arg(size.width()).arg(size.height());
        for (const QString& f :
             overlaps(&WindowAccess(*w).Layout()) + cutCaptions(&WindowAccess(*w).Layout()))
            faults << at + "main window: " + f;
        int visited = 0;
        visitPages(&WindowAccess(*w).Tabs(), "", [&](ShownPage p) {
            ++visited;
            const QString where = at + p.name + ": ";
            // The page keeps its own size at the top left of its tab.
            if (p.page->size() != p.page->sizeHint() || p.page->pos() != QPoint(0, 0))
                faults << where + "not at its own size at the top left";
            for (const QString& f : overlaps(p.page) + cutCaptions(p.page) + narrowColumns(p.page) +
                                        hiddenGridButtons(p.page))
                faults << where + f;
            for (const QString& f : shrunkCaptions(p.page))
                shrunk.insert(p.name + ": " + f);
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
    QStringList list = shrunk.values();
    list.sort();
    qInfo("shrunk captions: %s", qPrintable(list.isEmpty() ? "none" : list.join("; ")));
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
    visitPages(&WindowAccess(*w).Tabs(), "", [](ShownPage p) {
        const QSize room = p.area->viewport()->size();
        QVERIFY2(room.width() >= p.page->width() && room.height() >= p.page->height(),
                 qPrintable(p.name));
    });
    // The officials' tab control has grown below its design to show its sub-pages whole.
    QVERIFY(WindowAccess(*w).FunktionstraegerPages().Layout().VorstandTab->height() > 476);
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
    dialogs.emplace_back(new Abschluss_Schritt2);
    dialogs.emplace_back(new Withfktinh);
    dialogs.emplace_back(new WithPersAbteilungen);
    dialogs.emplace_back(new WithSaktivitaetLayout);
    auto* import = new WithImportProgress;
    import->Oeffne("Import",
                   "/home/geschaeftsstelle/Dokumente/Vereinsverwaltung/Mitgliederlisten/"
                   "Abteilung Leichtathletik/2025/mitglieder-export-stand-2025-06-01.csv");
    dialogs.emplace_back(import);
    QStringList shrunk;
    for (const auto& d : dialogs) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QApplication::processEvents();
        const QString name = d->metaObject()->className();
        const QStringList faults = overlaps(d.get()) + cutCaptions(d.get()) +
                                   narrowColumns(d.get()) + hiddenGridButtons(d.get());
        QVERIFY2(faults.isEmpty(), qPrintable(name + ": " + faults.join("; ")));
        for (const QString& f : shrunkCaptions(d.get()))
            shrunk << name + ": " + f;
    }
    qInfo("shrunk captions: %s", qPrintable(shrunk.isEmpty() ? "none" : shrunk.join("; ")));

    // One font size in the census-close confirmation at the program's zoom: its check boxes
    // take the room beside them instead of shrinking.
    auto* close = static_cast<Abschluss_Schritt2*>(dialogs[5].get());
    for (const Option* box : close->Boxes())
        if (zoom != 1.0)
            QVERIFY2(box->font() == close->font(), qPrintable(box->objectName()));
}

// The pages with the data of both clubs of the sample federation as the login downloads it:
// every value shows whole (an IBAN or a number is never cut), every grid column is as wide as
// its caption and its values, every grid shows all its buttons.
void TestPageFit::sampleClubs() {
    QFETCH(double, zoom);
    AnchorLayout::setZoom(zoom);
    ScratchProgramDir dir;
    const QString oldCwd = QDir::currentPath();
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    QDir::setCurrent(dir.path());
    RecordingPrompt prompt;
    IntranetSimulator sim;
    QVERIFY(sim.listen());
    QStringList faults;
    QSet<QString> shrunk;
    {
        auto w = startWindow();
        QVERIFY(w);
        CloseSplash();
        Sql().Execute("update CFG_VALS set Conf_Val = ? where Conf_Name = 'BaseIntranetURL'",
                      {sim.baseUrl()});
        ModalRunner::setScript([](QDialog& d) {
            auto& login = dynamic_cast<LoginDlg&>(d);
            login.Benurzer->setText("12345");
            login.Password->setText("geheim");
            return int(QDialog::Accepted);
        });
        QVERIFY(w->Intranet().StartLogin());
        ModalRunner::setScript({});
        WindowAccess(*w).LoadPerspektive();
        QCOMPARE(WindowAccess(*w).VereinAuswahl().count(), 2);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->resize(1366 - 16, 768 - 48);
        for (int club = 0; club < 2; ++club) {
            WindowAccess(*w).VereinAuswahl().SetIndex(club);
            WindowAccess(*w).VereinsdatenLaden();
            QApplication::processEvents();
            visitPages(&WindowAccess(*w).Tabs(), "", [&](ShownPage p) {
                const QString where =
                    WindowAccess(*w).VereinAuswahl().currentText() + " " + p.name + ": ";
                for (const QString& f :
                     cutCaptions(p.page) + narrowColumns(p.page) + hiddenGridButtons(p.page))
                    faults << where + f;
                for (const QString& f : shrunkCaptions(p.page))
                    shrunk.insert(where + f);
            });
        }
    }
    QDir::setCurrent(oldCwd);
    qputenv("HOME", oldHome);
    QStringList list = shrunk.values();
    list.sort();
    qInfo("shrunk captions and values: %s", qPrintable(list.isEmpty() ? "none" : list.join("; ")));
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join("\n")));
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
    auto* neighbour = new QLineEdit(&page); // leaves the narrow caption no room beside it
    layout->addAnchored(wide, QRect(0, 0, 200, 30));
    layout->addAnchored(narrow, QRect(0, 40, 60, 30), AnchorLayout::H::LeftRight);
    layout->addAnchored(neighbour, QRect(60, 40, 240, 30));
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

// A caption too wide for its item takes the free room beside it on its rows, towards where its
// text runs; only what that room cannot give is made up by a smaller font.
void TestPageFit::captionTakesTheRoomBesideIt_data() {
    QTest::addColumn<int>("align");
    QTest::addColumn<QRect>("neighbour"); // empty: none
    QTest::addColumn<bool>("framed");     // in a label box from x 0 to 200
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("shrinks");
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("room to the right")
        << left << QRect() << false << QRect(100, 40, 0, 30) << false;
    QTest::newRow("up to a control on its row")
        << left << QRect(190, 45, 50, 20) << false << QRect(100, 40, 86, 30) << true;
    QTest::newRow("a control on another row is no obstacle")
        << left << QRect(190, 80, 50, 20) << false << QRect(100, 40, 0, 30) << false;
    QTest::newRow("not across the frame around it")
        << left << QRect() << true << QRect(100, 40, 96, 30) << true;
    QTest::newRow("right-aligned: to the left")
        << right << QRect(0, 40, 40, 30) << false << QRect(44, 40, 116, 30) << true;
}

void TestPageFit::captionTakesTheRoomBesideIt() {
    QFETCH(int, align);
    QFETCH(QRect, neighbour);
    QFETCH(bool, framed);
    QFETCH(QRect, expected);
    QFETCH(bool, shrinks);
    QWidget page;
    auto* layout = new AnchorLayout(&page, QSize(400, 120));
    if (framed)
        layout->addAnchored(new QGroupBox("Rahmen", &page), QRect(0, 20, 200, 80));
    auto* caption = new QLabel("Fachverbände zuordnen:", &page);
    caption->setAlignment(Qt::Alignment(align));
    QFont f = caption->font();
    f.setPixelSize(12);
    caption->setFont(f);
    layout->addAnchored(caption, QRect(100, 40, 60, 30));
    layout->fitCaption(caption);
    if (!neighbour.isEmpty())
        layout->addAnchored(new QLineEdit(&page), neighbour);
    page.resize(400, 120);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(CaptionFit::fits(caption));
    const int needed = CaptionFit::neededWidth(caption, f);
    QVERIFY(needed > 60 && needed < 250); // the font is as the cases assume
    if (expected.width() == 0)
        expected.setWidth(needed);
    QCOMPARE(caption->geometry(), expected);
    QCOMPARE(caption->font().pixelSize() < 12, shrinks);
    QCOMPARE(layout->isShrunk(caption), shrinks);
}

// At the program's zoom these captions show in the font of the captions beside them: a
// caption's trailing blank and the empty side of its last letter need no room, and a caption
// before its value takes no more room than its design gives it.
void TestPageFit::captionsKeepTheLayoutsSize_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("caption");
    QTest::newRow("memory use of the program") << "SysInfo"
                                               << "dv___3";
    QTest::newRow("census A: male members") << "SeiteA"
                                            << "dv___4";
    QTest::newRow("census A: female members") << "SeiteA"
                                              << "dv___6";
    QTest::newRow("census A: sum") << "SeiteA"
                                   << "dv___8";
    QTest::newRow("census A: male members of the federations") << "SeiteA"
                                                               << "dv___11";
    QTest::newRow("census A: sum of the federations") << "SeiteA"
                                                      << "dv___15";
}

void TestPageFit::captionsKeepTheLayoutsSize() {
    QFETCH(QString, layout);
    QFETCH(QString, caption);
    AnchorLayout::setZoom(AnchorLayout::zoomFromFont());
    std::unique_ptr<QWidget> page;
    if (layout == "SysInfo")
        page.reset(new WithSysInfo);
    else
        page.reset(new WithSeiteALayout);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QApplication::processEvents();
    auto* label = page->findChild<QLabel*>(caption);
    QVERIFY(label);
    const auto* anchors = qobject_cast<const AnchorLayout*>(page->layout());
    QVERIFY(anchors);
    QVERIFY2(!anchors->isShrunk(label), qPrintable(label->text()));
    QCOMPARE(label->font(), page->font());
    QVERIFY(CaptionFit::fits(label));
    // The text lies whole inside the label: its ink, not only its advance.
    const QRect ink = label->fontMetrics().boundingRect(label->text().trimmed());
    QVERIFY2(ink.width() <= label->contentsRect().width(),
             qPrintable(QString("%1 > %2").arg(ink.width()).arg(label->contentsRect().width())));
    QVERIFY(overlaps(page.get()).isEmpty());
}

// In the function grids of the officials pages a date shows whole at the program's zoom,
// in its cell and in its field while the row is edited, with long function names beside it.
void TestPageFit::datesShowWholeInTheFunctionGrids_data() {
    QTest::addColumn<QString>("grid");
    QTest::newRow("officials") << "VereinVorstandMitgliederFunktionListe";
    QTest::newRow("former officials") << "VereinVorstandEhemFunktionListe";
    QTest::newRow("intranet users") << "VereinVorstandIntraFunktionListe";
}

void TestPageFit::datesShowWholeInTheFunctionGrids() {
    QFETCH(QString, grid);
    AnchorLayout::setZoom(AnchorLayout::zoomFromFont());
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    auto w = startWindow();
    QVERIFY(w);
    w->show();
    w->resize(1366 - 16, 768 - 48);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto* g = w->findChild<EditGrid*>(grid);
    QVERIFY(g);
    for (QWidget* up = g; up; up = up->parentWidget()) // the grid's page and sub-page
        if (auto* tabs = qobject_cast<QTabWidget*>(up))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(g))
                    tabs->setCurrentIndex(i);
    // Shown whole, as on the screen: the function names take what they need, and the grid
    // scrolls to the dates where it is too narrow for all columns.
    g->Add({1, "Stellvertretende Vorsitzende Jugend und Breitensport",
            "Jugendwartin Leichtathletik", QDate(2026, 2, 1), QDate(2027, 12, 31)});
    QTRY_VERIFY(g->isVisible());
    QApplication::processEvents();
    QTableView* view = g->GetView();
    for (int pos : {3, 4}) { // after the hidden ID and the two names
        const QString text = pos == 3 ? "01.02.2026" : "31.12.2027";
        const QModelIndex cell = view->model()->index(0, pos);
        QCOMPARE(cell.data().toString(), text);
        view->scrollTo(cell);
        QApplication::processEvents();
        const QRect r = view->visualRect(cell);
        QVERIFY2(view->viewport()->rect().contains(r), qPrintable(text));
        QVERIFY(r.width() >= view->fontMetrics().horizontalAdvance(text));
    }
    QVERIFY(narrowColumns(g->parentWidget()).isEmpty());

    QVERIFY(g->StartEdit(0));
    for (int pos : {3, 4}) {
        auto* date = qobject_cast<DropDate*>(g->GetEditor(pos));
        QVERIFY(date);
        view->scrollTo(view->model()->index(0, pos));
        QApplication::processEvents();
        QVERIFY(date->isVisible());
        // The text is not scrolled inside its field: from its first to its last character
        // the cursor moves by the text's whole width.
        date->setCursorPosition(0);
        date->repaint();
        const int first = date->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        date->setCursorPosition(int(date->text().size()));
        date->repaint();
        const int last = date->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        const int advance = date->fontMetrics().horizontalAdvance(date->text());
        QVERIFY2(
            std::abs(last - first - advance) <= 1,
            qPrintable(
                QString("%1: %2 of %3 shown").arg(date->text()).arg(last - first).arg(advance)));
        QVERIFY(view->viewport()->rect().contains(date->geometry()));
    }
    QVERIFY(g->DoCancel());
}

// The import's progress window names a long path shortened in the middle, its start and its
// file name kept, the whole path in the tool tip; the line numbers that follow show as set.
void TestPageFit::progressWindowShortensThePath() {
    const QString path = "/home/geschaeftsstelle/Dokumente/Vereinsverwaltung/Mitgliederlisten/"
                         "Abteilung Leichtathletik/2025/mitglieder-export-stand-2025-06-01.csv";
    WithImportProgress w;
    w.Oeffne("Import", path);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (StaticText* t : {w.DateiName, w.ZeileNr}) {
        const QString shown = t->text();
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.endsWith("csv"));
        QVERIFY(t->fontMetrics().horizontalAdvance(shown) <= t->contentsRect().width());
        QVERIFY(t->IsElided());
        QCOMPARE(t->FullText(), t == w.ZeileNr ? "Öffne die Datei: " + path : path);
        QCOMPARE(t->toolTip(), t->FullText());
        QCOMPARE(t->font(), w.font()); // shortened, not shrunk
    }
    QVERIFY(w.ZeileNr->text().startsWith("Öffne die Datei: "));
    QVERIFY(w.DateiName->text().startsWith("/home/geschaeftsstelle"));
    w.Zeige("17");
    QCOMPARE(w.ZeileNr->text(), QString("17"));
    QVERIFY(w.ZeileNr->toolTip().isEmpty());
    // A short path shows whole and needs no tool tip.
    WithImportProgress shortPath;
    shortPath.Oeffne("Import", "/tmp/a.csv");
    QCOMPARE(shortPath.DateiName->text(), QString("/tmp/a.csv"));
    QVERIFY(shortPath.DateiName->toolTip().isEmpty());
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
