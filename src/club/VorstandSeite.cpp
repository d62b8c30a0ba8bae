/*
 * Builds and runs one of the four officials pages. The constructor chooses the layout for the page
 * kind and takes its four grids: persons, functions, communications and addresses. Setup defines
 * their columns and binds grid events to the handlers below. LesePersonen fills the person grid,
 * and moving its cursor runs ChangePerson, which loads the three detail grids for the person whose
 * ID sits in column 0 of the current row. Each insert, update and remove handler passes grid cells
 * to the VorstandSchreiben writers; on failure it keeps the row in editing or cancels the removal,
 * so the grids show only what was stored.
 */
#include "club/VorstandSeite.h"

#include "app/layouts/WithIntranetNutzerLayaout.h"
#include "app/layouts/WithVorstandDatenLayout.h"
#include "app/layouts/WithVorstandEhemLayout.h"
#include "app/layouts/WithVorstandSonstLayout.h"
#include "club/VerbindungFehlt.h"
#include "club/VorstandSchreiben.h"
#include "core/Clock.h"
#include "core/club/ArtenListe.h"
#include "db/ConfigDefaults.h"
#include "db/ConfigVal.h"
#include "db/SqlExc.h"
#include "db/Transaction.h"
#include "ui/DropDate.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/VereinAusgewaehlt.h"

#include <QFont>

using namespace VorstandSchreiben;

