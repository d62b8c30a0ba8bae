/*
 * Builds the program's main window. The constructor creates each page object and wires the pages
 * to each other, to the intranet client and to the import driver through callbacks that read the
 * current club and census year when called. Init then opens the database, reads the census year,
 * puts the pages on their tabs, builds the menus and key handling and sets up each page; after
 * that it logs in, fills the club selector and runs the automatic import. Run shows the window and
 * enters the event loop. Most remaining methods return an owned page or forward to one.
 */
#include "app/ZelvorMain.h"

#include "app/MenuKeys.h"

#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithBeZusammenfassung.h"
#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "app/layouts/WithSeiteCLayout.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "app/layouts/WithVorstandBGBZuordnungLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "app/layouts/WithZelvorMainLayout.h"
#include "census/AbteilungenSeite.h"
#include "census/BEDatenSeite.h"
#include "census/BeSeiteA.h"
#include "census/BeSeiteB.h"
#include "census/BeSeiteC.h"
#include "census/BeZusammenfassungSeite.h"
#include "census/MitgliederSeite.h"
#include "census/MitgliederZuordnungSeite.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "club/BeitragSeite.h"
#include "club/FunktionstraegerSeiten.h"
#include "club/VereinsDatenSeite.h"
#include "club/VorstandBGBZuordnungSeite.h"
#include "core/club/Funktionstraeger.h"
#include "import/ImportDriver.h"
#include "intranet/IntranetClient.h"
#include "ui/Button.h"
#include "ui/DialogFeedback.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/Images.h"
#include "ui/ReadingOrder.h"
#include "ui/Splash.h"
#include "ui/SqlFailure.h"
#include "ui/StaticText.h"
#include "ui/TabCtrl.h"
#include "ui/UnsavedInput.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The window opens with room for every page whole, as far as the screen allows; the frame of
// the window manager (title bar and borders) comes on top of that.
QSize openingSize(const QWidget& window) {
    // Each dimension is bounded on its own. With a hint of 1200x900 on an available area of
    // 1280x800, the bound is 1264x752, so the window opens at 1200x752.
    QSize size = window.sizeHint();
    if (const QScreen* screen = window.screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    return size;
}
} // namespace

