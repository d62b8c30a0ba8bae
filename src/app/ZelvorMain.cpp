#include "app/ZelvorMain.h"

#include "app/MenuKeys.h"

#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithBeZusammenfassung.h"
#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithIntranetNutzerLayaout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "app/layouts/WithSeiteCLayout.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "app/layouts/WithVorstandBGBZuordnungLayout.h"
#include "app/layouts/WithVorstandDatenLayout.h"
#include "app/layouts/WithVorstandEhemLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "app/layouts/WithVorstandSonstLayout.h"
#include "app/layouts/WithZelvorMainLayout.h"
#include "census/AbteilungenSeite.h"
#include "census/BEDatenSeite.h"
#include "census/BeSeiteA.h"
#include "census/BeSeiteB.h"
#include "census/BeSeiteC.h"
#include "census/BeZusammenfassungSeite.h"
#include "census/MitgliederZuordnungSeite.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "club/BeitragSeite.h"
#include "club/VereinsDatenSeite.h"
#include "club/VorstandBGBZuordnungSeite.h"
#include "core/club/Funktionstraeger.h"
#include "core/intranet/LoginDocument.h"
#include "db/Sql.h"
#include "ui/Button.h"
#include "ui/DialogFeedback.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/DropList.h"
#include "ui/EditString.h"
#include "ui/Images.h"
#include "ui/Splash.h"
#include "ui/StaticText.h"
#include "ui/TabCtrl.h"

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
// A control that is not on any page yet: kept hidden under the window until a grid takes it
// in as its editor.
template <class T> T* detached(QWidget* owner, const char* name) {
    T* w = new T(owner);
    w->setObjectName(QLatin1String(name));
    w->hide();
    return w;
}

// The window opens with room for every page whole, as far as the screen allows; the frame of
// the window manager (title bar and borders) comes on top of that.
QSize openingSize(const QWidget& window) {
    QSize size = window.sizeHint();
    if (const QScreen* screen = window.screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    return size;
}
} // namespace

