/*
 * Turns an XML file of person lists into one PersonenListe per club. Each club is a child element
 * of "kvqperspectives" under the document's first element and carries its id in the attribute
 * idobject. Each element under the club's "personenliste" becomes a MitgliedZeile, with its sports
 * joined into Abteilungen. A byte array without an XML document throws XmlError.
 */
#include "core/import/PersonenXml.h"

#include "core/ScanInt.h"
#include "core/XmlTree.h"
#include "core/import/FileText.h"

// Takes the text of each sport's "Name" child, skips sports without one, and joins the names with
// ';'.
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
    // Read as the member lists are: UTF-8, else code page 1252, where the file does not say.
    const XmlNode doc = ParseXml(bytes, XmlReading::Utf8Else1252);
    if (doc.IsVoid())
        throw XmlError{QStringLiteral("Die Datei enthält kein XML-Dokument.")};
    // The texts are whole characters already; they lose their control characters.
    const auto text = [](const QString& t) { return FileText::OhneSteuerzeichen(t); };
    QList<PersonenListe> out;
    const XmlNode& perspectives = doc.FirstElement()[QStringLiteral("kvqperspectives")];
    for (const XmlNode* verein : perspectives.Elements()) {
        PersonenListe liste;
        // A missing or non-numeric idobject gives 0.
        liste.idobject = ScanInt(verein->Attr(QStringLiteral("idobject"))).value_or(0);
        int i = 0;
        for (const XmlNode* person : (*verein)[QStringLiteral("personenliste")].Elements()) {
            const XmlNode& p = *person;
            MitgliedZeile m;
            // Row numbers start again at 1 for each club.
            m.zeile = ++i;
            m.NachName = text(p[QStringLiteral("Name")].GetText());
            m.VorName = text(p[QStringLiteral("Vorname")].GetText());
            m.Geschlecht = GeschlechtAus(p[QStringLiteral("Geschlecht")].GetText());
            m.Jahr = ScanInt(p[QStringLiteral("Geburtsjahr")].GetText());
            // A person without a readable Geburtsjahr counts as having no birth year.
            m.mitGeburtsjahr = m.Jahr.has_value();
            const XmlNode& sportarten = p[QStringLiteral("sportarten")];
            if (sportarten.IsElement())
                m.Abteilungen = text(JoinSportarten(sportarten));
            liste.personen.append(m);
        }
        out.append(liste);
    }
    return out;
}
