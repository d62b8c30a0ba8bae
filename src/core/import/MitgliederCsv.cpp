#include "core/import/MitgliederCsv.h"

#include "core/ScanInt.h"
#include "core/import/DateiZeilen.h"
#include "core/import/FileText.h"

#include <boost/tokenizer.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool isTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

QByteArray trimLine(const QByteArray& line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isTrimmed(line.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(line.at(end - 1)))
        --end;
    return line.mid(begin, end - begin);
}

// Splits at commas and semicolons outside double quotes; throws boost::escaped_list_error
// on an escape the separator does not know.
std::vector<std::string> splitFields(const QByteArray& line) {
    using Separator = boost::escaped_list_separator<char>;
    const std::string text = line.toStdString();
    std::vector<std::string> fields;
    if (text.empty())
        return fields;
    boost::tokenizer<Separator> tok(
        text, Separator(std::string("\\"), std::string(",;"), std::string("\"")));
    for (const std::string& field : tok)
        fields.push_back(field);
    return fields;
}

int jahrNachRegel(const QString& field, int zeile, int aktuellesJahr, QString& meldung) {
    const std::optional<int> y = ScanInt(field);
    if (!y || *y < 1880) {
        meldung = QStringLiteral("Falsches Jahr ") + field + QStringLiteral(" in der Zeile ") +
                  QString::number(zeile) + QStringLiteral(" wird automatisch auf 1890 gesetzt !");
        return 1890;
    }
    if (*y > aktuellesJahr - 1) {
        meldung = QStringLiteral("Falsches Jahr ") + field + QStringLiteral(" in der Zeile ") +
                  QString::number(zeile) + QStringLiteral(" wird automatisch auf ") +
                  QString::number(aktuellesJahr - 1) + QStringLiteral(" gesetzt !");
        return aktuellesJahr - 1;
    }
    return *y;
}

} // namespace

QList<CsvZeile> ReadMitgliederCsv(const QByteArray& bytes, int aktuellesJahr) {
    const FileText text(bytes);
    QList<CsvZeile> out;
    for (const DateiZeile& d : NichtLeereZeilen(FileText::OhneBom(bytes))) {
        // The line as text without its control characters, split in UTF-8: the separators
        // and the quote are single bytes there. A "\n" escape still gives a line feed.
        const QByteArray line = text(d.bytes).toUtf8();
        CsvZeile z;
        z.mitglied.zeile = d.zeile;
        std::vector<std::string> fields;
        try {
            fields = splitFields(trimLine(line));
        } catch (const boost::escaped_list_error& e) {
            z.art = CsvZeile::Art::Unlesbar;
            // The separator knows two faults: a backslash that ends the line and one followed
            // by a character other than n, a backslash or a double quote.
            z.meldung = std::string_view(e.what()).find("end") != std::string_view::npos
                            ? QStringLiteral("ein \\ am Zeilenende")
                            : QStringLiteral("nach einem \\ darf nur n, \\ oder \" stehen");
            out.append(z);
            continue;
        }
        auto field = [&](size_t i) {
            return i < fields.size() ? QString::fromStdString(fields[i]) : QString();
        };
        if (!fields.empty() && fields[0] == "Name") {
            z.art = CsvZeile::Art::Kopfzeile;
            out.append(z);
            continue;
        }
        MitgliedZeile& m = z.mitglied;
        m.NachName = field(0);
        m.VorName = field(1);
        m.Jahr =
            fields.size() >= 3 ? jahrNachRegel(field(2), d.zeile, aktuellesJahr, z.meldung) : 1890;
        m.mitGeburtsjahr = fields.size() >= 3 && ScanInt(field(2)).has_value();
        if (fields.size() >= 4)
            m.Geschlecht = GeschlechtAus(field(3));
        m.Abteilungen = field(4);
        out.append(z);
    }
    return out;
}
