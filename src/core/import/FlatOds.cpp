/*
 * Parses a flat OpenDocument spreadsheet from bytes into worksheets whose repeated rows and cells
 * stay as runs, and answers lookups on those runs. ReadFlatOds first refuses markup that
 * XmlMarkupUebermass flags, then a Reader walks the XML once with a single QXmlStreamReader. Read
 * finds each table, ReadTable each row, ReadRow each cell and ReadCell each paragraph; each of
 * these is entered at its element's start and returns at its end. Every error throws OdsError with
 * the reader's current line. The OdsTabelle queries find runs by binary search in Finde, which
 * relies on the runs being ascending and not overlapping.
 */
#include "core/import/FlatOds.h"

#include "core/XmlTree.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace {

// Elements and attributes are matched by namespace URI and local name, so any prefix the file
// binds to these namespaces is accepted.
const QString OfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString TableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString TextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// Rows and columns beyond this are not kept: office programs make at most 2^24 rows and far
// fewer columns, and a hostile repeat count cannot make a sheet that reads without end.
constexpr qint64 MaxPosition = qint64(1) << 24;
// Blanks that one text:s may stand for: a name holds a few, a hostile file not millions.
constexpr qint64 MaxBlanks = 10000;

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : r(bytes) {}

    // Only the first start element is checked as the root. ReadTable consumes each table to its
    // end, so a table nested inside another is skipped with its parent's other content.
    OdsDokument Read() {
        OdsDokument doc;
        bool root = true;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            if (root) {
                if (!Is(OfficeNs, u"document"))
                    Fail(QStringLiteral("kein OpenDocument-Tabellendokument (Wurzelelement %1)")
                             .arg(r.qualifiedName().toString()));
                root = false;
            } else if (Is(TableNs, u"table")) {
                doc.tabellen.append(ReadTable());
            }
        }
        // The loop uses readNext directly, and atEnd turns true on a parse error, so a malformed
        // file leaves the loop and is reported here, before the missing-root case.
        if (r.hasError())
            Fail(QStringLiteral("XML parsing error: ") + r.errorString());
        if (root)
            Fail(QStringLiteral("leeres Dokument"));
        return doc;
    }