ZelvorMain::ZelvorMain() {
    // The main layout with the club selector and the tab control of the six main pages.
    MainLayout = new WithZelvorMainLayout(this);
    setCentralWidget(MainLayout);
    tabs = MainLayout->tabs;
    dv___1 = MainLayout->dv___1;
    PersDropList = MainLayout->PersDropList;
    SchulLabel = MainLayout->SchulLabel;

    // The pages; they go on their tab controls in the start-up body.
    const auto verein = [this] { return SelectedVerein(); };
    vereinsDaten = std::make_unique<VereinsDatenSeite>(this, verein);
    MitgliedImportDatenLayout = new WithMitgliedImportDatenLayout(this);
    abteilungen = std::make_unique<AbteilungenSeite>(
        this, verein,
        AbteilungenSeite::Nachbarn{
            [this]() -> DropList& { return *MitgliedImportDatenLayout->AbtList; },
            [this] { LoadMitglieder(); },
            [this]() -> MitgliederZuordnungSeite& { return *mitgliederZuordnung; },
            [this]() -> VerbaendeZuordnungSeite& { return *verbaende; }});
    mitgliederZuordnung = std::make_unique<MitgliederZuordnungSeite>(
        this, verein, *abteilungen,
        MitgliederZuordnungSeite::Mitgliederliste{
            [this] { LoadMitglieder(); },
            [this](int club) { return MitgliederListeAktuell(club); }});
    verbaende = std::make_unique<VerbaendeZuordnungSeite>(
        this, [this] { return SelectedVerein().value_or(0); }, QStringLiteral("ZelvorMain"));
    // The census page holds what its sub-pages share; they are made after it, in their order,
    // and handed to it for its reload. Its computation reaches the member pages through these
    // callbacks.
    bestandDaten = std::make_unique<BEDatenSeite>(
        this,
        BeKontext{[this] { return SelectedVerein().value_or(0); },
                  [this] { return AktuellesErfassungsJahr; },
                  [this] { return GesamtVerbandID; },
                  {}},
        BEDatenSeite::Mitgliederseiten{[this] {
                                           DropList* abt = MitgliedImportDatenLayout->AbtList;
                                           if (abt->GetCount() > 0)
                                               abt->SetIndex(0);
                                           if (!MitgliederListeVollstaendig())
                                               LoadMitglieder();
                                       },
                                       [this] {
                                           if (MitgliederListeStand)
                                               MitgliederListeStand->second = Sql::Stand();
                                       },
                                       [this] { mitgliederZuordnung->ClearBestandOutdated(); }});
    VorstandDatenLayout = new WithVorstandDatenLayout(this);
    BeKontext& bestand = bestandDaten->Kontext();
    seiteA = std::make_unique<BeSeiteA>(this, bestand, *bestandDaten);
    seiteB = std::make_unique<BeSeiteB>(this, bestand, *bestandDaten);
    seiteC = std::make_unique<BeSeiteC>(this, bestand, *seiteA);
    beZusammenfassung = std::make_unique<BeZusammenfassungSeite>(this, bestand);
    bestandDaten->Unterseiten(*seiteA, *seiteB, *seiteC, *beZusammenfassung);
    vorstandBgb = std::make_unique<VorstandBGBZuordnungSeite>(
        this, verein, [this](FunktionstraegerSeite seite) {
            switch (seite) {
            case FunktionstraegerSeite::Vorstand:
                LeseVorstandMitglieder();
                break;
            case FunktionstraegerSeite::Ehemalige:
                LeseVorstandEhem();
                break;
            case FunktionstraegerSeite::IntranetNutzer:
                LeseIntranetNutzer();
                break;
            case FunktionstraegerSeite::Sonstige:
                LeseVorstandSonst();
                break;
            }
        });
    VorstandLayout = new WithVorstandLayout(this);
    IntranetNutzerLayaout = new WithIntranetNutzerLayaout(this);
    VorstandEhemLayout = new WithVorstandEhemLayout(this);
    VorstandSonstLayout = new WithVorstandSonstLayout(this);
    beitrag =
        std::make_unique<BeitragSeite>(this, verein, [this] { return AktuellesErfassungsJahr; });
    for (QWidget* page : std::initializer_list<QWidget*>{
             MitgliedImportDatenLayout, VorstandDatenLayout, VorstandLayout, IntranetNutzerLayaout,
             VorstandEhemLayout, VorstandSonstLayout})
        page->hide();

    menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menu"));

    MitglGeburtsDatumEdit = detached<DropDate>(this, "MitglGeburtsDatumEdit");
    VstAnfangEdit = detached<DropDate>(this, "VstAnfangEdit");
    VstEndeEdit = detached<DropDate>(this, "VstEndeEdit");
    VstFktArtEdit = detached<DropList>(this, "VstFktArtEdit");
    VstAnredeEdit = detached<DropList>(this, "VstAnredeEdit");
    VstFreigabeListe = detached<DropList>(this, "VstFreigabeListe");
    VstKommArtEdit = detached<DropList>(this, "VstKommArtEdit");
    VstKommFreigabeEdit = detached<DropList>(this, "VstKommFreigabeEdit");
    VstAdrArtEdit = detached<DropList>(this, "VstAdrArtEdit");
    VstAdrFreigabeEdit = detached<DropList>(this, "VstAdrFreigabeEdit");
    MitglNachNameEdit = detached<EditString>(this, "MitglNachNameEdit");
    MitglVorNameEdit = detached<EditString>(this, "MitglVorNameEdit");
    VstIBezEdit = detached<EditString>(this, "VstIBezEdit");
    VstTitelEdit = detached<EditString>(this, "VstTitelEdit");
    VstVorNameEdit = detached<EditString>(this, "VstVorNameEdit");
    VstNachNameEdit = detached<EditString>(this, "VstNachNameEdit");
    VstGeburtsNameEdit = detached<EditString>(this, "VstGeburtsNameEdit");
    VstKommVerbindungEdit = detached<EditString>(this, "VstKommVerbindungEdit");
    VstOrtEdit = detached<EditString>(this, "VstOrtEdit");
    VstPlzEdit = detached<EditString>(this, "VstPlzEdit");
    VstHausNrEdit = detached<EditString>(this, "VstHausNrEdit");
    VstStrasseEdit = detached<EditString>(this, "VstStrasseEdit");
    MitglGeschlechtEdit = detached<DropGrid>(this, "MitglGeschlechtEdit");

    WindowFeedback = std::make_unique<DialogFeedback>();
    LoginDoc = std::make_unique<LoginDocument>(*WindowFeedback);
    LoginDoc->UserSaved = [this](const QString& user) { AktuellerBenutzer = user; };
    LoginDoc->ClubRead = [this] { LoadPerspektive(); };

    UserAgentHeader = QStringLiteral("User-Agent: ") + "Zelvor v." + "4.01" + "\n";
}

ZelvorMain::~ZelvorMain() {
    CloseDatabase();
}

