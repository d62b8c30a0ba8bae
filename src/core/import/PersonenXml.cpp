#include "core/import/PersonenXml.h"

#include "core/ScanInt.h"
#include "core/XmlTree.h"
#include "core/import/FileText.h"

namespace {

// The tree holds the file's bytes one character per byte; the file's own encoding decides
// how they are read.
struct Texts {
    FileText decode;
    QString operator()(const QString& raw) const {
        for (const QChar c : raw)
            if (c.unicode() > 0xFF) // a character reference beyond one byte: already a character
                return FileText::OhneSteuerzeichen(raw);
        return decode(raw.toLatin1());
    }
};

} // namespace

QString JoinSportarten(const XmlNode& sportarten) {
    QStringList names;
    for (const XmlNode* sport : sportarten.Elements()) {
        const XmlNode& name = (*sport)[QStringLiteral("Name")];
        if (name.IsElement())
            names << name.GetText();
    }
    return names.join(';');
}

QList<PersonenListe> ReadPersonenXml(const QByteArray& bytes) {
    const XmlNode doc = ParseXml(FileText::OhneBom(bytes));
    if (doc.IsVoid())
        throw XmlError{QStringLiteral("empty document")};
    const Texts text{FileText(bytes)};
    QList<PersonenListe> out;
    const XmlNode& perspectives = doc.FirstElement()[QStringLiteral("kvqperspectives")];
    for (const XmlNode* verein : perspectives.Elements()) {
        PersonenListe liste;
        liste.idobject = ScanInt(verein->Attr(QStringLiteral("idobject"))).value_or(0);
        int i = 0;
        for (const XmlNode* person : (*verein)[QStringLiteral("personenliste")].Elements()) {
            const XmlNode& p = *person;
            MitgliedZeile m;
            m.zeile = ++i;
            m.NachName = text(p[QStringLiteral("Name")].GetText());
            m.VorName = text(p[QStringLiteral("Vorname")].GetText());
            m.Geschlecht = GeschlechtAus(p[QStringLiteral("Geschlecht")].GetText());
            m.Jahr = ScanInt(p[QStringLiteral("Geburtsjahr")].GetText());
            const XmlNode& sportarten = p[QStringLiteral("sportarten")];
            if (sportarten.IsElement())
                m.Abteilungen = text(JoinSportarten(sportarten));
            liste.personen.append(m);
        }
        out.append(liste);
    }
    return out;
}