private:
    QXmlStreamReader r;

    // The view points into the current element's attributes and is valid only until the reader
    // moves on, so ReadCell copies the type into a QString before reading children. A missing
    // attribute gives an empty view.
    QStringView Attr(const QString& ns, const char* name) const {
        return r.attributes().value(ns, QLatin1String(name));
    }

    bool Is(const QString& ns, QStringView name) const {
        return r.namespaceUri() == ns && r.name() == name;
    }

    [[noreturn]] void Fail(const QString& why) const {
        throw OdsError{QStringLiteral("Zeile %1: %2").arg(r.lineNumber()).arg(why)};
    }

    // Reading stops at the first error; the caller reports it after the loop.
    bool Next() {
        // A false result means the document ended, so every loop that stops on it fails with an
        // "ohne Ende" message.
        r.readNext();
        if (r.hasError())
            Fail(QStringLiteral("XML parsing error: ") + r.errorString());
        return !r.atEnd();
    }

    // For example "5" gives 5; a missing, non-numeric, zero or negative count gives 1; a count
    // above MaxPosition is cut to MaxPosition.
    qint64 Repeat(const char* attr) const {
        bool ok = false;
        const qint64 n = Attr(TableNs, attr).toLongLong(&ok);
        return ok && n > 0 ? std::min(n, MaxPosition) : 1;
    }

    // At the start of table:table; reads to its end. Rows may stand in row groups, header rows
    // and row blocks; everything else of the table is skipped.
    OdsTabelle ReadTable() {
        OdsTabelle t;
        t.name = Attr(TableNs, "name").toString();
        // The index of the next row, counted from 0 and never above MaxPosition.
        qint64 row = 0;
        // The open groups around the rows, each with whether it is collapsed.
        QList<bool> gruppen;
        while (Next()) {
            // Rows are consumed whole by ReadRow and other children are skipped, so an end element
            // here closes either an open group or, with none open, the table itself.
            if (r.isEndElement()) {
                if (gruppen.isEmpty())
                    return t;
                gruppen.removeLast();
            } else if (r.isStartElement()) {
                if (Is(TableNs, u"table-row")) {
                    const qint64 n = Repeat("number-rows-repeated");
                    const QStringView sichtbar = Attr(TableNs, "visibility");
                    // A row in any collapsed group is hidden, even when an inner group around it
                    // is displayed.
                    const bool verborgen =
                        sichtbar == u"collapse" || sichtbar == u"filter" || gruppen.contains(true);
                    // The row is read even past MaxPosition, so the reader still moves to the
                    // row's end.
                    OdsZeilenLauf lauf = ReadRow();
                    if (row < MaxPosition) {
                        // For example, with row 16777210 and a repeat of 100, only 6 rows fit
                        // below MaxPosition and later rows are dropped.
                        const qint64 anzahl = std::min(n, MaxPosition - row);
                        if (verborgen)
                            Verbirg(t.verborgen, row, anzahl);
                        // Rows with no stored cell still advance the index and still count as
                        // hidden, but no run is kept for them.
                        if (!lauf.zellen.isEmpty()) {
                            lauf.erste = row;
                            lauf.anzahl = anzahl;
                            t.zeilen.append(std::move(lauf));
                        }
                    }
                    // Clamping keeps the index from growing without bound across many large repeat
                    // counts.
                    row = std::min(row + n, MaxPosition);
                } else if (Is(TableNs, u"table-row-group")) {
                    // Only display="false" marks a collapsed group; header rows and row blocks
                    // never hide rows.
                    gruppen.append(Attr(TableNs, "display") == u"false");
                } else if (Is(TableNs, u"table-header-rows") || Is(TableNs, u"table-rows")) {
                    gruppen.append(false);
                } else {
                    r.skipCurrentElement();
                }
            }
        }
        Fail(QStringLiteral("Tabelle ohne Ende"));
    }

    // Adds rows erste .. erste + anzahl - 1 to the hidden ones, joined to the run before them
    // where they follow it.
    static void Verbirg(QList<OdsZeilenBereich>& verborgen, qint64 erste, qint64 anzahl) {
        // Rows are visited in ascending order, so runs stay ascending. For example, with {3,2}
        // stored, a call for (5,4) makes it {3,6}, and a later (10,1) appends a new run.
        if (!verborgen.isEmpty() && verborgen.last().erste + verborgen.last().anzahl == erste)
            verborgen.last().anzahl += anzahl;
        else
            verborgen.append({erste, anzahl});
    }

    // At the start of table:table-row; reads to its end. Covered cells (under a merged cell)
    // take their columns like any other.
    OdsZeilenLauf ReadRow() {
        OdsZeilenLauf lauf;
        // The column of the next cell; empty cells still advance it, so the stored runs keep their
        // true positions.
        qint64 col = 0;
        while (Next()) {
            if (r.isEndElement())
                return lauf;
            if (!r.isStartElement())
                continue;
            if (Is(TableNs, u"table-cell") || Is(TableNs, u"covered-table-cell")) {
                const qint64 n = Repeat("number-columns-repeated");
                OdsZelle z = ReadCell();
                // ReadCell runs before this check, so cells past MaxPosition are still consumed to
                // their end.
                if (!z.IstLeer() && col < MaxPosition)
                    lauf.zellen.append({col, std::min(n, MaxPosition - col), std::move(z)});
                col = std::min(col + n, MaxPosition);
            } else {
                r.skipCurrentElement();
            }
        }
        Fail(QStringLiteral("Zeile ohne Ende"));
    }

    // A missing attribute gives an empty view that fails to convert, so a numeric cell without
    // office:value throws.
    double Number(const char* attr) const {
        const QStringView v = Attr(OfficeNs, attr);
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            Fail(QStringLiteral("ungültiger Zahlenwert \"%1\"").arg(v.toString()));
        return d;
    }

    QDateTime Date() const {
        const QString v = Attr(OfficeNs, "date-value").toString();
        // Without a 'T' the whole value is the date and the time stays midnight. With one, the
        // eight characters after it are the time, so fractions of a second and any zone suffix are
        // ignored.
        const qsizetype t = v.indexOf(u'T');
        const QDate d =
            QDate::fromString(v.left(t < 0 ? v.size() : t), QStringLiteral("yyyy-MM-dd"));
        QTime time(0, 0);
        if (t >= 0)
            time = QTime::fromString(v.mid(t + 1, 8), QStringLiteral("HH:mm:ss"));
        if (!d.isValid() || !time.isValid())
            Fail(QStringLiteral("ungültiger Datumswert \"%1\"").arg(v));
        return QDateTime(d, time);
    }

    // At the start of a cell; reads to its end.
    OdsZelle ReadCell() {
        const QString type = Attr(OfficeNs, "value-type").toString(); // kept past the children
        OdsZelle z;
        // The typed value comes from attributes before the children are read, because they are
        // read only at the element's start.
        if (type == u"float" || type == u"percentage" || type == u"currency")
            z = OdsZelle::AusZahl(Number("value"));
        else if (type == u"boolean")
            z = OdsZelle::AusZahl(Attr(OfficeNs, "boolean-value") == u"true");
        else if (type == u"date")
            z = OdsZelle::AusDatum(Date());
        // An office:string-value attribute takes precedence over the paragraph text.
        const bool stringValue = type == u"string" && r.attributes().hasAttribute(
                                                          OfficeNs, QStringLiteral("string-value"));
        if (stringValue)
            z = OdsZelle::AusText(Attr(OfficeNs, "string-value").toString());

        QString text;
        // Paragraphs after the first are preceded by a line feed, so paragraphs "a" and "b" give
        // "a\nb".
        bool paragraphs = false;
        while (Next()) {
            if (r.isEndElement())
                break;
            if (!r.isStartElement())
                continue;
            if (Is(TextNs, u"p") || Is(TextNs, u"h")) {
                if (paragraphs)
                    text += u'\n';
                paragraphs = true;
                ReadParagraph(text);
            } else {
                r.skipCurrentElement(); // annotations, frames, anything else
            }
        }
        // The loop ends either on the cell's end element or at the end of the document; only the
        // latter fails.
        if (!r.isEndElement())
            Fail(QStringLiteral("Zelle ohne Ende"));
        // Paragraph text is used only when no typed value was set. A string cell with no
        // paragraphs becomes an empty text cell, which is not IstLeer and so is stored. An untyped
        // cell without text stays empty.
        if (z.IstLeer() && !stringValue && (type == u"string" || !text.isEmpty()))
            z = OdsZelle::AusText(text);
        return z;
    }

    // At the start of a paragraph; appends its text and reads to its end. Spans and links
    // give their text; the depth is counted, not recursed into.
    void ReadParagraph(QString& text) {
        // Open inline elements are counted so that their end elements are not taken for the
        // paragraph's own. For example, a<span>b</span>c gives "abc", with depth going to 1 and
        // back to 0.
        int depth = 0;
        while (Next()) {
            if (r.isCharacters()) {
                text += r.text();
            } else if (r.isEndElement()) {
                if (depth == 0)
                    return;
                --depth;
            } else if (r.isStartElement()) {
                if (Is(TextNs, u"s")) {
                    bool ok = false;
                    // For example, c="3" adds three blanks; a missing, non-numeric or zero count
                    // adds one.
                    qint64 n = Attr(TextNs, "c").toLongLong(&ok);
                    if (!ok || n < 1)
                        n = 1;
                    text += QString(qsizetype(std::min(n, MaxBlanks)), u' ');
                    r.skipCurrentElement();
                } else if (Is(TextNs, u"tab")) {
                    text += u'\t';
                    r.skipCurrentElement();
                } else if (Is(TextNs, u"line-break")) {
                    text += u'\n';
                    r.skipCurrentElement();
                } else if (Is(OfficeNs, u"annotation") || Is(TextNs, u"note")) {
                    r.skipCurrentElement();
                } else {
                    ++depth;
                }
            }
        }
        Fail(QStringLiteral("Absatz ohne Ende"));
    }
};

