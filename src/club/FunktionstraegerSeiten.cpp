#include "club/FunktionstraegerSeiten.h"

#include "app/layouts/WithVorstandBGBZuordnungLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "club/VorstandBGBZuordnungSeite.h"
#include "club/VorstandSchreiben.h"
#include "club/fktinhDlg.h"
#include "core/club/ArtenListe.h"
#include "core/club/Funktionstraeger.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/DropList.h"
#include "ui/EditString.h"
#include "ui/ModalRunner.h"
#include "ui/SqlFailure.h"
#include "ui/Switch.h"
#include "ui/TabCtrl.h"

using namespace VorstandSchreiben;

namespace {
constexpr FunktionstraegerSeite Vst = FunktionstraegerSeite::Vorstand;
constexpr FunktionstraegerSeite Ehem = FunktionstraegerSeite::Ehemalige;
constexpr FunktionstraegerSeite Intra = FunktionstraegerSeite::IntranetNutzer;
constexpr FunktionstraegerSeite Sonst = FunktionstraegerSeite::Sonstige;

// The kind names into the lists (each emptied first) and the map.
void fuelle(std::initializer_list<DropList*> lists, QMap<QString, int>& map,
            const ArtenListe& arten) {
    QStringList namen;
    for (const ArtEintrag& a : arten)
        namen << a.Bezeichnung;
    for (DropList* l : lists)
        FuelleListe(*l, namen);
    ArtenUebernehmen(map, arten);
}
} // namespace

FunktionstraegerSeiten::FunktionstraegerSeiten(QWidget* window,
                                               std::function<std::optional<int>()> gewaehlt,
                                               VorstandBGBZuordnungSeite& bgb,
                                               std::function<void()> vereinsdatenLaden,
                                               UnsavedInput::Check verwerfen)
    : window(window), verein(std::move(gewaehlt)), bgb(bgb),
      vereinsdatenLaden(std::move(vereinsdatenLaden)), eingabenVerwerfen(std::move(verwerfen)) {
    vorstand = std::make_unique<VorstandSeite>(Vst, window, verein, arten, eingabenVerwerfen);
    layout = new WithVorstandLayout(window);
    layout->hide();
    intranetNutzer =
        std::make_unique<VorstandSeite>(Intra, window, verein, arten, eingabenVerwerfen);
    ehemalige = std::make_unique<VorstandSeite>(Ehem, window, verein, arten, eingabenVerwerfen);
    sonstige = std::make_unique<VorstandSeite>(Sonst, window, verein, arten, eingabenVerwerfen);
}

FunktionstraegerSeiten::~FunktionstraegerSeiten() = default;

VorstandSeite& FunktionstraegerSeiten::Seite(FunktionstraegerSeite seite) const {
    switch (seite) {
    case Vst:
        return *vorstand;
    case Ehem:
        return *ehemalige;
    case Intra:
        return *intranetNutzer;
    case Sonst:
        break;
    }
    return *sonstige;
}

QVariant FunktionstraegerSeiten::Verein() const {
    const std::optional<int> club = verein();
    return club ? QVariant(*club) : QVariant();
}

// ---- set-up ----------------------------------------------------------------------------

void FunktionstraegerSeiten::SetupSeiten() {
    vorstand->Setup();
    ehemalige->Setup();
    intranetNutzer->Setup();
    sonstige->Setup();
}

void FunktionstraegerSeiten::Setup() {
    QObject::connect(layout->PersonAnlegenBtn, &Button::action, layout,
                     [this] { NeuenFunktionstraegerAnlegen(); });
    QObject::connect(layout->VorstandTab, &TabCtrl::action, layout,
                     [this] { VorstandTabWechsel(); });
    // Every tab shown counts, also one shown without the tab's action (the tab that holds the
    // input the user kept after "Nein"): the tab to go back to is the one the user sees. Bound
    // after the action, it follows the switch once the action is done.
    QObject::connect(layout->VorstandTab, &QTabWidget::currentChanged, layout,
                     [this] { gezeigterReiter = layout->VorstandTab->currentIndex(); });
}

// ---- lists -----------------------------------------------------------------------------

void FunktionstraegerSeiten::LeseAlleFunktionstraeger() {
    vorstand->LesePersonen();
    intranetNutzer->LesePersonen();
    ehemalige->LesePersonen();
    sonstige->LesePersonen();
}

// The lists reloaded when another tab of VorstandTab is shown, by the new tab's index.
QList<VorstandSeite*> FunktionstraegerSeiten::NeuZuLesen(int reiter) const {
    switch (reiter) {
    case 0:
        return {sonstige.get(), ehemalige.get(), intranetNutzer.get()};
    case 1:
        return {vorstand.get(), ehemalige.get(), intranetNutzer.get()};
    case 2:
        return {vorstand.get(), sonstige.get(), intranetNutzer.get()};
    case 3:
        return {vorstand.get(), sonstige.get(), ehemalige.get()};
    default:
        return {};
    }
}