namespace {
// A value counts as empty when it is null or its text is empty, so an EDV-Nr. cell holding the
// integer 0 is not empty here, because its text is "0".
bool leer(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty();
}

// The board page draws its § 26 BGB board in bold sans-serif, 11 high.
QFont bgb26Schrift() {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

// The grid is cleared first, so a reload replaces the rows instead of adding to them.
void fuelle(EditGrid& grid, const QList<QVariantList>& rows) {
    grid.Clear();
    for (const QVariantList& r : rows)
        grid.Add(r);
}

// The federation's e-mail address for written changes of registered persons.
QString AenderungsEMail() {
    // An empty configured value falls back to ConfigDefault for the same key.
    const QString mail = ReadConfigVal(AenderungsEMailKey);
    return mail.isEmpty() ? ConfigDefault(AenderungsEMailKey) : mail;
}

// The communication and address grids get every option; the person and function grids get narrower
// sets in Setup.
constexpr EditGrid::Options alles = EditGrid::AllOptions;
} // namespace

// Key and text are the same string, so the drop list's value is the shown text: choosing "Frau"
// yields the value "Frau".
void FuelleListe(DropList& list, const QStringList& texts) {
    QList<std::pair<QVariant, QString>> entries;
    for (const QString& t : texts)
        entries.append({t, t});
    list.Fill(entries);
}

QString EdvNrAenderungText(const QString& email) {
    return "Personen mit einer EDV-Nr. sind beim KVQ registriert und können nicht verändert "
           "werden!!\r\nÄnderungen bitte schriftlich per E-Mail " +
           email + "!";
}

// The editors of a page whose grids' editors are the controls of its layout.
template <class L> void VorstandSeite::eigeneEditoren(L* l) {
    // Each editor member takes the layout control of the same role, so a grid column edits in a
    // control of the layout; only the former, intranet and other pages use this, not the board
    // page.
    anrede = l->anrede;
    titel = l->titel;
    vorName = l->vorname;
    nachName = l->nachname;
    geburtsName = l->geburtsname;
    geburtsDatum = l->geburtsdatum;
    sterbeDatum = l->sterbedatum;
    fktArt = l->fktart;
    iBez = l->ibez;
    anfang = l->anfang;
    ende = l->ende;
    kommArt = l->komart;
    kommVerbindung = l->komverbstr;
    kommFreigabe = l->komfreigabe;
    adrArt = l->adrart;
    strasse = l->strasse;
    hausNr = l->hausnr;
    plz = l->plz;
    ort = l->ort;
    adrFreigabe = l->adrfreigabe;
}

VorstandSeite::VorstandSeite(FunktionstraegerSeite seite, QWidget* window,
                             std::function<std::optional<int>()> gewaehlt,
                             const VorstandArten& arten, UnsavedInput::Check verwerfen)
    : seite(seite), verein(std::move(gewaehlt)), arten(arten),
      eingabenVerwerfen(std::move(verwerfen)) {
    // Every case creates its layout under window and takes the four grids from it; only the board
    // case makes separate editors with NewGridEditor, and even it uses its layout's birth and
    // death date controls. freigabeListe is set only in the board case and stays null on the other
    // pages.
    switch (seite) {
    case FunktionstraegerSeite::Vorstand: {
        auto* l = new WithVorstandDatenLayout(window);
        layout = l;
        personen = l->VereinVorstandMitgliederListe;
        funktionen = l->VereinVorstandMitgliederFunktionListe;
        komm = l->VereinVorstandMitgliederKommListe;
        adr = l->VereinVorstandMitgliederAdrListe;
        geburtsDatum = l->geburtsdatum;
        sterbeDatum = l->sterbedatum;
        anfang = NewGridEditor<DropDate>(window, "VstAnfangEdit");
        ende = NewGridEditor<DropDate>(window, "VstEndeEdit");
        fktArt = NewGridEditor<DropList>(window, "VstFktArtEdit");
        anrede = NewGridEditor<DropList>(window, "VstAnredeEdit");
        freigabeListe = NewGridEditor<DropList>(window, "VstFreigabeListe");
        kommArt = NewGridEditor<DropList>(window, "VstKommArtEdit");
        kommFreigabe = NewGridEditor<DropList>(window, "VstKommFreigabeEdit");
        adrArt = NewGridEditor<DropList>(window, "VstAdrArtEdit");
        adrFreigabe = NewGridEditor<DropList>(window, "VstAdrFreigabeEdit");
        iBez = NewGridEditor<EditString>(window, "VstIBezEdit");
        titel = NewGridEditor<EditString>(window, "VstTitelEdit");
        vorName = NewGridEditor<EditString>(window, "VstVorNameEdit");
        nachName = NewGridEditor<EditString>(window, "VstNachNameEdit");
        geburtsName = NewGridEditor<EditString>(window, "VstGeburtsNameEdit");
        kommVerbindung = NewGridEditor<EditString>(window, "VstKommVerbindungEdit");
        ort = NewGridEditor<EditString>(window, "VstOrtEdit");
        plz = NewGridEditor<EditString>(window, "VstPlzEdit");
        hausNr = NewGridEditor<EditString>(window, "VstHausNrEdit");
        strasse = NewGridEditor<EditString>(window, "VstStrasseEdit");
        break;
    }
    case FunktionstraegerSeite::Ehemalige: {
        auto* l = new WithVorstandEhemLayout(window);
        layout = l;
        personen = l->VereinVorstandEhemListe;
        funktionen = l->VereinVorstandEhemFunktionListe;
        komm = l->VereinVorstandEhemKommListe;
        adr = l->VereinVorstandEhemAdrListe;
        eigeneEditoren(l);
        break;
    }
    case FunktionstraegerSeite::IntranetNutzer: {
        auto* l = new WithIntranetNutzerLayaout(window);
        layout = l;
        personen = l->VereinVorstandIntraListe;
        funktionen = l->VereinVorstandIntraFunktionListe;
        komm = l->VereinVorstandIntraKommListe;
        adr = l->VereinVorstandIntraAdrListe;
        eigeneEditoren(l);
        break;
    }
    case FunktionstraegerSeite::Sonstige: {
        auto* l = new WithVorstandSonstLayout(window);
        layout = l;
        personen = l->VereinVostandSonstListe;
        funktionen = l->VereinVorstandSonstFunktionListe;
        komm = l->VereinVorstandSonstKommListe;
        adr = l->VereinVorstandSonstAdrListe;
        eigeneEditoren(l);
        break;
    }
    }
    layout->hide();
}

// With no club selected the result is a null QVariant, whose toInt() is 0, so callers then pass
// club 0 to the writers.
QVariant VorstandSeite::Verein() const {
    const std::optional<int> club = verein();
    return club ? QVariant(*club) : QVariant();
}

void VorstandSeite::Setup() {
    const bool vorstand = IstVorstand();
    EditGrid& p = *personen;
    // The index column comes first and is column 0, which the handlers read as the row's ID with
    // Get(0) and set after an insert.
    p.AddIndex();
    auto edv = p.AddColumn("op_id", "EDV-Nr.", 25);
    if (vorstand)
        edv.AlignRight();
    p.AddColumn("anrede", "Anrede", 50).Edit(anrede);
    p.AddColumn("Titel", "Titel", 50).Edit(titel);
    p.AddColumn("VorName", "Vorname", 150).Edit(vorName);
    p.AddColumn("NachName", "Name", 150).Edit(nachName);
    p.AddColumn("GeburtsName", "Geburtsname", 150).Edit(geburtsName);
    p.AddColumn("GeburtsDatum", "Geburtsdatum", vorstand ? 90 : 80).Edit(geburtsDatum).AlignRight();
    p.AddColumn("SterbeDatum", "Sterbedatum", 80).Edit(sterbeDatum).AlignRight();
    p.AddColumn("idobject", "idobject", 0);
    // Persons are edited or removed here but never appended; the function grid below allows
    // appending and editing but no removal.
    p.SetOptions(EditGrid::Editing | EditGrid::Removing | EditGrid::Accepting |
                 EditGrid::Canceling);
    p.ShowToolBar();

    EditGrid& f = *funktionen;
    f.AddIndex();
    // Function columns are 1 kind, 2 internal name, 3 start, 4 end, which InsertFunktion and
    // UpdateFunktion read by these numbers.
    f.AddColumn("BEZEICHNUNG", "Bezeichnung").Edit(fktArt);
    f.AddColumn("IBezeichnung", "Interne Bezeichnung").Edit(iBez);
    f.AddColumn("Beginn", "Anfang").Edit(anfang).AlignRight();
    f.AddColumn("Ende", "Ende").Edit(ende).AlignRight();
    f.SetOptions(EditGrid::Appending | EditGrid::Editing | EditGrid::Accepting |
                 EditGrid::Canceling);
    f.ShowToolBar();

    EditGrid& k = *komm;
    k.AddIndex();
    // Communication columns are 1 kind, 2 link text, 3 release, as InsertKomm and UpdateKomm read
    // them.
    k.AddColumn("BEZEICHNUNG", "Bezeichnung", 19).Edit(kommArt);
    // A link is its number or address: one without it holds nothing to store or send.
    k.AddColumn("VerbindungStr", "Verbindung", 25).Edit(kommVerbindung).Required(VerbindungFehlt);
    k.AddColumn("v_freigabe", "Freigabe", 11).Edit(kommFreigabe);
    k.SetOptions(alles);
    k.ShowToolBar();

    EditGrid& a = *adr;
    a.AddIndex();
    // Address columns are 1 kind, 2 street, 3 house number, 4 postcode, 5 town, 6 release, as
    // InsertAdr and UpdateAdr read them.
    a.AddColumn("BEZEICHNUNG", "Bezeichnung").Edit(adrArt);
    // An address without street, postcode and town holds nothing to store or send.
    a.AddColumn("STRASSE", "Straße")
        .Edit(strasse)
        .Required(QStringLiteral("Bitte geben Sie Straße, Postleitzahl oder Ort der Adresse ein. "
                                 "Eine Adresse ohne sie wird nicht gespeichert."),
                  {QStringLiteral("PLZ"), QStringLiteral("ORT")});
    a.AddColumn("HausNummer", "Haus-Nr.", 0).Edit(hausNr);
    a.AddColumn("PLZ", "Plz.").Edit(plz);
    a.AddColumn("ORT", "Ort").Edit(ort);
    a.AddColumn("freigabe", "Freigabe").Edit(adrFreigabe);
    a.SetOptions(alles);
    a.ShowToolBar();

    // The person grid's own edits go to the writers, and a change of row reloads the details.
    p.WhenUpdateRow = [this] { UpdatePerson(); };
    p.WhenRemoveRow = [this] { RemovePerson(); };
    p.WhenChangeRow = [this] { ChangePerson(); };
    // Another official's details replace those shown, a row being edited among them too.
    p.WhenLeaveRow = [this] {
        return UnsavedInput::MayGoOn(eingabenVerwerfen, {funktionen, komm, adr});
    };
    f.WhenInsertRow = [this] { InsertFunktion(); };
    f.WhenUpdateRow = [this] { UpdateFunktion(); };
    k.WhenInsertRow = [this] { InsertKomm(); };
    k.WhenUpdateRow = [this] { UpdateKomm(); };
    k.WhenRemoveRow = [this] { RemoveKomm(); };
    a.WhenInsertRow = [this] { InsertAdr(); };
    a.WhenUpdateRow = [this] { UpdateAdr(); };
    a.WhenRemoveRow = [this] { RemoveAdr(); };
}

// ---- lists and details -----------------------------------------------------------------

void VorstandSeite::LesePersonen() {
    if (seite == FunktionstraegerSeite::Sonstige)
        ClearDetails();
    const QList<FunktionstraegerZeile> liste =
        LeseFunktionstraeger(seite, Verein(), Clock::today());
    personen->Clear();
    for (const FunktionstraegerZeile& z : liste) {
        const int row = personen->Add(z.Zellen);
        // Bold rows mark the § 26 BGB board, and only on the board page.
        if (IstVorstand() && z.Bgb26Vorstand)
            personen->SetRowFont(row, bgb26Schrift());
    }
    const bool gefuellt = !personen->IsEmpty();
    // Set before SetCursor, because moving the cursor runs ChangePerson, which sets it again from
    // the actual read.
    detailsGelesen = true;
    if (gefuellt)
        personen->SetCursor(0); // loads the first person's details
    else
        ClearDetails();
    // With no persons, or a failed detail read, the detail grids are disabled, so nothing can be
    // added without a person to attach it to.
    for (EditGrid* g : {funktionen, komm, adr})
        g->setEnabled(gefuellt && detailsGelesen);

    const QStringList anreden = {QStringLiteral("Herr"), QStringLiteral("Frau")};
    FuelleListe(*anrede, anreden);
    // The board page fills its separate release list; the other pages fill the release editors of
    // the communication and address grids, which on the board page are not filled here.
    if (IstVorstand()) {
        FuelleListe(*freigabeListe, FreigabeTexte());
    } else {
        FuelleListe(*kommFreigabe, FreigabeTexte());
        FuelleListe(*adrFreigabe, FreigabeTexte());
    }
}

void VorstandSeite::ClearDetails() {
    funktionen->Clear();
    komm->Clear();
    adr->Clear();
}

void VorstandSeite::ChangePerson() {
    ClearDetails();
    // Details that cannot be read are said once and are not shown as none: their grids take
    // no row until the person is read again, so that nothing is added beside rows the user
    // cannot see.
    detailsGelesen = TrySql(QStringLiteral("ZelvorMain::ChangePerson()"), [this] {
        LeseFunktionen();
        LeseKomm();
        LeseAdr();
    });
    // A read that fails part way, for example after the functions were read, would leave some
    // grids filled; clearing again leaves all three empty together.
    if (!detailsGelesen)
        ClearDetails();
    for (EditGrid* g : {funktionen, komm, adr})
        g->setEnabled(detailsGelesen);
}

// A null ID cell of the current row gives 0.
int VorstandSeite::Person() const {
    return personen->Get(0).toInt();
}

void VorstandSeite::LeseFunktionen() {
    // The scope prefix calls the reader outside this class; without it the call would resolve to
    // this member itself.
    fuelle(*funktionen, ::LeseFunktionen(seite, Person(), Verein(), Clock::today()));
}

void VorstandSeite::LeseKomm() {
    fuelle(*komm, LesePersonVerbindungen(Person()));
}

void VorstandSeite::LeseAdr() {
    fuelle(*adr, LesePersonAdressen(Person()));
}

// ---- grid events -----------------------------------------------------------------------

void VorstandSeite::UpdatePerson() {
    EditGrid& g = *personen;
    // A person with an EDV number is refused before anything is written, and the message names the
    // address for written changes.
    if (!leer(g.Get(1))) {
        g.CancelUpdate();
        Prompt::Exclamation(EdvNrAenderungText(AenderungsEMail()));
        return;
    }
    // Column order of the person grid: 0 ID, 1 EDV-Nr., 2 salutation, 3 title, 4 first name, 5
    // surname, 6 birth name, 7 birth date, 8 death date, passed here in the writer's parameter
    // order.
    if (!UpdateVorstandAllgemein(g.Get(2), g.Get(7), g.Get(8), g.Get(5), g.Get(4), g.Get(3),
                                 g.Get(6), g.Get(0).toInt()))
        g.KeepEditing(); // not stored: the row stays in editing with what was typed
}

void VorstandSeite::RemovePerson() {
    EditGrid& g = *personen;
    // As in UpdatePerson, registered persons are never deleted here.
    if (!leer(g.Get(1))) {
        Prompt::Information(QStringLiteral("Personen mit einer EDV-Nr. sind beim KVQ registriert "
                                           "und können nicht gelöscht werden!!"));
        g.CancelRemove();
        return;
    }
    // The person is deleted from the selected club, which is 0 when none is selected.
    if (!LoescheVorstandMitglied(g.Get(0).toInt(), Verein().toInt()))
        g.CancelRemove(); // nothing was deleted: the row stays
}

void VorstandSeite::InsertFunktion() {
    EditGrid& g = *funktionen;
    // Without a selected club the function would belong to no club, so the typed row stays
    // unsaved.
    if (!VereinAusgewaehlt(verein())) {
        g.KeepEditing(); // nothing stored: the typed row stays in editing
        return;
    }
    // The chosen kind name is turned into its number through the kind list, as the writer stores
    // kinds by number.
    const int art = ArtNummer(arten.FunktionArten, fktArt->value());
    const int club = Verein().toInt();
    const int person = Person();
    int id = 0;
    // On the board page a new postal-address holder replaces the current ones, so both steps run
    // in one transaction.
    if (IstVorstand() && art == PostanschriftArt) {
        // The current holders are ended and the new holder entered together, or neither.
        try {
            Transaction t;
            if (UeberpruefungPostanschrift(club))
                id = InsertVorstandFunktion(g.Get(3), g.Get(4), art, club, person, g.Get(2));
            // Without Commit, ending the old holders is not kept, whether that check failed or the
            // insert returned 0.
            if (id != 0)
                t.Commit();
        } catch (const SqlExc& e) {
            ShowSqlFailure(QStringLiteral("ZelvorMain::InsertVorstandFunktion()"), e);
            id = 0;
        }
    } else {
        // Every other kind, and every kind on the other pages, is inserted without ending anyone.
        id = InsertVorstandFunktion(g.Get(3), g.Get(4), art, club, person, g.Get(2));
    }
    if (id != 0)
        g.Set(g.GetCurrentRow(), 0, id); // later edits of the row reach the database
    else
        g.KeepEditing(); // not stored: the typed row stays in editing
}

void VorstandSeite::UpdateFunktion() {
    EditGrid& g = *funktionen;
    // On the former officials page a registered person's functions are read-only; new ones may
    // still be appended.
    if (seite == FunktionstraegerSeite::Ehemalige && !leer(personen->Get(1))) {
        Prompt::Information(QStringLiteral("Personen mit einer EDV-Nr. sind beim KVQ "
                                           "registriert.\r\n Hier können nur Funktionen "
                                           "hinzugefügt werden!!"));
        g.CancelUpdate();
        return;
    }
    // The function is updated by the row's ID in column 0, for the current person and selected
    // club.
    if (!UpdateVorstandFunktion(g.Get(3), g.Get(4), g.Get(2),
                                ArtNummer(arten.FunktionArten, fktArt->value()), Verein().toInt(),
                                Person(), g.Get(0).toInt()))
        g.KeepEditing();
}

void VorstandSeite::InsertKomm() {
    EditGrid& g = *komm;
    // The last argument, IstPerson, is 1 here as in InsertAdr.
    const int id = InsertVereinVorstandKommunikation(
        ArtNummer(arten.VorstandKommArten, kommArt->value()), g.Get(2), g.Get(3), Person(), 1);
    if (id != 0)
        g.Set(g.GetCurrentRow(), 0, id);
    else
        g.KeepEditing();
}

void VorstandSeite::UpdateKomm() {
    EditGrid& g = *komm;
    if (!UpdateVereinVorstandKommunikation(ArtNummer(arten.VorstandKommArten, kommArt->value()),
                                           g.Get(2), g.Get(3), g.Get(0).toInt()))
        g.KeepEditing();
}

// The communication row is removed by its ID in column 0.
void VorstandSeite::RemoveKomm() {
    if (!RemoveVereinVorstandKommunikation(komm->Get(0).toInt()))
        komm->CancelRemove(); // nothing was removed: the row stays
}

void VorstandSeite::InsertAdr() {
    EditGrid& g = *adr;
    // The writer takes town, postcode and street first, then kind, release, IstPerson, person, and
    // the house number last.
    const int id = InsertVereinVorstandAdr(g.Get(5), g.Get(4), g.Get(2),
                                           ArtNummer(arten.AdrArten, adrArt->value()), g.Get(6), 1,
                                           Person(), g.Get(3));
    if (id != 0)
        g.Set(g.GetCurrentRow(), 0, id);
    else
        g.KeepEditing();
}

void VorstandSeite::UpdateAdr() {
    EditGrid& g = *adr;
    // As in InsertAdr, but the row's ID in column 0 selects what is updated.
    if (!UpdateVereinVorstandAdr(g.Get(5), g.Get(4), g.Get(2),
                                 ArtNummer(arten.AdrArten, adrArt->value()), g.Get(6), g.Get(3),
                                 g.Get(0).toInt()))
        g.KeepEditing();
}

// The address row is removed by its ID in column 0; a failure keeps the row.
void VorstandSeite::RemoveAdr() {
    if (!RemoveVereinVorstandAdr(adr->Get(0).toInt()))
        adr->CancelRemove();
}