// upper_bound finds the first run starting after pos, and the run before it is the last one
// starting at or before pos. With runs {0,2} and {5,3}, pos 6 finds {5,3}, while pos 3 steps back
// to {0,2}, ends outside it and gives null.
template <class Lauf> const Lauf* Finde(const QList<Lauf>& laeufe, qint64 pos) {
    auto it = std::upper_bound(laeufe.begin(), laeufe.end(), pos,
                               [](qint64 p, const Lauf& l) { return p < l.erste; });
    if (it == laeufe.begin())
        return nullptr;
    --it;
    return pos < it->erste + it->anzahl ? &*it : nullptr;
}

} // namespace

QString OdsZelle::Text() const {
    switch (typ) {
    case Typ::Leer:
        return QString();
    case Typ::Text:
        return text;
    case Typ::Zahl:
        // The bound keeps the qint64 cast in range, so 3.0 gives "3", while 2.5, NaN or 1e20 go
        // through the 'g' form.
        if (std::isfinite(zahl) && zahl == std::floor(zahl) && std::fabs(zahl) < 1e15)
            return QString::number(qint64(zahl));
        return QString::number(zahl, 'g', 15);
    case Typ::Datum:
        // A midnight time is taken to mean that the value has no time of day.
        return datum.time() == QTime(0, 0) ? datum.toString(QStringLiteral("dd.MM.yyyy"))
                                           : datum.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    // Reached only for a typ value outside the enum.
    return QString();
}

// Each factory sets the type and its own field; the other fields keep their defaults.
OdsZelle OdsZelle::AusText(const QString& text) {
    OdsZelle z;
    z.typ = Typ::Text;
    z.text = text;
    return z;
}

OdsZelle OdsZelle::AusZahl(double zahl) {
    OdsZelle z;
    z.typ = Typ::Zahl;
    z.zahl = zahl;
    return z;
}

OdsZelle OdsZelle::AusDatum(const QDateTime& datum) {
    OdsZelle z;
    z.typ = Typ::Datum;
    z.datum = datum;
    return z;
}

OdsZelle OdsTabelle::Zelle(qint64 spalte, qint64 zeile) const {
    // A row with no stored run, or a column outside every cell run of the row, gives an empty
    // cell.
    if (const OdsZeilenLauf* row = Finde(zeilen, zeile))
        if (const OdsZellenLauf* cell = Finde(row->zellen, spalte))
            return cell->zelle;
    return OdsZelle();
}

qint64 OdsTabelle::LetzteZeileMitText(qint64 spalte) const {
    // A match on a run of repeated rows gives the run's last row, so run {10,5} gives 14.
    for (auto row = zeilen.crbegin(); row != zeilen.crend(); ++row)
        if (const OdsZellenLauf* cell = Finde(row->zellen, spalte))
            if (!cell->zelle.Text().isEmpty())
                return row->erste + row->anzahl - 1;
    return -1;
}

// Each row run counts for its rows from max(erste, ab) up to its end. With ab 7 and run {5,4},
// rows 7 and 8 count, and *erste becomes 7 if no earlier run counted. Only non-empty cells are
// stored, so a missing run excludes the row.
qint64 OdsTabelle::ZeilenAb(qint64 spalte, qint64 ab,
                            const std::function<bool(const OdsZelle&)>& zaehlt,
                            qint64* erste) const {
    qint64 anzahl = 0;
    if (erste)
        *erste = -1;
    for (const OdsZeilenLauf& row : zeilen) {
        const qint64 von = std::max(row.erste, ab);
        const qint64 bis = row.erste + row.anzahl; // after the run
        if (von >= bis)
            continue;
        const OdsZellenLauf* cell = Finde(row.zellen, spalte);
        if (!cell || !zaehlt(cell->zelle))
            continue;
        if (erste && *erste < 0)
            *erste = von;
        anzahl += bis - von;
    }
    return anzahl;
}

qint64 OdsTabelle::ErsteZeileMitText(qint64 spalten) const {
    for (const OdsZeilenLauf& row : zeilen)
        for (const OdsZellenLauf& cell : row.zellen) {
            // Cell runs are ascending, so the first run starting at or after spalten ends the row.
            // A run that starts inside the limit still counts, even if it reaches past it.
            if (cell.erste >= spalten)
                break;
            if (!cell.zelle.Text().isEmpty())
                return row.erste;
        }
    return -1;
}

// Hidden ranges are kept ascending and joined by Verbirg, so the same binary search applies.
bool OdsTabelle::Verborgen(qint64 zeile) const {
    return Finde(verborgen, zeile) != nullptr;
}

// The error text uses the same "Zeile %1: %2" form as Reader::Fail.
OdsDokument ReadFlatOds(const QByteArray& bytes) {
    // An element the parser would take a long time over is refused before it is read. The file
    // is LibreOffice's, in UTF-8, whose markup characters are the bytes themselves.
    if (const auto uebermass = XmlMarkupUebermass(QByteArrayView(bytes)))
        throw OdsError{QStringLiteral("Zeile %1: %2").arg(uebermass->zeile).arg(uebermass->text)};
    return Reader(bytes).Read();
}
