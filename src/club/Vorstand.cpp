/*
 * Builds, for each of the four officials pages, a VorstandSeite value that binds the page's four
 * grids (persons, functions, communication links, addresses), its twenty editors and its eleven
 * grid handlers, and forwards each of the window's named set-up, reader and handler methods to
 * that value. Seite builds a fresh value on each call, so nothing set on one call's value carries
 * over to the next; only the pointers it copies connect the calls. The board page takes most of
 * its editors from window members, while the other three take theirs from their own layout through
 * eigeneEditoren. The tab switch and LeseAlleFunktionstraeger reread lists, and VorstandNeuLaden,
 * the reload step, also refills the kind lists after the lists.
 */
#include "app/ZelvorMain.h"
#include "app/layouts/WithIntranetNutzerLayaout.h"
#include "app/layouts/WithVorstandDatenLayout.h"
#include "app/layouts/WithVorstandEhemLayout.h"
#include "app/layouts/WithVorstandLayout.h"
#include "app/layouts/WithVorstandSonstLayout.h"
#include "club/VorstandBGBZuordnungSeite.h"
#include "club/VorstandSeite.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropList.h"
#include "ui/EditString.h"
#include "ui/TabCtrl.h"

// The officials page "Vorstand" and its four pages of officials: the board ("Funktionsträger"),
// the former officials, the intranet users and the other officials (on no tab). Each named
// reader and handler forwards to the shared implementation with its page's description.

namespace {
// The editors of a page whose grids' editors are the page's own controls.
template <class Layout> void eigeneEditoren(VorstandSeite& s, Layout* l) {
    // Copies every editor pointer from the layout, so each layout passed here must have members
    // with exactly these names; komart, komverbstr and komfreigabe feed KommArt, KommVerbindung
    // and KommFreigabe.
    s.Anrede = l->anrede;
    s.Titel = l->titel;
    s.VorName = l->vorname;
    s.NachName = l->nachname;
    s.GeburtsName = l->geburtsname;
    s.GeburtsDatum = l->geburtsdatum;
    s.SterbeDatum = l->sterbedatum;
    s.FktArt = l->fktart;
    s.IBez = l->ibez;
    s.Anfang = l->anfang;
    s.Ende = l->ende;
    s.KommArt = l->komart;
    s.KommVerbindung = l->komverbstr;
    s.KommFreigabe = l->komfreigabe;
    s.AdrArt = l->adrart;
    s.Strasse = l->strasse;
    s.HausNr = l->hausnr;
    s.Plz = l->plz;
    s.Ort = l->ort;
    s.AdrFreigabe = l->adrfreigabe;
}
} // namespace

