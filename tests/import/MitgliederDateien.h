#pragma once

#include "SheetImportFixture.h"
#include "core/import/LibreOfficeSuite.h"
#include "import/ImportDriver.h"
#include "support/RequiredSkip.h"

#include <QFile>
#include <QTemporaryDir>

// One member list written in each format a member-list import reads, for the tables that run
// the same case through every import: CSV, persons XML and a spreadsheet that LibreOffice
// converts. A list is rows of cells: family name, first name, birth year, sex; a row with fewer
// cells lacks the others (a CSV line without their fields, a person without their elements, a
// row with empty cells).
namespace mitgliederdateien {

enum class Format { Csv, PersonenXml, Tabelle };

using Zeilen = QList<QStringList>;

// The twelve members of the tables: family name, first name, birth year, sex.
inline Zeilen Zwoelf() {
    return {{"Großkopf", "Bärbel", "1968", "w"},   {"Häberle", "Jörg", "1975", "m"},
            {"Möllenbrink", "Käthe", "1952", "w"}, {"Süßmilch", "Ömer", "2009", "m"},
            {"Überall", "Lüdger", "1990", "m"},    {"Kranzhöfer", "Änne", "2014", "w"},
            {"Fröhlich", "Mia", "2016", "w"},      {"Weißgerber", "Björn", "1983", "m"},
            {"Dreyling", "Sören", "1961", "h"},    {"Brückmann", "Elif", "2011", "w"},
            {"Lörzing", "Matthäus", "1944", "m"},  {"Quäschner", "Ronja", "2002", "w"}};
}

// The rows with only the first `n` cells each.
inline Zeilen Erste(const Zeilen& zeilen, int n) {
    Zeilen out;
    for (const QStringList& z : zeilen)
        out << z.mid(0, n);
    return out;
}

inline QString Zelle(const QStringList& z, int i) {
    return i < z.size() ? z[i] : QString();
}

// A CSV file with the header line, fields separated by ";", in UTF-8.
inline QByteArray AlsCsv(const Zeilen& zeilen) {
    QByteArray out = "Name;Vorname;Geburtsjahr;Geschlecht\n";
    for (const QStringList& z : zeilen)
        out += z.join(';').toUtf8() + '\n';
    return out;
}

inline QString XmlText(QString t) {
    return t.replace('&', "&amp;").replace('<', "&lt;");
}

// A persons file declared UTF-8, one club element; an empty cell an empty element.
inline QByteArray AlsPersonenXml(const Zeilen& zeilen) {
    QString out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvq><kvqperspectives>\n"
                  "<verein idobject=\"1\"><personenliste>\n";
    const QStringList tags{"Name", "Vorname", "Geburtsjahr", "Geschlecht"};
    for (const QStringList& z : zeilen) {
        out += "<person>";
        for (int i = 0; i < z.size() && i < tags.size(); ++i)
            out += "<" + tags[i] + ">" + XmlText(z[i]) + "</" + tags[i] + ">";
        out += "</person>\n";
    }
    out += "</personenliste></verein></kvqperspectives></kvq>\n";
    return out.toUtf8();
}

// A flat spreadsheet as LibreOffice saves one, with the header row: numbers as number cells,
// texts as text cells, empty cells left out; `danach` rows follow the members as they stand
// (an empty list an empty row).
inline QByteArray AlsTabelle(const Zeilen& zeilen, const Zeilen& danach = {}) {
    QString out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<office:document "
                  "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                  "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                  "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                  "office:version=\"1.3\" "
                  "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
                  "<office:body><office:spreadsheet><table:table table:name=\"Mitglieder\">\n";
    const auto zeile = [&](const QStringList& z) {
        out += "<table:table-row>";
        for (int i = 0; i < 5; ++i) {
            const QString c = Zelle(z, i);
            bool zahl = false;
            c.toInt(&zahl);
            if (c.isEmpty())
                out += "<table:table-cell/>";
            else if (c.startsWith("of:=")) {
                // a formula with the value the office program saved with it: "of:=...;value"
                const qsizetype semi = c.lastIndexOf(';');
                out += "<table:table-cell table:formula=\"" + XmlText(c.left(semi)) +
                       "\" office:value-type=\"float\" office:value=\"" + c.mid(semi + 1) +
                       "\"><text:p>" + c.mid(semi + 1) + "</text:p></table:table-cell>";
            } else if (c.startsWith("date:"))
                out += "<table:table-cell office:value-type=\"date\" office:date-value=\"" +
                       c.mid(5) + "\"><text:p>" + c.mid(5) + "</text:p></table:table-cell>";
            else if (zahl)
                out += "<table:table-cell office:value-type=\"float\" office:value=\"" + c +
                       "\"><text:p>" + c + "</text:p></table:table-cell>";
            else if (c.trimmed().isEmpty()) // blanks only, as LibreOffice writes them
                out += "<table:table-cell office:value-type=\"string\"><text:p><text:s text:c=\"" +
                       QString::number(c.size()) + "\"/></text:p></table:table-cell>";
            else
                out += "<table:table-cell office:value-type=\"string\"><text:p>" + XmlText(c) +
                       "</text:p></table:table-cell>";
        }
        out += "</table:table-row>\n";
    };
    zeile({"Name", "Vorname", "Geburtsjahr", "Geschlecht"});
    for (const QStringList& z : zeilen)
        zeile(z);
    for (const QStringList& z : danach)
        zeile(z);
    out += "</table:table></office:spreadsheet></office:body></office:document>\n";
    return out.toUtf8();
}

inline QString Endung(Format format) {
    switch (format) {
    case Format::Csv:
        return ".csv";
    case Format::PersonenXml:
        return ".xml";
    case Format::Tabelle:
        return ".fods";
    }
    return QString();
}

// The members as the member page's fixture lists them: a birth year stored as 1 January, a
// row without one as `ohneJahr`; the sex as the imports read it, a row without one as
// `ohneGeschlecht`.
inline QStringList Gespeichert(const Zeilen& zeilen, const QString& ohneJahr = "<null>",
                               const QString& ohneGeschlecht = "Frau") {
    QStringList out;
    for (const QStringList& z : zeilen) {
        const QString jahr = Zelle(z, 2);
        const QString g = Zelle(z, 3);
        const QString geschlecht = z.size() < 4                                     ? ohneGeschlecht
                                   : !g.isEmpty() && QString("MmHh").contains(g[0]) ? "Mann"
                                                                                    : "Frau";
        out << Zelle(z, 0) + "|" + Zelle(z, 1) + "|" +
                   (jahr.isEmpty() ? ohneJahr : jahr + "-01-01") + "|" + geschlecht + "|";
    }
    return out;
}

// The texts with the file's path for "%1".
inline QStringList MitPfad(const QStringList& texte, const QString& path) {
    QStringList out;
    for (const QString& t : texte)
        out << QString(t).replace("%1", path);
    return out;
}

// One case of a table: the member page with the club's members before the import (`members` as
// SheetImportFixture takes them), and a folder for the file.
struct FormatFall {
    explicit FormatFall(const QString& members) : f(members) {}