// The pages are created in dependency order. Arguments evaluated right away, such as
// MitgliederPage().Layout() or *abteilungen, need their page to exist already. Lambdas look their
// targets up only when they are called.
ZelvorMain::ZelvorMain() {
    // The main layout with the club selector and the tab control of the six main pages.
    mainLayout = new WithZelvorMainLayout(this);
    setCentralWidget(mainLayout);
    tabs = mainLayout->tabs;
    PersDropList = mainLayout->PersDropList;

    // The pages; they go on their tab controls in the start-up body. They ask through the one
    // check of typed input before a command of theirs would lose some.
    eingaben = std::make_unique<UnsavedInput>(*this);
    // This one check is handed to every page, the intranet client and the import driver, so each
    // of them asks the same UnsavedInput before discarding typed data.
    const UnsavedInput::Check verwerfen = eingaben->AsCheck();
    // Reads the selector on every call, so a page always sees the club selected at that moment
    // rather than the one at construction.
    const auto verein = [this] { return SelectedVerein(); };
    vereinsDaten = std::make_unique<VereinsDatenSeite>(this, verein);
    mitglieder = std::make_unique<MitgliederSeite>(
        this, verein, [this] { return AktuellesErfassungsJahr; },
        MitgliederSeite::Fenster{.abteilMitgliederLaden = [this] { LoadAbteilMitglieder(); },
                                 .excelImport = [this] { importe->ExcelImport(); },
                                 .openOfficeImport = [this] { importe->OpenOfficeImport(); },
                                 .eingabenVerwerfen = verwerfen});
    // The member-list widget in the braces is taken now, which is why mitglieder must be created
    // first.
    abteilungen = std::make_unique<AbteilungenSeite>(
        this, verein,
        AbteilungenSeite::Nachbarn{
            [this]() -> DropList& { return *MitgliederPage().Layout().AbtList; },
            [this] { LoadMitglieder(); },
            [this]() -> MitgliederZuordnungSeite& { return *mitgliederZuordnung; },
            [this]() -> VerbaendeZuordnungSeite& { return *verbaende; },
            {MitgliederPage().Layout().MitgliederListe},
            verwerfen});
    // Receives the Abteilungen page by reference, so it must come after abteilungen.
    mitgliederZuordnung = std::make_unique<MitgliederZuordnungSeite>(
        this, verein, *abteilungen,
        MitgliederZuordnungSeite::Mitgliederliste{
            [this] { LoadMitglieder(); },
            [this](int club) { return MitgliederPage().MitgliederListeAktuell(club); },
            {MitgliederPage().Layout().MitgliederListe},
            verwerfen});
    verbaende =
        std::make_unique<VerbaendeZuordnungSeite>(this, verein, QStringLiteral("ZelvorMain"));
    // The census page holds what its sub-pages share; they are made after it, in their order,
    // and handed to it for its reload. Its computation reaches the member pages through these
    // callbacks.
    bestandDaten = std::make_unique<BEDatenSeite>(
        this,
        BeKontext{[this] { return SelectedVerein().value_or(0); },
                  [this] { return AktuellesErfassungsJahr; },
                  [this] { return GesamtVerbandID; },
                  {},
                  verwerfen,
                  verein,
                  [this] { return PersDropList->GetValue(); }},
        BEDatenSeite::Mitgliederseiten{[this] { mitglieder->AlleZeigen(); },
                                       [this] { MitgliederPage().NurBestandGeaendert(); },
                                       [this] { mitgliederZuordnung->ClearBestandOutdated(); }});
    // The context is owned by bestandDaten; the four sub-pages share it, and BeSeiteC also
    // receives seiteA.
    BeKontext& bestand = bestandDaten->Kontext();
    seiteA = std::make_unique<BeSeiteA>(this, bestand, *bestandDaten);
    seiteB = std::make_unique<BeSeiteB>(this, bestand, *bestandDaten);
    seiteC = std::make_unique<BeSeiteC>(this, bestand, *seiteA);
    beZusammenfassung = std::make_unique<BeZusammenfassungSeite>(this, bestand);
    // Hands the sub-pages to the census page only once all four exist, for its reload.
    bestandDaten->Unterseiten(*seiteA, *seiteB, *seiteC, *beZusammenfassung);
    // The callback dereferences funktionstraeger only when it runs, so that object can be built on
    // the next line.
    vorstandBgb = std::make_unique<VorstandBGBZuordnungSeite>(
        this, verein,
        [this](FunktionstraegerSeite seite) { funktionstraeger->Seite(seite).LesePersonen(); });
    // Its reload callback rebuilds every club page through VereinsdatenLaden.
    funktionstraeger = std::make_unique<FunktionstraegerSeiten>(
        this, verein, *vorstandBgb, [this] { VereinsdatenLaden(); }, verwerfen);
    beitrag = std::make_unique<BeitragSeite>(
        this, verein, [this] { return AktuellesErfassungsJahr; }, verwerfen);
    // Created empty here; InitWindow fills it and places it above the separator line.
    menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menu"));

    windowFeedback = std::make_unique<DialogFeedback>();
    // The club list is reloaded through LoadPerspektive, either plainly or with the set of lost
    // club ids.
    intranet = std::make_unique<IntranetClient>(
        *windowFeedback,
        IntranetClient::Fenster{
            .window = this,
            .verein = verein,
            .erfassungsJahr = [this] { return AktuellesErfassungsJahr; },
            .vereineLaden = [this] { LoadPerspektive(); },
            .vereineNeuLaden = [this](const QSet<int>& verloren) { LoadPerspektive(verloren); },
            .gesamtVerbandLesen = [this] { ReadGesamtVerbandID(); },
            .vereinsdatenSeiten = {&vereinsDaten->Layout(), &funktionstraeger->Layout()},
            .bestandSeiten = bestandDaten->Bereiche(),
            .eingabenVerwerfen = verwerfen});
    // MitgliederUndBestandSeiten() and Bereiche() are evaluated now, so every page they list must
    // already exist.
    importe = std::make_unique<ImportDriver>(ImportDriver::Fenster{
        .verein = verein,
        .erfassungsJahr = [this] { return AktuellesErfassungsJahr; },
        .gesamtVerband = [this] { return GesamtVerbandID; },
        .mitgliederLaden = [this] { mitglieder->LoadMitglieder(); },
        .mitgliederGeloescht = [this] { mitglieder->MitgliederGeloescht(); },
        .verbaendeLaden = [this] { verbaende->LoadVerbaende(); },
        .abteilungenLaden = [this] { abteilungen->LoadAbteilungen(); },
        .freieAbteilungen = [this] { return verbaende->HatFreieAbteilungen(); },
        .verbaendeZuordnen = [this](int club) { verbaende->RunVerbaendeZuordnungDlg(club); },
        .bestandBerechnen = [this] { bestandDaten->CalcBestand(); },
        .bestandLaden = [this] { bestandDaten->LoadBestand(); },
        .vereinsdatenLaden = [this] { VereinsdatenLaden(); },
        .bestandsdokumentLesen =
            [this](const QByteArray& text) { return intranet->ParseBeDat(text); },
        .bestandSeiten = bestandDaten->Bereiche(),
        .mitgliederUndBestandSeiten = MitgliederUndBestandSeiten(),
        .eingabenVerwerfen = verwerfen});
}

