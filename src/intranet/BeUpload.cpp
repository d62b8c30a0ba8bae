#include "core/census/BestandStorage.h"
#include "core/census/SAktivitaeten.h"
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
// the census year go to the intranet; also the first step of the census close. What is sent is
// read from the database, never taken from a page.

namespace {
const QString NichtUebertragen = QStringLiteral("\nDie Bestandserhebung wurde nicht übertragen.");
} // namespace

void IntranetClient::SendBeDaten() {
    if (!VereinGewaehlt())
        return;
    if (!UnsavedInput::MayGoOn(fenster.eingabenVerwerfen, fenster.bestandSeiten))
        return; // the user keeps typed census input: nothing is sent
    bool da = false;
    if (!TrySql("[ZelvorMain::SendBeDaten()", [&] {
            da = BeIstDa();
            getVereinInfo(SelectedVereinId()); // the club id both uploads name
            AktivitaetenZumSenden(SelectedVereinId(), fenster.erfassungsJahr());
        }))
        return; // the census, the club or its activities cannot be read: nothing is sent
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
    schrittGesagt = false;
    if (!HttpSendSaktivDat()) {
        if (!schrittGesagt)
            Prompt::Exclamation("Mindestens eine Sportaktivität muss hinzugefügt werden!\r\n"
                                "Übertragung fehlgeschlagen!");
    } else
        sent = HttpSendBeDat();
    Sitzung().SetBeDatenGesendet(sent);
}

bool IntranetClient::HttpSendSaktivDat() {
    const auto http = IntranetRequest(IntranetPath::Saktiv);
    if (Sitzung().CookieHeader().isEmpty())
        return false;
    QByteArray orgid;
    AktivitaetenSendung aktivitaeten;
    if (!TrySql("[ZelvorMain::HttpSendSaktivDat()", [&] {
            orgid = QByteArray::number(getVereinInfo(SelectedVereinId()).idobject);
            aktivitaeten = AktivitaetenZumSenden(SelectedVereinId(), fenster.erfassungsJahr());
        })) {
        schrittGesagt = true;
        return false; // nothing is sent: the intranet keeps the club's list
    }
    const QString fallback = QStringLiteral("Fehler bei der Übertragung der Sportaktivitäten");
    const QString parseError =
        QStringLiteral("ZelvorMain::HttpSendSaktivDat() XML parsing error: ");

    const UploadAntwort::Worte worte{
        .abgebrochen = QStringLiteral("Das Senden der Sportaktivitäten wurde abgebrochen."),
        .fehlgeschlagen = QStringLiteral("Die Sportaktivitäten konnten nicht an das Intranet "
                                         "gesendet werden: "),
        .ohneAntwort = QStringLiteral("Die Sportaktivitäten wurden an das Intranet gesendet, "
                                      "seine Antwort kam aber nicht an: "),
        .leer = fallback + QStringLiteral(": "),
        // the delete and the adds give the club the same list however often they go out
        .vielleichtErhalten = QStringLiteral("\nDas Intranet hat die Sportaktivitäten "
                                             "möglicherweise erhalten. Sie können die BE-Daten "
                                             "ohne Bedenken noch einmal senden."),
        .nachsatz = NichtUebertragen,
    };

    // An answer read: whether the intranet accepted the action. A request without an answer of
    // the intranet to read (failed, cancelled, empty, a page not of its shape) is said alone.
    const auto angenommen = [&] {
        const QByteArray answer = http->Execute();
        const UploadAntwort::Ergebnis result =
            UploadAntwort::Antwort(*http, answer, worte, fallback, parseError);
        if (result.gesagt)
            schrittGesagt = true;
        return result.ok;
    };
    http->Post("aktion=akt_delete&orgid=" + orgid);
    if (!angenommen())
        return false;

    // The names go as stored, neither converted nor encoded: the intranet reads them so.
    int accepted = 0;
    for (const QString& name : aktivitaeten.namen) {
        http->Post("aktion=aktiv_add&orgid=" + orgid + "&aktivitaet_neu=" + name.toUtf8());
        if (!angenommen())
            return false;
        ++accepted;
    }
    return !aktivitaeten.mitgliederOhneFachverband || accepted > 0;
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
        QStringLiteral("Bestandsdaten"),
        QStringLiteral("ZelvorMain::HttpSendBeDat() XML parsing error: "));
    if (!result.xml)
        return false; // no answer, or none to read: the copy and the state stay
    if (result.ok) {
        if (Sitzung().ImBeAbschluss())
            Prompt::Information("BE-Daten wurden erfolgreich übertragen\r\n");
        else
            Prompt::InformationRich(GetTopic(QStringLiteral("Zelvor/app/BE_Warnung$de-de")).text);
    } else {
        Sitzung().SetBeBereitsAbgeschlossen(
            result.meldung.contains(QLatin1String("abgeschlossen")));
    }
    // The copy of the last document sent whose answer was the intranet's, accepted or refused.
    DocumentCopy::Save(QStringLiteral("export_be.xml"), document);
    return result.ok;
}

// Raises SqlExc when the census cannot be read.
bool IntranetClient::BeIstDa() {
    return BestandStorage::HatBestand(SelectedVereinId(), fenster.erfassungsJahr());
}