// Fills the description by value from the window's layouts and editors; the switch has no default,
// so a value outside the four cases returns a description with only w and seite set.
VorstandSeite ZelvorMain::Seite(FunktionstraegerSeite seite) {
    using Z = ZelvorMain;
    VorstandSeite s;
    s.w = this;
    s.seite = seite;
    switch (seite) {
    case FunktionstraegerSeite::Vorstand: {
        WithVorstandDatenLayout* l = VorstandDatenLayout;
        s.Personen = l->VereinVorstandMitgliederListe;
        s.Funktionen = l->VereinVorstandMitgliederFunktionListe;
        s.Komm = l->VereinVorstandMitgliederKommListe;
        s.Adr = l->VereinVorstandMitgliederAdrListe;
        // Unlike the other three pages, the board page's editors are window members (Vst...Edit);
        // only its two date editors come from its layout.
        s.Anrede = VstAnredeEdit;
        s.Titel = VstTitelEdit;
        s.VorName = VstVorNameEdit;
        s.NachName = VstNachNameEdit;
        s.GeburtsName = VstGeburtsNameEdit;
        s.GeburtsDatum = l->geburtsdatum;
        s.SterbeDatum = l->sterbedatum;
        s.FktArt = VstFktArtEdit;
        s.IBez = VstIBezEdit;
        s.Anfang = VstAnfangEdit;
        s.Ende = VstEndeEdit;
        s.KommArt = VstKommArtEdit;
        s.KommVerbindung = VstKommVerbindungEdit;
        s.KommFreigabe = VstKommFreigabeEdit;
        s.AdrArt = VstAdrArtEdit;
        s.Strasse = VstStrasseEdit;
        s.HausNr = VstHausNrEdit;
        s.Plz = VstPlzEdit;
        s.Ort = VstOrtEdit;
        s.AdrFreigabe = VstAdrFreigabeEdit;
        // Eleven handlers in a fixed order: person update, remove and change; function insert and
        // update; communication insert, update and remove; address insert, update and remove. All
        // four pages use this same order, so an entry added here must be added at the same place
        // on every page.
        s.handlers = {&Z::UpdateVorstandMitglied,         &Z::RemoveVorstandMitglied,
                      &Z::ChangeVorstandMitglied,         &Z::InsertVorstandMitgliedFunktion,
                      &Z::UpdateVorstandMitgliedFunktion, &Z::InsertVorstandMitgliedKomm,
                      &Z::UpdateVorstandMitgliedKomm,     &Z::RemoveVorstandMitgliedKomm,
                      &Z::InsertVorstandMitgliedAdr,      &Z::UpdateVorstandMitgliedAdr,
                      &Z::RemoveVorstandMitgliedAdr};
        break;
    }
    case FunktionstraegerSeite::Ehemalige: {
        WithVorstandEhemLayout* l = VorstandEhemLayout;
        s.Personen = l->VereinVorstandEhemListe;
        s.Funktionen = l->VereinVorstandEhemFunktionListe;
        s.Komm = l->VereinVorstandEhemKommListe;
        s.Adr = l->VereinVorstandEhemAdrListe;
        // The former officials' page edits through its layout's own controls, taken over by
        // eigeneEditoren.
        eigeneEditoren(s, l);
        s.handlers = {&Z::UpdateVorstandEhem,         &Z::RemoveVorstandEhem,
                      &Z::ChangeVorstandEhem,         &Z::InsertVorstandEhemFunktion,
                      &Z::UpdateVorstandEhemFunktion, &Z::InsertVorstandEhemKomm,
                      &Z::UpdateVorstandEhemKomm,     &Z::RemoveVorstandEhemKomm,
                      &Z::InsertVorstandEhemAdr,      &Z::UpdateVorstandEhemAdr,
                      &Z::RemoveVorstandEhemAdr};
        break;
    }
    case FunktionstraegerSeite::IntranetNutzer: {
        WithIntranetNutzerLayaout* l = IntranetNutzerLayaout;
        s.Personen = l->VereinVorstandIntraListe;
        s.Funktionen = l->VereinVorstandIntraFunktionListe;
        s.Komm = l->VereinVorstandIntraKommListe;
        s.Adr = l->VereinVorstandIntraAdrListe;
        eigeneEditoren(s, l);
        s.handlers = {&Z::UpdateVorstandIntra,         &Z::RemoveVorstandIntra,
                      &Z::ChangeVorstandIntra,         &Z::InsertVorstandIntraFunktion,
                      &Z::UpdateVorstandIntraFunktion, &Z::InsertVorstandIntraKomm,
                      &Z::UpdateVorstandIntraKomm,     &Z::RemoveVorstandIntraKomm,
                      &Z::InsertVorstandIntraAdr,      &Z::UpdateVorstandIntraAdr,
                      &Z::RemoveVorstandIntraAdr};
        break;
    }
    case FunktionstraegerSeite::Sonstige: {
        WithVorstandSonstLayout* l = VorstandSonstLayout;
        s.Personen = l->VereinVostandSonstListe;
        s.Funktionen = l->VereinVorstandSonstFunktionListe;
        s.Komm = l->VereinVorstandSonstKommListe;
        s.Adr = l->VereinVorstandSonstAdrListe;
        eigeneEditoren(s, l);
        // Same handler order as the board page, with the Sonst variants.
        s.handlers = {&Z::UpdateVorstandSonst,         &Z::RemoveVorstandSonst,
                      &Z::ChangeVorstandSonst,         &Z::InsertVorstandSonstFunktion,
                      &Z::UpdateVorstandSonstFunktion, &Z::InsertVorstandSonstKomm,
                      &Z::UpdateVorstandSonstKomm,     &Z::RemoveVorstandSonstKomm,
                      &Z::InsertVorstandSonstAdr,      &Z::UpdateVorstandSonstAdr,
                      &Z::RemoveVorstandSonstAdr};
        break;
    }
    }
    return s;
}

namespace {
// Short names for the four pages, used only by the forwarding methods below.
constexpr FunktionstraegerSeite Vst = FunktionstraegerSeite::Vorstand;
constexpr FunktionstraegerSeite Ehem = FunktionstraegerSeite::Ehemalige;
constexpr FunktionstraegerSeite Intra = FunktionstraegerSeite::IntranetNutzer;
constexpr FunktionstraegerSeite Sonst = FunktionstraegerSeite::Sonstige;
} // namespace

// ---- set-up ----------------------------------------------------------------------------