    // Writes `bytes` as the file and runs the import of its format through the window's menu
    // command: the CSV import, the persons import, the OpenOffice import (LibreOffice converts
    // the sheet). Returns the file's path.
    QString Importiere(Format format, const QByteArray& bytes) {
        const QString path = dir.filePath("Mitglieder Liste" + Endung(format));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        file.close();
        f.files.paths << path;
        ImportDriver& importe = WindowAccess(*f.w).Importe();
        switch (format) {
        case Format::Csv:
            importe.CsvImport();
            break;
        case Format::PersonenXml:
            importe.PersonenXmlImportMenu();
            break;
        case Format::Tabelle:
            importe.OpenOfficeImport();
            break;
        }
        return path;
    }

    SheetImportFixture f;
    QTemporaryDir dir;
};

// A spreadsheet case cannot run without LibreOffice.
#define MITGLIEDERDATEIEN_LIBREOFFICE(format)                                                      \
    do {                                                                                           \
        if ((format) == mitgliederdateien::Format::Tabelle &&                                      \
            LibreOfficeSuite::Program().isEmpty())                                                 \
            ZELVOR_SKIP_UNLESS_REQUIRED(                                                           \
                "LibreOffice is not installed (scripts/install-deps.sh installs it)");             \
    } while (false)

} // namespace mitgliederdateien

Q_DECLARE_METATYPE(mitgliederdateien::Format)