bool ZelvorMain::Init() {
    if (!InitWindow())
        return false;
    if (!StartLogin()) {
        // Dialog cancelled or login failed: the program ends here, without backup.
        EndProcessAfterFailedLogin();
        return false;
    }
    LoadPerspektive();
    PlisteAutoImport();
    return true;
}

bool ZelvorMain::InitWindow() {
    InitDatabase();
    if (!session.isOpen()) {
        // Without its database the program cannot work: it ends after the message.
        CloseSplash();
        return false;
    }

    setWindowTitle(getConfigVal(QStringLiteral("KVQ_Name")));
    PutPagesOnTabs();
    AktuellesErfassungsJahr = GetErfassungsJahr();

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
    setMenuWidget(top);
    MainMenu(*menu);
    QList<QKeySequence> keys;
    for (QAction* top : menu->actions())
        for (QAction* a : top->menu()->actions())
            if (!a->shortcut().isEmpty())
                keys << a->shortcut();
    new MenuKeys(this, keys);
    resize(openingSize(*this));

    SetupMitgliederPage();
    abteilungen->Setup();
    mitgliederZuordnung->Setup();
    verbaende->Setup();
    bestandDaten->Setup();
    // The member page's button that computes the census.
    connect(MitgliedImportDatenLayout->BeBerechnBtn, &Button::action, this,
            &ZelvorMain::CalcBestand);
    seiteA->Setup();
    seiteB->Setup();
    seiteC->Setup();
    beZusammenfassung->Setup();
    vereinsDaten->Setup();
    SetupVorstandDatenPage();
    SetupVorstandEhemPage();
    SetupIntranetNutzerPage();
    SetupVorstandSonstPage();
    vorstandBgb->Setup();
    SetupVorstandPage();
    beitrag->Setup();

    // From here on the program speaks German (dates dd.MM.yyyy and so on).
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    verbaende->Bind();
    connect(PersDropList, &DropList::action, this, &ZelvorMain::VereinsdatenLaden);

    CloseSplash();
    return true;
}

void ZelvorMain::PutPagesOnTabs() {
    tabs->Add(&vereinsDaten->Layout(), QStringLiteral("Aktuelle Vereinsdaten"))
        .Add(MitgliedImportDatenLayout, QStringLiteral("Mitglieder Liste"))
        .Add(&abteilungen->Layout(), QStringLiteral("Abteilungen"))
        .Add(&bestandDaten->Layout(), QStringLiteral("Bestandserhebung"))
        .Add(VorstandLayout, QStringLiteral("Vorstand"))
        .Add(&beitrag->Layout(), QStringLiteral("Beitrag"));

    TabCtrl& abteilungTab = *abteilungen->Layout().AbteilungTab;
    abteilungTab.Add(&mitgliederZuordnung->Layout(), QStringLiteral("Abteilung Mitglieder"))
        .Add(&verbaende->Layout(), QStringLiteral("Zuordnung zu den Fachverbänden"));

    bestandDaten->Layout()
        .BETab->Add(&seiteA->Layout(), QStringLiteral("Seite A (Gesamtmitglieder)"))
        .Add(&seiteB->Layout(), QStringLiteral("Seite B (Zuordnung zu den Fachverbänden)"))
        .Add(&seiteC->Layout(), QStringLiteral("Seite C (Mitglieder ohne Zuordnung zu den LFV)"))
        .Add(&beZusammenfassung->Layout(), QStringLiteral("BE Zusammenfassung"));

    VorstandLayout->VorstandTab->Add(VorstandDatenLayout, QStringLiteral("Funktionsträger"))
        .Add(VorstandEhemLayout, QStringLiteral("Ehemalige Funktionsträger"))
        .Add(IntranetNutzerLayaout, QStringLiteral("Intranet Nutzer"))
        .Add(&vorstandBgb->Layout(), QStringLiteral("§ 26 BGB Zuordnung"));

    // The page serves as the dialog of the same layout too, where its button closes it.
    verbaende->Layout().ok->hide();
}

int ZelvorMain::Run() {
    // A minimize box and a resizable frame, but no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    show();
    return QApplication::exec();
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
    bestandDaten->CalcBestand();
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

void ZelvorMain::RunVerbaendeZuordnungDlg(int vereinId) {
    verbaende->RunVerbaendeZuordnungDlg(vereinId);
}

bool ZelvorMain::VereinEmailVorhandenGeschaeftsstelle() {
    return vereinsDaten->VereinEmailVorhandenGeschaeftsstelle();
}

bool ZelvorMain::VereinEmailVorhandenPostanschrift() {
    return vereinsDaten->VereinEmailVorhandenPostanschrift();
}
