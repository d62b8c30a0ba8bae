#include "core/intranet/DownloadDokument.h"

#include "core/XmlTree.h"

namespace DownloadDokument {

std::optional<QString> Fehler(const QByteArray& answer, Art art) {
    if (answer.trimmed().isEmpty())
        return QStringLiteral("Das Intranet hat eine leere Antwort gesendet.");
    XmlNode doc;
    try {
        doc = ParseXml(answer);
    } catch (const XmlError& e) {
        return QStringLiteral("Die Antwort des Intranets ist kein lesbares XML-Dokument.\n"
                              "XML parsing error: ") +
               e.message;
    }
    const XmlNode& root = doc.FirstElement();
    const bool login = art == Art::LoginDokument;
    if (root.GetTag() != QLatin1String("kvqdat"))
        return QStringLiteral("Die Antwort des Intranets ist %1, sondern ein Dokument <%2>.")
            .arg(login ? QStringLiteral("kein Login-Dokument")
                       : QStringLiteral("keine Bestandserhebung"),
                 root.GetTag());
    const bool leer = login ? root["logininfo"]["benutzer"].GetText().trimmed().isEmpty()
                            : root["kvqperspectives"].Elements().isEmpty();
    if (leer)
        return login ? QStringLiteral("Die Antwort des Intranets enthält keine Vereinsdaten.")
                     : QStringLiteral("Die Antwort des Intranets enthält keine Bestandsdaten.");
    return std::nullopt;
}

} // namespace DownloadDokument
