#include "core/club/VereinKommunikation.h"
#include "core/intranet/IntranetProtocol.h"
#include "intranet/DocumentCopy.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "intranet/UploadAntwort.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

// Menu command "Vereinsdaten dem KVQ senden": the club document goes to the intranet; also a
// step of the census close.

void IntranetClient::SendVereinsdaten() {
    if (!VereinGewaehlt())
        return;
    if (!UnsavedInput::MayGoOn(fenster.eingabenVerwerfen, fenster.vereinsdatenSeiten))
        return; // the user keeps typed club data: nothing is sent
    // The club or the holder of its postal address must be reachable by e-mail; a check that
    // cannot be read is said as such, not as a missing address.
    bool email = false;
    if (!TrySql("[ZelvorMain::SendVereinsdaten()", [&] {
            const int verein = SelectedVereinId();
            email = VereinKommunikation::EmailVorhandenGeschaeftsstelle(verein) ||
                    VereinKommunikation::EmailVorhandenPostanschrift(verein);
        }))
        return;
    if (!email) {
        Prompt::OkCancel("Für Ihren Verein wurde keine gültige E-Mail-Adresse gefunden.! Bitte "
                         "geben Sie eine E-Mail-Adresse Ihres Vereines ein!");
        return;
    }
    if (LoginVorUpload() != UploadLogin::Angemeldet)
        return;
    Sitzung().SetVereinsdatenGesendet(HttpSendVerDat());
}

bool IntranetClient::HttpSendVerDat() {
    const auto http = IntranetRequest(IntranetPath::PutVerein);
    if (Sitzung().CookieHeader().isEmpty())
        return false;
    QByteArray document;
    if (!TrySql("[ZelvorMain::HttpSendVerDat()", [&] { document = GenerateVerXML(); }))
        return false; // a part of the club's data cannot be read: nothing is sent
    const UploadAntwort::Ergebnis result = UploadAntwort::DokumentSenden(
        *http, "username=" + Sitzung().AktuellerBenutzer().toUtf8() + "&httpstream=" + document,
        QStringLiteral("Vereinsdaten"),
        QStringLiteral("ZelvorMain::HttpSendVerDat() XML parsing error: "));
    if (!result.xml)
        return false; // no answer, or none to read: no copy
    if (result.ok)
        Prompt::Information("Vereins- und Vorstands-Daten wurden erfolgreich übertragen");
    DocumentCopy::Save(QStringLiteral("export_verein.xml"), document);
    return result.ok;
}
