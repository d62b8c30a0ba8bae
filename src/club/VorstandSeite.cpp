#include "club/VorstandSeite.h"

#include "app/ZelvorMain.h"
#include "core/Clock.h"
#include "core/club/ArtenListe.h"
#include "db/SqlExc.h"
#include "db/Transaction.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

#include <QFont>

namespace {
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

void fuelle(EditGrid& grid, const QList<QVariantList>& rows) {
    grid.Clear();
    for (const QVariantList& r : rows)
        grid.Add(r);
}

constexpr EditGrid::Options alles = EditGrid::AllOptions;
} // namespace

void FuelleListe(DropList& list, const QStringList& texts) {
    list.Clear();
    for (const QString& t : texts)
        list.Add(t);
}

QString EdvNrAenderungText(const QString& email) {
    return "Personen mit einer EDV-Nr. sind beim KVQ registriert und können nicht verändert "
           "werden!!\r\nÄnderungen bitte schriftlich per E-Mail " +
           email + "!";
}

void VorstandSeite::Setup() const {
    const bool vorstand = IstVorstand();
    EditGrid& p = *Personen;
    p.AddIndex();
    auto edv = p.AddColumn("op_id", "EDV-Nr.", 25);
    if (vorstand)
        edv.AlignRight();
    p.AddColumn("anrede", "Anrede", 50).Edit(Anrede);
    p.AddColumn("Titel", "Titel", 50).Edit(Titel);
    p.AddColumn("VorName", "Vorname", 150).Edit(VorName);
    p.AddColumn("NachName", "Name", 150).Edit(NachName);
    p.AddColumn("GeburtsName", "Geburtsname", 150).Edit(GeburtsName);
    p.AddColumn("GeburtsDatum", "Geburtsdatum", vorstand ? 90 : 80).Edit(GeburtsDatum).AlignRight();
    p.AddColumn("SterbeDatum", "Sterbedatum", 80).Edit(SterbeDatum).AlignRight();
    p.AddColumn("idobject", "idobject", 0);
    p.SetOptions(EditGrid::Editing | EditGrid::Removing | EditGrid::Accepting |
                 EditGrid::Canceling);
    p.ShowToolBar();

    EditGrid& f = *Funktionen;
    f.AddIndex();
    f.AddColumn("BEZEICHNUNG", "Bezeichnung").Edit(FktArt);
    f.AddColumn("IBezeichnung", "Interne Bezeichnung").Edit(IBez);
    f.AddColumn("Beginn", "Anfang").Edit(Anfang).AlignRight();
    f.AddColumn("Ende", "Ende").Edit(Ende).AlignRight();
    f.SetOptions(EditGrid::Appending | EditGrid::Editing | EditGrid::Accepting |
                 EditGrid::Canceling);
    f.ShowToolBar();

    EditGrid& k = *Komm;
    k.AddIndex();
    k.AddColumn("BEZEICHNUNG", "Bezeichnung", 19).Edit(KommArt);
    k.AddColumn("VerbindungStr", "Verbindung", 25).Edit(KommVerbindung);
    k.AddColumn("v_freigabe", "Freigabe", 11).Edit(KommFreigabe);
    k.SetOptions(alles);
    k.ShowToolBar();

    EditGrid& a = *Adr;
    a.AddIndex();
    a.AddColumn("BEZEICHNUNG", "Bezeichnung").Edit(AdrArt);
    a.AddColumn("STRASSE", "Straße").Edit(Strasse);
    a.AddColumn("HausNummer", "Haus-Nr.", 0).Edit(HausNr);
    a.AddColumn("PLZ", "Plz.").Edit(Plz);
    a.AddColumn("ORT", "Ort").Edit(Ort);
    a.AddColumn("freigabe", "Freigabe").Edit(AdrFreigabe);
    a.SetOptions(alles);
    a.ShowToolBar();

    ZelvorMain* m = w;
    auto bind = [m](Handler h) { return [m, h] { (m->*h)(); }; };
    p.WhenUpdateRow = bind(handlers.updatePerson);
    p.WhenRemoveRow = bind(handlers.removePerson);
    p.WhenChangeRow = bind(handlers.changePerson);
    f.WhenInsertRow = bind(handlers.insertFunktion);
    f.WhenUpdateRow = bind(handlers.updateFunktion);
    k.WhenInsertRow = bind(handlers.insertKomm);
    k.WhenUpdateRow = bind(handlers.updateKomm);
    k.WhenRemoveRow = bind(handlers.removeKomm);
    a.WhenInsertRow = bind(handlers.insertAdr);
    a.WhenUpdateRow = bind(handlers.updateAdr);
    a.WhenRemoveRow = bind(handlers.removeAdr);
}

// ---- lists and details -----------------------------------------------------------------

void VorstandSeite::LesePersonen() const {
    const QList<FunktionstraegerZeile> liste =
        LeseFunktionstraeger(seite, w->VereinAuswahl().GetKey(), Clock::today());
    Personen->Clear();
    for (const FunktionstraegerZeile& z : liste) {
        const int row = Personen->Add(z.Zellen);
        if (IstVorstand() && z.Bgb26Vorstand)
            Personen->SetRowFont(row, bgb26Schrift());
    }
    const bool personen = !Personen->IsEmpty();
    if (personen)
        Personen->SetCursor(0); // loads the first person's details
    else
        ClearDetails();
    for (EditGrid* g : {Funktionen, Komm, Adr})
        g->setEnabled(personen);

    const QStringList anreden = {QStringLiteral("Herr"), QStringLiteral("Frau")};
    FuelleListe(*Anrede, anreden);
    if (IstVorstand()) {
        FuelleListe(*w->VstFreigabeListe, FreigabeTexte());
    } else {
        FuelleListe(*KommFreigabe, FreigabeTexte());
        FuelleListe(*AdrFreigabe, FreigabeTexte());
    }
}

