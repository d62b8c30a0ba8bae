#include "core/intranet/DownloadDokument.h"

#include "core/XmlTree.h"
#include "core/intranet/LocalUsers.h"
#include "core/intranet/LoginDatRead.h"
#include "db/Sql.h"
#include "db/SqlFailureSentence.h"

namespace DownloadDokument {

namespace {

std::optional<QString> LoginDokumentFehler(const XmlNode& root, const QString& benutzer) {
    const XmlNode& info = root["logininfo"];
    if (!info.IsElement())
        return QStringLiteral("Die Antwort des Intranets enthält keine Vereinsdaten.");
    if (LoginDat::Benutzer(info) != benutzer)
        return QStringLiteral("Das Login-Dokument des Intranets gehört nicht zum angemeldeten "
                              "Benutzer %1.")
            .arg(benutzer);
    if (!LocalUsers::IstPasswortHash(info["userMD5"].GetText()))
        return QStringLiteral("Das Login-Dokument des Intranets enthält keinen gültigen "
                              "Passwort-Hash.");
    return std::nullopt;
}

// Something is stored only for a club of the database: the census of a club unknown here would
// go under no club. A census that names no club (the user's clubs have none yet) is nothing to
// store and nothing to say.
std::optional<QString> BestandFehler(const XmlNode& root, bool& datenbankFehler) {
    const XmlNode& liste = root["kvqperspectives"];
    if (!liste.IsElement())
        return QStringLiteral("Die Antwort des Intranets enthält keine Bestandsdaten.");
    const QList<const XmlNode*> vereine = liste.Elements();
    if (vereine.isEmpty())
        return QString();
    for (const XmlNode* p : vereine) {
        // a failed look-up stores nothing and is said as what it is, not as "no such club"
        Sql sql;
        if (!sql.Execute(QStringLiteral("select ID from VEREIN where idobject = ?"),
                         {LoginDat::ReadNumber(p->Attr(QStringLiteral("idobject")))})) {
            datenbankFehler = true;
            return SqlFailureLines(
                QStringLiteral("Die gespeicherten Vereine konnten nicht gelesen werden."),
                sql.LastFailure());
        }
        if (sql.Fetch())
            return std::nullopt;
    }
    return QStringLiteral("Die Bestandsdaten des Intranets gehören zu keinem der gespeicherten "
                          "Vereine.");
}

} // namespace

std::optional<QString> Fehler(const QByteArray& answer, Art art, const QString& benutzer,
                              Dokument* gelesen) {
    if (answer.trimmed().isEmpty())
        return QStringLiteral("Das Intranet hat eine leere Antwort gesendet.");
    Dokument eigenes;
    Dokument& d = gelesen ? *gelesen : eigenes;
    XmlNode& doc = d.baum;
    try {
        // the login document's copy is cut in the same reading
        doc = art == Art::LoginDokument ? ParseXml(answer, d.ohneHash) : ParseXml(answer);
    } catch (const XmlError& e) {
        return QStringLiteral("Die Antwort des Intranets ist kein lesbares XML-Dokument.\n"
                              "XML parsing error: ") +
               e.message;
    }
    const XmlNode& root = doc.FirstElement();
    return art == Art::LoginDokument ? LoginDokumentFehler(root, benutzer)
                                     : BestandFehler(root, d.datenbankFehler);
}

} // namespace DownloadDokument