// The database is closed when the window object is destroyed.
ZelvorMain::~ZelvorMain() {
    CloseDatabase();
}

// Returns false, without loading clubs, when the window cannot be prepared or the login fails. The
// club list is loaded only after a successful login, and the automatic import runs after it.
bool ZelvorMain::Init() {
    if (!InitWindow())
        return false;
    if (!intranet->StartLogin()) {
        // Dialog cancelled or login failed: the program ends here, without backup.
        EndProcessAfterFailedLogin();
        return false;
    }
    LoadPerspektive();
    importe->PlisteAutoImport();
    return true;
}

bool ZelvorMain::InitWindow() {
    // InitDatabase reports nothing back; success is judged from whether the session is open.
    InitDatabase();
    if (!session.isOpen()) {
        // Without its database the program cannot work: it ends after the message.
        CloseSplash();
        return false;
    }

    // Without its census year the program would compute and send into the wrong year: it
    // ends after the message, as without its database.
    int jahr = 0;
    try {
        // Any SqlExc thrown while reading the census year ends start-up here, after closing the
        // splash and showing the failure.
        jahr = GetErfassungsJahr();
    } catch (const SqlExc& e) {
        CloseSplash();
        ShowSqlFailure(QStringLiteral("[ZelvorMain::GetErfassungsJahr()"), e);
        return false;
    }
    setWindowTitle(getConfigVal(QStringLiteral("KVQ_Name")));
    // The pages go onto their tabs before the census year is stored. The year is only kept here,
    // and pages read it through their lambdas when they need it.
    PutPagesOnTabs();
    SetAktuellesErfassungsJahr(jahr);

    // Both sizes are added to one icon so that each place can pick the fitting pixmap.
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(Images::SmallIcon()));
    icon.addPixmap(QPixmap::fromImage(Images::LargeIcon()));
    setWindowIcon(icon);

    // The menu bar at the top with a thin separator line below it.
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    auto* separator = new QFrame(top);
    separator->setObjectName(QStringLiteral("TopSeparator"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    topLayout->addWidget(menu);
    topLayout->addWidget(separator);
    // The menu bar and the separator go into one container, which becomes the window's menu
    // widget.
    setMenuWidget(top);
    MainMenu(*menu);
    // F10 opens the first menu, as in other desktop programs.
    auto* ersteMenue = new QAction(this);
    ersteMenue->setObjectName(QStringLiteral("MenuF10"));
    ersteMenue->setShortcut(Qt::Key_F10);
    ersteMenue->setShortcutContext(Qt::WindowShortcut);
    addAction(ersteMenue);
    // constFirst needs at least one top-level menu, which MainMenu has added.
    connect(ersteMenue, &QAction::triggered, this,
            [this] { menu->setActiveAction(menu->actions().constFirst()); });
    // The page keys switch the main tabs from any control; no field or list takes them.
    tabs->TakePageKeys();
    // The filter receives F10, the tab page keys and every shortcut found one level below each
    // top-level menu. Each top-level action must therefore have a menu.
    QList<QKeySequence> keys{ersteMenue->shortcut()};
    keys += TabCtrl::PageKeys();
    for (QAction* top : menu->actions())
        for (QAction* a : top->menu()->actions())
            if (!a->shortcut().isEmpty())
                keys << a->shortcut();
    // The filter is parented to the window, so it is destroyed with it and its destructor removes
    // the application-wide filter.
    new MenuKeys(this, keys);
    // Resized only after the menus and pages are in place, so the size hint covers all of them.
    resize(openingSize(*this));

    // Each page is set up in the order given; FunktionstraegerSeiten sets up its sub-pages before
    // VorstandBGB and itself afterwards.
    mitglieder->Setup();
    abteilungen->Setup();
    mitgliederZuordnung->Setup();
    verbaende->Setup();
    bestandDaten->Setup();
    // The member page's button that computes the census.
    connect(MitgliederPage().Layout().BeBerechnBtn, &Button::action, this,
            &ZelvorMain::CalcBestand);
    seiteA->Setup();
    seiteB->Setup();
    seiteC->Setup();
    beZusammenfassung->Setup();
    vereinsDaten->Setup();
    funktionstraeger->SetupSeiten();
    vorstandBgb->Setup();
    funktionstraeger->Setup();
    beitrag->Setup();

    // From here on the program speaks German (dates dd.MM.yyyy and so on).
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    verbaende->Bind();
    // Connected at the end of set-up. A selection change then asks about unsaved input, and either
    // reloads the pages or puts the selector back.
    connect(PersDropList, &DropList::action, this, &ZelvorMain::VereinGewaehlt);

    // The splash is closed on success here, and at each earlier failure exit before returning.
    CloseSplash();
    return true;
}

void ZelvorMain::PutPagesOnTabs() {
    // Tabs appear in the order of Add, which returns the tab control so the calls can be chained.
    tabs->Add(&vereinsDaten->Layout(), QStringLiteral("Aktuelle Vereinsdaten"))
        .Add(&mitglieder->Layout(), QStringLiteral("Mitglieder Liste"))
        .Add(&abteilungen->Layout(), QStringLiteral("Abteilungen"))
        .Add(&bestandDaten->Layout(), QStringLiteral("Bestandserhebung"))
        .Add(&funktionstraeger->Layout(), QStringLiteral("Vorstand"))
        .Add(&beitrag->Layout(), QStringLiteral("Beitrag"));

    TabCtrl& abteilungTab = *abteilungen->Layout().AbteilungTab;
    // These two pages are sub-tabs inside the Abteilungen page, not main tabs.
    abteilungTab.Add(&mitgliederZuordnung->Layout(), QStringLiteral("Abteilung Mitglieder"))
        .Add(&verbaende->Layout(), QStringLiteral("Zuordnung zu den Fachverbänden"));

    bestandDaten->Layout()
        .BETab->Add(&seiteA->Layout(), QStringLiteral("Seite A (Gesamtmitglieder)"))
        .Add(&seiteB->Layout(), QStringLiteral("Seite B (Zuordnung zu den Fachverbänden)"))
        .Add(&seiteC->Layout(), QStringLiteral("Seite C (Mitglieder ohne Zuordnung zu den LFV)"))
        .Add(&beZusammenfassung->Layout(), QStringLiteral("BE Zusammenfassung"));

    // The Vorstand page places its own sub-pages on its tab control.
    funktionstraeger->SeitenAufReiter();

    // The page serves as the dialog of the same layout too, where its button closes it.
    verbaende->Layout().ok->hide();
}

int ZelvorMain::Run() {
    ShowWindow();
    // Returns the exit code of the Qt event loop once the window has been shown.
    return QApplication::exec();
}

void ZelvorMain::ShowWindow() {
    // A minimize box and a resizable frame, but no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    show();
}

bool ZelvorMain::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab go round one cycle in reading order, the same stops either way: the
    // club selector, the tab bar, the page shown (its sub-tab bar and sub-page), back to the
    // club selector; whatever order the pages were built and shown in.
    return ReadingOrder::FocusNext(this, next) || QMainWindow::focusNextPrevChild(next);
}