// The pages read again lose a row being edited on them: the user is asked first, and a user who
// keeps it sees the tab that holds it (the question shows it), else the tab left.
void FunktionstraegerSeiten::VorstandTabWechsel() {
    if (reiterZurueck)
        return;
    TabCtrl& tabs = *layout->VorstandTab;
    const int reiter = tabs.currentIndex();
    const QList<VorstandSeite*> seiten = NeuZuLesen(reiter);
    UnsavedInput::Areas bereiche;
    for (const VorstandSeite* s : seiten)
        bereiche << &s->Layout();
    if (!UnsavedInput::MayGoOn(eingabenVerwerfen, bereiche)) {
        if (tabs.currentIndex() == reiter) {
            reiterZurueck = true;
            tabs.setCurrentIndex(gezeigterReiter);
            reiterZurueck = false;
        }
        gezeigterReiter = tabs.currentIndex();
        return;
    }
    gezeigterReiter = reiter;
    for (VorstandSeite* s : seiten)
        s->LesePersonen();
}

void FunktionstraegerSeiten::SeitenAufReiter() {
    layout->VorstandTab
        ->Add(&Seite(FunktionstraegerSeite::Vorstand).Layout(), QStringLiteral("Funktionsträger"))
        .Add(&Seite(FunktionstraegerSeite::Ehemalige).Layout(),
             QStringLiteral("Ehemalige Funktionsträger"))
        .Add(&Seite(FunktionstraegerSeite::IntranetNutzer).Layout(),
             QStringLiteral("Intranet Nutzer"))
        .Add(&bgb.Layout(), QStringLiteral("§ 26 BGB Zuordnung"));
}

void FunktionstraegerSeiten::VorstandNeuLaden() {
    LeseAlleFunktionstraeger();
    LadeFunktionsArten();
}

void FunktionstraegerSeiten::LadeFunktionsArten() {
    HoleFunktionArten();
    HoleVereinVorstandKommArten();
    HoleVereinVorstandAdrArten();
    bgb.LeseFunktionenListe();
}

// ---- kind lists: the name-to-number maps (refilled, never emptied) and the drop lists that
// offer the names, each entry's key its text ---------------------------------------------

void FunktionstraegerSeiten::HoleFunktionArten() {
    fuelle(
        {&vorstand->FktArt(), &sonstige->FktArt(), &ehemalige->FktArt(), &intranetNutzer->FktArt()},
        arten.FunktionArten, LeseFunktionArten()); // without the intranet user
}

void FunktionstraegerSeiten::HoleVereinVorstandKommArten() {
    FuelleListe(vorstand->KommFreigabe(), FreigabeTexte());
    fuelle({&vorstand->KommArt(), &sonstige->KommArt(), &ehemalige->KommArt(),
            &intranetNutzer->KommArt()},
           arten.VorstandKommArten, LeseVerbindungArten());
}

void FunktionstraegerSeiten::HoleVereinVorstandAdrArten() {
    FuelleListe(vorstand->AdrFreigabe(), FreigabeTexte());
    fuelle(
        {&vorstand->AdrArt(), &sonstige->AdrArt(), &ehemalige->AdrArt(), &intranetNutzer->AdrArt()},
        arten.AdrArten, LeseAdresseArten());
}

// ---- "Person Anlegen" ------------------------------------------------------------------

void FunktionstraegerSeiten::NeuenFunktionstraegerAnlegen() {
    // The new official is shown by reloading every page.
    if (!UnsavedInput::MayGoOn(eingabenVerwerfen, {}))
        return;
    const QVariant club = Verein();
    fktinhDlg dlg(arten.FunktionArten, arten.AdrArten, window);
    // A write that failed stored nothing and has said why: the dialog opens again with what
    // was typed, until it is stored or the user cancels.
    while (ModalRunner::Run(dlg) == QDialog::Accepted)
        if (Anlegen(dlg, club)) {
            vereinsdatenLaden();
            return;
        }
}

bool FunktionstraegerSeiten::Anlegen(const fktinhDlg& dlg, const QVariant& club) {
    // The person, the link to the club, the function, the communication links and the address
    // are stored together or not at all: one box, and the pages show the new official.
    NeuerFunktionstraeger neu;
    if (dlg.PersonGefunden())
        neu.gefunden = dlg.GefundenePersonID();
    neu.person = {QStringLiteral("p"),
                  0,
                  dlg.FrauMannAuswahlDropGrid->GetKey(),
                  dlg.Geburtsdatum->value(),
                  QVariant(),
                  dlg.geburtsname->text(),
                  dlg.nachname->text(),
                  dlg.vorname->text(),
                  dlg.titel->text(),
                  0};
    neu.Beginn = dlg.Anfang->value();
    neu.Ende = dlg.Ende->value();
    neu.IBezeichnung = dlg.InterneBezeichnung->text();
    neu.art = dlg.FktArtListe->GetKey().toInt();
    neu.telefon = dlg.telefon->text();
    neu.email = dlg.email->text();
    neu.kommFreigabe = fktinhDlg::FreigabeText(*dlg.kommfreigabe);
    neu.ORT = dlg.ort->text();
    neu.PLZ = dlg.plz->text();
    neu.STRASSE = dlg.strasse->text();
    neu.adrArt = dlg.AdressArtListe->GetKey().toInt();
    neu.adrFreigabe = fktinhDlg::FreigabeText(*dlg.adressfreigabe);
    return TrySql(QStringLiteral("[ZelvorMain::NeuenFunktionstraegerAnlegen()"),
                  [&] { FunktionstraegerAnlegen(neu, club); });
}
