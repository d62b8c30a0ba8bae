#include "app/ZelvorMain.h"
#include "core/XmlTree.h"
#include "db/Sql.h"
#include "intranet/HttpClient.h"
#include "intranet/IntranetProtocol.h"
#include "intranet/LoginDatRead.h"
#include "ui/ProgressDialog.h"
#include "ui/Prompt.h"

#include <QDir>
#include <QFile>
#include <QLabel>

// The login document: the user's entry, the federation's associations and function kinds,
// and one record per club of the user.

namespace {

// The copy of the last login document in the working directory. It is readable by its owner
// only, and the user's password hash is taken out of it: the hash stands in for the password.
void SaveCopy(const QByteArray& answer) {
    QFile file(QDir::current().filePath(QStringLiteral("kvqdat.xml")));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly))
        return;
    file.setPermissions(ownerOnly);
    file.write(LoginDat::WithoutUserMD5(answer));
}

} // namespace

void ZelvorMain::DownloadVerein() {
    if (CookieHeader.isEmpty())
        return;
    const auto http = IntranetRequest(IntranetPath::Verein);
    const QByteArray answer = http->ExecuteDownload(5, 3);
    ParseLoginInfo(answer);
    SaveCopy(answer);
    ReadGesamtVerbandID();
}

void ZelvorMain::ParseLoginInfo(const QByteArray& answer) {
    XmlNode doc;
    try {
        doc = ParseXml(answer);
    } catch (const XmlError& e) {
        Prompt::Exclamation("XML parsing error: " + e.message);
        return;
    }
    const XmlNode& root = doc.FirstElement();
    AlteVereinIDs.clear();

    if (!hatVerbaende()) {
        const XmlNode& liste = root["kvqsportarten"];
        const QList<const XmlNode*> items = liste.Elements();
        const int n = int(items.size());
        ClearSportArten();
        WithProgressDialog progress;
        const QString text = QStringLiteral("Fachverbändeinformationen speichern");
        CtrlLayoutProgress(progress, text);
        progress.StatusTxt->setText(text);
        progress.OpenMain();
        for (int i = 0; i < n; ++i) {
            const XmlNode& item = *items[i];
            InsertSportArt(item["idobject"].GetText(), item["Name"].GetText(),
                           item["LangName"].GetText(), item["sparten_nr"].GetText());
            progress.Step(i, n);
        }
        progress.hide();
    }

    if (!hatFunktionen())
        SaveFunktionsArten(root["FKT_ARTEN"]);

    const QList<const XmlNode*> perspektiven = root["kvqperspectives"].Elements();
    QList<int> vereine;
    for (const XmlNode* p : perspektiven)
        vereine << LoginDat::ReadNumber((*p)["verein"]["idobject"].GetText());
    const XmlNode& info = root["logininfo"];
    SaveUser(info["benutzer"].GetText(), info["userMD5"].GetText(),
             info["defaultperspective"].GetText(), vereine);

    for (const XmlNode* p : perspektiven)
        ProcVerein(*p);
    UpdateOldReferences();
}

// A failing check counts as a filled table: reading the list again would give the
// associations and kinds new row ids, which the census and the assignments refer to.
bool ZelvorMain::hatVerbaende() {
    Sql sql;
    if (!sql.Execute(QStringLiteral("select ID from FACHVERBAND limit 1")))
        return true;
    return sql.Fetch();
}

bool ZelvorMain::hatFunktionen() {
    Sql sql;
    if (!sql.Execute(QStringLiteral("select ID from FUNKTION limit 1")))
        return true;
    return sql.Fetch();
}

void ZelvorMain::ClearSportArten() {
    try {
        Sql().Delete(QStringLiteral("FACHVERBAND"), QString());
    } catch (const SqlExc& e) {
        Prompt::Exclamation("[ZelvorMain::ClearSportArten() " + e.text() + "]");
    }
}

void ZelvorMain::InsertSportArt(const QString& idobject, const QString& Name,
                                const QString& LangName, const QString& sparten_nr) {
    using namespace LoginDat;
    Sql sql;
    InsertRowLogged(sql, QStringLiteral("FACHVERBAND"),
                    {Val("NAME", Name), Val("LANG_NAME", LangName), Sent("sparten_nr", sparten_nr),
                     Sent("idobject", idobject)});
}

void ZelvorMain::SaveFunktionsArten(const XmlNode& fktArten) {
    const QList<const XmlNode*> items = fktArten.Elements();
    const int n = int(items.size());
    ClearFunktionen();
    WithProgressDialog progress;
    const QString text = QStringLiteral("Funktionen speichern");
    CtrlLayoutProgress(progress, text);
    progress.StatusTxt->setText(text);
    progress.OpenMain();
    for (int i = 0; i < n; ++i) {
        const XmlNode& item = *items[i];
        InsertFunktionsArt(item["art"].GetText(), item["Bezeichnung"].GetText(),
                           item["idobject"].GetText());
        progress.Step(i, n);
    }
    progress.hide();
}

void ZelvorMain::ClearFunktionen() {
    try {
        Sql().Delete(QStringLiteral("FUNKTION"), QString());
    } catch (const SqlExc& e) {
        Prompt::Exclamation("[ZelvorMain::ClearFunktionen() " + e.text() + "]");
    }
}

void ZelvorMain::InsertFunktionsArt(const QString& art, const QString& Bezeichnung,
                                    const QString& idobject) {
    using namespace LoginDat;
    try {
        Sql sql;
        InsertRow(sql, QStringLiteral("FUNKTION"),
                  {Val("BEZEICHNUNG", Bezeichnung), Sent("Art", art), Sent("idobject", idobject)});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("[ZelvorMain::InsertFunktionsArt " + e.text() + "]");
    }
}
