#include "core/census/BestandStorage.h"
#include "core/club/VereinInfo.h"
#include "core/intranet/IntranetProtocol.h"
#include "intranet/DocumentCopy.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "intranet/UploadAntwort.h"
#include "ui/HelpTopics.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

// Menu command "BE Daten dem KVQ senden": the club's sports activities and then its census of
// the census year go to the intranet; also the first step of the census close.

void IntranetClient::SendBeDaten() {
    bool da = false;
    if (!TrySql("[ZelvorMain::SendBeDaten()", [&] {
            da = BeIstDa();
            getVereinInfo(SelectedVereinId()); // the club id both uploads name
        }))
        return; // the census or the club cannot be read: nothing is sent
    if (!da) {
        Prompt::Exclamation(
            "Keine Bestandserhebungdaten vorhanden!\r\nÜbertragung daher nicht möglich!!!");
        return;
    }
    switch (LoginVorUpload()) {
    case UploadLogin::Abgebrochen:
        return;
    case UploadLogin::Fehlgeschlagen:
        Sitzung().SetBeDatenGesendet(false);
        return;
    case UploadLogin::Angemeldet:
        break;
    }
    bool sent = false;
    if (!HttpSendSaktivDat())
        Prompt::Exclamation("Mindestens eine Sportaktivität muss hinzugefügt werden!\r\n"
                            "Übertragung fehlgeschlagen!");
    else
        sent = HttpSendBeDat();
    Sitzung().SetBeDatenGesendet(sent);
}

bool IntranetClient::HttpSendSaktivDat() {
    const auto http = IntranetRequest(IntranetPath::Saktiv);
    if (Sitzung().CookieHeader().isEmpty())
        return false;
    QByteArray orgid;
    if (!TrySql("[ZelvorMain::HttpSendSaktivDat()",
                [&] { orgid = QByteArray::number(getVereinInfo(SelectedVereinId()).idobject); }))
        return false;
    const QString fallback = QStringLiteral("Fehler bei der Übertragung der Sportaktivitäten");
    const QString parseError =
        QStringLiteral("ZelvorMain::HttpSendSaktivDat() XML parsing error: ");

    http->Post("aktion=akt_delete&orgid=" + orgid);
    if (!UploadAntwort::Lesen(http->Execute(), fallback, parseError))
        return false;

    // The names go as stored, neither converted nor encoded: the intranet reads them so.
    int accepted = 0;
    for (const QString& name : fenster.sportAktivitaeten()) {
        http->Post("aktion=aktiv_add&orgid=" + orgid + "&aktivitaet_neu=" + name.toUtf8());
        if (!UploadAntwort::Lesen(http->Execute(), fallback, parseError))
            return false;
        ++accepted;
    }
    return !fenster.mitgliederOhneFachverband() || accepted > 0;
}

bool IntranetClient::HttpSendBeDat() {
    const auto http = IntranetRequest(IntranetPath::PutBe);
    if (Sitzung().CookieHeader().isEmpty())
        return false;
    VereinInfo info;
    QByteArray document;
    if (!TrySql("[ZelvorMain::HttpSendBeDat()", [&] {
            info = getVereinInfo(SelectedVereinId());
            document = GenerateBeXML();
        }))
        return false;
    const UploadAntwort::Ergebnis result = UploadAntwort::DokumentSenden(
        *http,
        "username=" + Sitzung().AktuellerBenutzer().toUtf8() +
            "&orgid=" + QByteArray::number(info.idobject) + "&httpstream=" + document,
        QStringLiteral("ZelvorMain::HttpSendBeDat() XML parsing error: "));
    if (!result.xml)
        return false;
    if (result.ok) {
        if (Sitzung().ImBeAbschluss())
            Prompt::Information("BE-Daten wurden erfolgreich übertragen\r\n");
        else
            Prompt::InformationRich(GetTopic(QStringLiteral("Zelvor/app/BE_Warnung$de-de")).text);
    } else {
        Sitzung().SetBeBereitsAbgeschlossen(
            result.meldung.contains(QLatin1String("abgeschlossen")));
    }
    // The copy of the last document sent whose answer was XML.
    DocumentCopy::Save(QStringLiteral("export_be.xml"), document);
    return result.ok;
}

// Raises SqlExc when the census cannot be read.
bool IntranetClient::BeIstDa() {
    return BestandStorage::HatBestand(SelectedVereinId(), fenster.erfassungsJahr());
}
