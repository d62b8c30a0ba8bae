#include "core/club/VereinInfo.h"
#include "core/intranet/IntranetProtocol.h"
#include "intranet/Abschluss_Schritt2.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "intranet/UploadAntwort.h"
#include "ui/ModalRunner.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

// Menu command "Bestandserhebung abschliessen": census and club data are sent once more, the
// user confirms the five statements, and the intranet closes the census of the year.

void IntranetClient::BeAbschliessen() {
    if (!VereinGewaehlt())
        return;
    // Census and club data are sent: typed input on their pages is asked about once, first.
    if (!UnsavedInput::MayGoOn(fenster.eingabenVerwerfen,
                               fenster.bestandSeiten + fenster.vereinsdatenSeiten))
        return;
    IntranetSitzung& s = Sitzung();
    s.SetBeDatenGesendet(false);
    s.SetBeBereitsAbgeschlossen(false);
    s.SetImBeAbschluss(true);
    SendBeDaten();
    if (!s.BeDatenGesendet()) {
        s.SetImBeAbschluss(false);
        // a census that is closed already: the intranet's own message was the last word
        if (!s.BeBereitsAbgeschlossen())
            Prompt::Exclamation("BE-Daten wurden nicht übertragen!\r\nBE-Abschluß nicht möglich!");
        return;
    }
    s.SetVereinsdatenGesendet(false);
    SendVereinsdaten();
    s.SetImBeAbschluss(false);
    if (!s.VereinsdatenGesendet()) {
        Prompt::Exclamation(
            "Vorsatnd- und Vereins-Daten wurden nicht übertragen!\r\nBE-Abschluß nicht möglich!");
        return;
    }

    Abschluss_Schritt2 dlg(fenster.window);
    if (ModalRunner::Run(dlg) != QDialog::Accepted)
        return;
    if (!dlg.AllesBestaetigt()) {
        const QFont plain = dlg.chk_verein->font();
        QFont underlined = plain;
        underlined.setUnderline(true);
        do {
            Prompt::Exclamation("Es wurden nicht alle Angaben bestätigt!\r\n"
                                "Bitte bestätigen Sie alle Angaben!");
            for (Option* box : dlg.Boxes())
                box->setFont(box->isChecked() ? plain : underlined);
            if (ModalRunner::Run(dlg) != QDialog::Accepted)
                return;
        } while (!dlg.AllesBestaetigt());
    }
    schrittGesagt = false;
    // a close request that got no answer of the intranet has said so
    if (!HttpSendAbschluss() && !schrittGesagt)
        Prompt::Exclamation("BE-Abschluß fehlgeschlagen!");
}

bool IntranetClient::HttpSendAbschluss() {
    const auto http = IntranetRequest(IntranetPath::Abschluss);
    if (Sitzung().CookieHeader().isEmpty())
        return false;
    VereinInfo info;
    if (!TrySql("[ZelvorMain::HttpSendAbschluss()",
                [&] { info = getVereinInfo(SelectedVereinId()); }))
        return false;
    // The five confirmations are always sent as given: the dialog admits no other state.
    http->Post("username=" + Sitzung().AktuellerBenutzer().toUtf8() +
               "&orgid=" + QByteArray::number(info.idobject) +
               "&adr_check=1&vst_check=1&gesamt_check=1&fach_check=1&aktiv_check=1");
    const QByteArray answer = http->Execute();
    // Only the intranet's word tells whether it closed the census: a request that went out and
    // got no answer of the intranet (cancelled, failed, empty, any page or document not of the
    // intranet's shape, whatever its status) says that this is not known, and nothing follows.
    const UploadAntwort::Worte worte{
        .abgebrochen =
            QStringLiteral("Das Senden des Abschlusses der Bestandserhebung wurde abgebrochen."),
        .fehlgeschlagen = QStringLiteral("Der Abschluss der Bestandserhebung konnte nicht an das "
                                         "Intranet gesendet werden: "),
        .ohneAntwort = QStringLiteral("Der Abschluss der Bestandserhebung wurde an das Intranet "
                                      "gesendet, seine Antwort kam aber nicht an: "),
        .leer = QStringLiteral("Das Intranet hat den Abschluss der Bestandserhebung nicht "
                               "bestätigt: "),
        .vielleichtErhalten = QStringLiteral("\nOb das Intranet die Bestandserhebung "
                                             "abgeschlossen hat, ist nicht bekannt."),
        .jederStatus = true,
        .nachsatz = QString(),
    };
    const UploadAntwort::Ergebnis result = UploadAntwort::Antwort(
        *http, answer, worte, QString(),
        QStringLiteral("ZelvorMain::HttpSendAbschluss() XML parsing error: "));
    if (result.gesagt) {
        schrittGesagt = true;
        return false;
    }
    if (!result.ok)
        return false;
    Prompt::Information("Bestandserhebung wurde erfolgreich abgeschlossen");
    return true;
}