// This accessor and those below dereference objects made in the constructor, so they are valid
// only after it has created them.
WithZelvorMainLayout& ZelvorMain::Layout() const {
    return *mainLayout;
}

DropList& ZelvorMain::VereinAuswahl() const {
    return *PersDropList;
}

TabCtrl& ZelvorMain::Tabs() const {
    return *tabs;
}

int ZelvorMain::GetAktuellesErfassungsJahr() const {
    return AktuellesErfassungsJahr;
}

void ZelvorMain::SetAktuellesErfassungsJahr(int jahr) {
    // Only stores the value; no page is reloaded here.
    AktuellesErfassungsJahr = jahr;
}

IntranetClient& ZelvorMain::Intranet() const {
    return *intranet;
}

MitgliederSeite& ZelvorMain::MitgliederPage() const {
    return *mitglieder;
}

ImportDriver& ZelvorMain::Importe() const {
    return *importe;
}

void ZelvorMain::LoadMitglieder() {
    mitglieder->LoadMitglieder();
}

VereinsDatenSeite& ZelvorMain::VereinsDatenPage() const {
    return *vereinsDaten;
}

BeitragSeite& ZelvorMain::BeitragPage() const {
    return *beitrag;
}

VorstandBGBZuordnungSeite& ZelvorMain::VorstandBGBZuordnungPage() const {
    return *vorstandBgb;
}