void ZelvorMain::SetupVorstandDatenPage() {
    // Each page's set-up runs on a description built just for this call.
    Seite(Vst).Setup();
}
void ZelvorMain::SetupVorstandEhemPage() {
    Seite(Ehem).Setup();
}
void ZelvorMain::SetupIntranetNutzerPage() {
    Seite(Intra).Setup();
}
void ZelvorMain::SetupVorstandSonstPage() {
    Seite(Sonst).Setup();
}

void ZelvorMain::SetupVorstandPage() {
    // The new-official button and the tab control are the only connections of the outer officials
    // page; the grid events are connected in each page's Setup.
    connect(VorstandLayout->PersonAnlegenBtn, &Button::action, this,
            &ZelvorMain::NeuenFunktionstraegerAnlegen);
    connect(VorstandLayout->VorstandTab, &TabCtrl::action, this, &ZelvorMain::VorstandTabWechsel);
}

// ---- lists -----------------------------------------------------------------------------

void ZelvorMain::LeseVorstandMitglieder() {
    Seite(Vst).LesePersonen();
}
void ZelvorMain::LeseVorstandEhem() {
    Seite(Ehem).LesePersonen();
}
void ZelvorMain::LeseIntranetNutzer() {
    Seite(Intra).LesePersonen();
}
void ZelvorMain::LeseVorstandSonst() {
    // Only the Sonstige reader empties its page's details before reading the list; the other three
    // readers go straight to LesePersonen.
    ClearVorstandSonstDetails();
    Seite(Sonst).LesePersonen();
}

void ZelvorMain::LeseAlleFunktionstraeger() {
    // Rereads all four lists in the order board, intranet users, former, others.
    LeseVorstandMitglieder();
    LeseIntranetNutzer();
    LeseVorstandEhem();
    LeseVorstandSonst();
}

// The lists reloaded when another tab of VorstandTab is shown, by the new tab's index.
void ZelvorMain::VorstandTabWechsel() {
    // Each case rereads the three lists it names and leaves one out: index 0 skips the board list,
    // 1 skips Sonstige, 2 skips the former officials and 3 skips the intranet users. Any other
    // index, such as -1 when no tab is current, rereads nothing.
    switch (VorstandLayout->VorstandTab->currentIndex()) {
    case 0:
        LeseVorstandSonst();
        LeseVorstandEhem();
        LeseIntranetNutzer();
        break;
    case 1:
        LeseVorstandMitglieder();
        LeseVorstandEhem();
        LeseIntranetNutzer();
        break;
    case 2:
        LeseVorstandMitglieder();
        LeseVorstandSonst();
        LeseIntranetNutzer();
        break;
    case 3:
        LeseVorstandMitglieder();
        LeseVorstandSonst();
        LeseVorstandEhem();
        break;
    default:
        break;
    }
}

void ZelvorMain::VorstandNeuLaden() {
    // The lists are read before the kinds, so the kind drop lists and maps are refilled only after
    // every list has been read.
    LeseAlleFunktionstraeger();
    LadeFunktionsArten();
}

void ZelvorMain::LadeFunktionsArten() {
    // Function, communication and address kinds fill their maps and drop lists; the § 26 BGB
    // page's two lists are refilled last through vorstandBgb.
    HoleFunktionArten();
    HoleVereinVorstandKommArten();
    HoleVereinVorstandAdrArten();
    vorstandBgb->LeseFunktionenListe();
}

// ---- details ---------------------------------------------------------------------------

void ZelvorMain::ClearVorstandSonstDetails() {
    Seite(Sonst).ClearDetails();
}

void ZelvorMain::ChangeVorstandMitglied() {
    // Selecting a person on one page loads that person's functions, links and addresses through
    // the shared ChangePerson.
    Seite(Vst).ChangePerson();
}
void ZelvorMain::ChangeVorstandEhem() {
    Seite(Ehem).ChangePerson();
}
void ZelvorMain::ChangeVorstandIntra() {
    Seite(Intra).ChangePerson();
}
void ZelvorMain::ChangeVorstandSonst() {
    Seite(Sonst).ChangePerson();
}

// ---- grid events -----------------------------------------------------------------------

void ZelvorMain::UpdateVorstandMitglied() {
    // Person edits in a grid go to UpdatePerson with the page's own grids and editors; the four
    // methods differ only in the page.
    Seite(Vst).UpdatePerson();
}
void ZelvorMain::UpdateVorstandEhem() {
    Seite(Ehem).UpdatePerson();
}
void ZelvorMain::UpdateVorstandIntra() {
    Seite(Intra).UpdatePerson();
}
void ZelvorMain::UpdateVorstandSonst() {
    Seite(Sonst).UpdatePerson();
}

