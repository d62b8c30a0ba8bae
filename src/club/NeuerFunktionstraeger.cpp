/*
 * Stores a new official of the club in the selector from the dialog fktinhDlg. A person the dialog
 * found gets the chosen function and, if not yet linked, the link to the club. Otherwise
 * InsertVorstandAllgemein creates and links a new person, who then gets the function, phone and
 * e-mail links and an address. The club's pages are reloaded afterwards through VereinsdatenLaden.
 */
#include "app/ZelvorMain.h"
#include "club/fktinhDlg.h"
#include "core/club/Funktionstraeger.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/DropList.h"
#include "ui/EditString.h"
#include "ui/ModalRunner.h"
#include "ui/SqlFailure.h"
#include "ui/Switch.h"

// "Person Anlegen": a new official of the selected club through the dialog fktinhDlg.

namespace {
constexpr int TelefonArt = 1; // VERBINDUNG_ART "Telefon"
constexpr int EMailArt = 7;   // VERBINDUNG_ART "E-Mail"
} // namespace

void ZelvorMain::NeuenFunktionstraegerAnlegen() {
    // Read before the modal dialog runs, so the official goes to the club that was selected when
    // the dialog opened.
    const QVariant verein = PersDropList->GetKey();
    fktinhDlg dlg(FunktionArten, AdrArten, this);
    if (ModalRunner::Run(dlg) != QDialog::Accepted)
        return;

    const int club = verein.toInt();
    // Shared by both branches: stores the dialog's start and end dates, function kind and internal
    // title for the given person in the club.
    auto funktion = [&](int person) {
        InsertVorstandFunktion(dlg.Anfang->value(), dlg.Ende->value(),
                               dlg.FktArtListe->GetKey().toInt(), club, person,
                               dlg.InterneBezeichnung->text());
    };

    if (dlg.PersonGefunden) {
        // A person already stored: the function chosen, and the link to the club unless the
        // person has it already.
        const int person = dlg.GefundenePersonID;
        funktion(person);
        // A person linked already needs only a reload; otherwise PersonVereinAnlegen links the
        // person and reloads only when the link was stored.
        if (IstVerknuepft(person, verein))
            VereinsdatenLaden();
        else
            PersonVereinAnlegen(person);
        return;
    }

    const int person =
        InsertVorstandAllgemein(QStringLiteral("p"), 0, dlg.FrauMannAuswahlDropGrid->GetKey(),
                                dlg.Geburtsdatum->value(), QVariant(), dlg.geburtsname->text(),
                                dlg.nachname->text(), dlg.vorname->text(), dlg.titel->text(), 0);
    // 0 means the person could not be stored, so no function, link or address is stored for it
    // either.
    if (person == 0)
        return;
    funktion(person); // the postal-address rule is not applied here
    const QString kommFreigabe = fktinhDlg::FreigabeText(*dlg.kommfreigabe);
    // An empty field stores no link; phone and e-mail share the release chosen in the dialog's
    // kommfreigabe.
    if (!dlg.telefon->text().isEmpty())
        InsertVereinVorstandKommunikation(TelefonArt, dlg.telefon->text(), kommFreigabe, person, 1);
    if (!dlg.email->text().isEmpty())
        InsertVereinVorstandKommunikation(EMailArt, dlg.email->text(), kommFreigabe, person, 1);
    InsertVereinVorstandAdr(dlg.ort->text(), dlg.plz->text(), dlg.strasse->text(),
                            dlg.AdressArtListe->GetKey().toInt(),
                            fktinhDlg::FreigabeText(*dlg.adressfreigabe), 1, person, QVariant());
    // The reload inside InsertVorstandAllgemein ran before the function, links and address were
    // added; this one shows them.
    VereinsdatenLaden();
}

int ZelvorMain::InsertVorstandAllgemein(const QVariant& kennzeichen, const QVariant& freigabe,
                                        const QVariant& anrede, const QVariant& GeburtsDatum,
                                        const QVariant& SterbeDatum, const QVariant& GeburtsName,
                                        const QVariant& NachName, const QVariant& VorName,
                                        const QVariant& Titel, const QVariant& MitgliedArt) {
    const QVariant verein = PersDropList->GetKey();
    int person = 0;
    if (!TrySql(QStringLiteral("ZelvorMain::InsertVorstandAllgemein()"), [&] {
            person = NeuePerson({kennzeichen, freigabe, anrede, GeburtsDatum, SterbeDatum,
                                 GeburtsName, NachName, VorName, Titel, MitgliedArt},
                                verein);
        }))
        return 0;
    PersonVereinAnlegen(person);
    return person;
}

void ZelvorMain::PersonVereinAnlegen(int person) {
    const QVariant verein = PersDropList->GetKey();
    if (TrySql(QStringLiteral("ZelvorMain::PersonVereinAnlegen()"),
               [&] { VerknuepfePerson(person, verein); }))
        VereinsdatenLaden();
}