void VorstandSeite::ClearDetails() const {
    Funktionen->Clear();
    Komm->Clear();
    Adr->Clear();
}

void VorstandSeite::ChangePerson() const {
    ClearDetails();
    LeseFunktionen();
    LeseKomm();
    LeseAdr();
}

int VorstandSeite::Person() const {
    return Personen->Get(0).toInt();
}

void VorstandSeite::LeseFunktionen() const {
    fuelle(*Funktionen,
           ::LeseFunktionen(seite, Person(), w->VereinAuswahl().GetKey(), Clock::today()));
}

void VorstandSeite::LeseKomm() const {
    fuelle(*Komm, LesePersonVerbindungen(Person()));
}

void VorstandSeite::LeseAdr() const {
    fuelle(*Adr, LesePersonAdressen(Person()));
}

// ---- grid events -----------------------------------------------------------------------

void VorstandSeite::UpdatePerson() const {
    EditGrid& g = *Personen;
    if (!leer(g.Get(1))) {
        g.CancelUpdate();
        Prompt::Exclamation(EdvNrAenderungText(w->AenderungsEMail()));
        return;
    }
    if (!w->UpdateVorstandAllgemein(g.Get(2), g.Get(7), g.Get(8), g.Get(5), g.Get(4), g.Get(3),
                                    g.Get(6), g.Get(0).toInt()))
        g.CancelUpdate();
}

void VorstandSeite::RemovePerson() const {
    EditGrid& g = *Personen;
    if (!leer(g.Get(1))) {
        Prompt::Information(QStringLiteral("Personen mit einer EDV-Nr. sind beim KVQ registriert "
                                           "und können nicht gelöscht werden!!"));
        g.CancelRemove();
        return;
    }
    if (!w->LoescheVorstandMitglied(g.Get(0).toInt()))
        g.CancelRemove(); // nothing was deleted: the row stays
}

void VorstandSeite::InsertFunktion() const {
    EditGrid& g = *Funktionen;
    const int art = ArtNummer(w->FunktionArten, FktArt->value());
    const int verein = w->VereinAuswahl().GetKey().toInt();
    const int person = Person();
    int id = 0;
    if (IstVorstand() && art == PostanschriftArt) {
        // The current holders are ended and the new holder entered together, or neither.
        try {
            Transaction t;
            if (!w->UeberpruefungPostanschrift())
                return;
            id = w->InsertVorstandFunktion(g.Get(3), g.Get(4), art, verein, person, g.Get(2));
            if (id == 0)
                return;
            t.Commit();
        } catch (const SqlExc& e) {
            ShowSqlFailure(QStringLiteral("ZelvorMain::InsertVorstandFunktion()"), e);
            return;
        }
    } else {
        id = w->InsertVorstandFunktion(g.Get(3), g.Get(4), art, verein, person, g.Get(2));
    }
    if (id != 0)
        g.Set(g.GetCurrentRow(), 0, id); // later edits of the row reach the database
}

void VorstandSeite::UpdateFunktion() const {
    EditGrid& g = *Funktionen;
    if (seite == FunktionstraegerSeite::Ehemalige && !leer(Personen->Get(1))) {
        Prompt::Information(QStringLiteral("Personen mit einer EDV-Nr. sind beim KVQ "
                                           "registriert.\r\n Hier können nur Funktionen "
                                           "hinzugefügt werden!!"));
        g.CancelUpdate();
        return;
    }
    w->UpdateVorstandFunktion(g.Get(3), g.Get(4), g.Get(2),
                              ArtNummer(w->FunktionArten, FktArt->value()),
                              w->VereinAuswahl().GetKey().toInt(), Person(), g.Get(0).toInt());
}

void VorstandSeite::InsertKomm() const {
    EditGrid& g = *Komm;
    const int id = w->InsertVereinVorstandKommunikation(
        ArtNummer(w->VorstandKommArten, KommArt->value()), g.Get(2), g.Get(3), Person(), 1);
    if (id != 0)
        g.Set(g.GetCurrentRow(), 0, id);
}

void VorstandSeite::UpdateKomm() const {
    EditGrid& g = *Komm;
    w->UpdateVereinVorstandKommunikation(ArtNummer(w->VorstandKommArten, KommArt->value()),
                                         g.Get(2), g.Get(3), g.Get(0).toInt());
}

void VorstandSeite::RemoveKomm() const {
    w->RemoveVereinVorstandKommunikation(Komm->Get(0).toInt());
}

void VorstandSeite::InsertAdr() const {
    EditGrid& g = *Adr;
    const int id = w->InsertVereinVorstandAdr(g.Get(5), g.Get(4), g.Get(2),
                                              ArtNummer(w->AdrArten, AdrArt->value()), g.Get(6), 1,
                                              Person(), g.Get(3));
    if (id != 0)
        g.Set(g.GetCurrentRow(), 0, id);
}

void VorstandSeite::UpdateAdr() const {
    EditGrid& g = *Adr;
    w->UpdateVereinVorstandAdr(g.Get(5), g.Get(4), g.Get(2),
                               ArtNummer(w->AdrArten, AdrArt->value()), g.Get(6), g.Get(3),
                               g.Get(0).toInt());
}

void VorstandSeite::RemoveAdr() const {
    w->RemoveVereinVorstandAdr(Adr->Get(0).toInt());
}