void ZelvorMain::RemoveVorstandMitglied() {
    // Removing a person is handled the same way on all four pages.
    Seite(Vst).RemovePerson();
}
void ZelvorMain::RemoveVorstandEhem() {
    Seite(Ehem).RemovePerson();
}
void ZelvorMain::RemoveVorstandIntra() {
    Seite(Intra).RemovePerson();
}
void ZelvorMain::RemoveVorstandSonst() {
    Seite(Sonst).RemovePerson();
}

void ZelvorMain::InsertVorstandMitgliedFunktion() {
    Seite(Vst).InsertFunktion(); // with the postal-address rule
}
void ZelvorMain::InsertVorstandEhemFunktion() {
    Seite(Ehem).InsertFunktion();
}
void ZelvorMain::InsertVorstandIntraFunktion() {
    Seite(Intra).InsertFunktion();
}
void ZelvorMain::InsertVorstandSonstFunktion() {
    Seite(Sonst).InsertFunktion();
}

void ZelvorMain::UpdateVorstandMitgliedFunktion() {
    Seite(Vst).UpdateFunktion();
}
void ZelvorMain::UpdateVorstandEhemFunktion() {
    Seite(Ehem).UpdateFunktion(); // refused for a person with an EDV number
}
void ZelvorMain::UpdateVorstandIntraFunktion() {
    Seite(Intra).UpdateFunktion();
}
void ZelvorMain::UpdateVorstandSonstFunktion() {
    Seite(Sonst).UpdateFunktion();
}

void ZelvorMain::InsertVorstandMitgliedKomm() {
    // Communication links: insert, update and remove each forward unchanged, as do the address
    // handlers below.
    Seite(Vst).InsertKomm();
}
void ZelvorMain::InsertVorstandEhemKomm() {
    Seite(Ehem).InsertKomm();
}
void ZelvorMain::InsertVorstandIntraKomm() {
    Seite(Intra).InsertKomm();
}
void ZelvorMain::InsertVorstandSonstKomm() {
    Seite(Sonst).InsertKomm();
}

void ZelvorMain::UpdateVorstandMitgliedKomm() {
    Seite(Vst).UpdateKomm();
}
void ZelvorMain::UpdateVorstandEhemKomm() {
    Seite(Ehem).UpdateKomm();
}
void ZelvorMain::UpdateVorstandIntraKomm() {
    Seite(Intra).UpdateKomm();
}
void ZelvorMain::UpdateVorstandSonstKomm() {
    Seite(Sonst).UpdateKomm();
}

void ZelvorMain::RemoveVorstandMitgliedKomm() {
    Seite(Vst).RemoveKomm();
}
void ZelvorMain::RemoveVorstandEhemKomm() {
    Seite(Ehem).RemoveKomm();
}
void ZelvorMain::RemoveVorstandIntraKomm() {
    Seite(Intra).RemoveKomm();
}
void ZelvorMain::RemoveVorstandSonstKomm() {
    Seite(Sonst).RemoveKomm();
}

void ZelvorMain::InsertVorstandMitgliedAdr() {
    Seite(Vst).InsertAdr();
}
void ZelvorMain::InsertVorstandEhemAdr() {
    Seite(Ehem).InsertAdr();
}
void ZelvorMain::InsertVorstandIntraAdr() {
    Seite(Intra).InsertAdr();
}
void ZelvorMain::InsertVorstandSonstAdr() {
    Seite(Sonst).InsertAdr();
}

void ZelvorMain::UpdateVorstandMitgliedAdr() {
    Seite(Vst).UpdateAdr();
}
void ZelvorMain::UpdateVorstandEhemAdr() {
    Seite(Ehem).UpdateAdr();
}
void ZelvorMain::UpdateVorstandIntraAdr() {
    Seite(Intra).UpdateAdr();
}
void ZelvorMain::UpdateVorstandSonstAdr() {
    Seite(Sonst).UpdateAdr();
}

void ZelvorMain::RemoveVorstandMitgliedAdr() {
    Seite(Vst).RemoveAdr();
}
void ZelvorMain::RemoveVorstandEhemAdr() {
    Seite(Ehem).RemoveAdr();
}
void ZelvorMain::RemoveVorstandIntraAdr() {
    Seite(Intra).RemoveAdr();
}
void ZelvorMain::RemoveVorstandSonstAdr() {
    Seite(Sonst).RemoveAdr();
}