FunktionstraegerSeiten& ZelvorMain::FunktionstraegerPages() const {
    return *funktionstraeger;
}

BEDatenSeite& ZelvorMain::BEDatenPage() const {
    return *bestandDaten;
}

BeSeiteA& ZelvorMain::SeiteAPage() const {
    return *seiteA;
}

BeSeiteB& ZelvorMain::SeiteBPage() const {
    return *seiteB;
}

BeSeiteC& ZelvorMain::SeiteCPage() const {
    return *seiteC;
}

BeZusammenfassungSeite& ZelvorMain::BeZusammenfassungPage() const {
    return *beZusammenfassung;
}

void ZelvorMain::LoadBestand() {
    bestandDaten->LoadBestand();
}

void ZelvorMain::CalcBestand() {
    // If the user declines the first question, the unsaved-input check is not asked. Only the
    // member and census areas are checked, so typed input elsewhere is neither asked about nor
    // discarded.
    if (bestandDaten->CalcBestandFragen() && UngespeichertesVerwerfen(MitgliederUndBestandSeiten()))
        bestandDaten->CalcBestand();
}

QList<const QWidget*> ZelvorMain::MitgliederUndBestandSeiten() const {
    // Lists the four member-related page layouts followed by the census areas, the same set given
    // to the import driver.
    return QList<const QWidget*>{&mitglieder->Layout(), &abteilungen->Layout(),
                                 &mitgliederZuordnung->Layout(), &verbaende->Layout()} +
           bestandDaten->Bereiche();
}

AbteilungenSeite& ZelvorMain::AbteilungenPage() const {
    return *abteilungen;
}

MitgliederZuordnungSeite& ZelvorMain::MitgliederZuordnungPage() const {
    return *mitgliederZuordnung;
}

VerbaendeZuordnungSeite& ZelvorMain::VerbaendeZuordnungPage() const {
    return *verbaende;
}

void ZelvorMain::LoadAbteilungen() {
    abteilungen->LoadAbteilungen();
}

void ZelvorMain::LoadAbteilMitglieder() {
    mitgliederZuordnung->LoadAbteilMitglieder();
}

void ZelvorMain::LoadVerbaende() {
    verbaende->LoadVerbaende();
}

// Opens the assignment dialog of the Verbände page for the given club id.
void ZelvorMain::RunVerbaendeZuordnungDlg(int vereinId) {
    verbaende->RunVerbaendeZuordnungDlg(vereinId);
}
