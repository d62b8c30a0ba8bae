#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// One cell of a spreadsheet with the type the office program gave it.
struct OdsZelle {
    enum class Typ { Leer, Text, Zahl, Datum };
    Typ typ = Typ::Leer;
    QString text;    // Text: the cell's text
    double zahl = 0; // Zahl: the value (numbers, percentages, amounts; a truth value 1 or 0)
    QDateTime datum; // Datum: date and time of day

    bool IstLeer() const { return typ == Typ::Leer; }
    // The text form: a text as it stands, a whole number without a fraction, other numbers
    // with up to 15 significant digits, a date as dd.MM.yyyy (with the time when it has one),
    // an empty cell as an empty text.
    QString Text() const;

    static OdsZelle AusText(const QString& text);
    static OdsZelle AusZahl(double zahl);
    static OdsZelle AusDatum(const QDateTime& datum);
};

// A run of equal cells in one row: columns erste .. erste + anzahl - 1 (counted from 0).
struct OdsZellenLauf {
    qint64 erste = 0;
    qint64 anzahl = 1;
    OdsZelle zelle;
};

// A run of equal rows: rows erste .. erste + anzahl - 1 (counted from 0), with the cells
// that are not empty. Rows without any such cell are not kept.
struct OdsZeilenLauf {
    qint64 erste = 0;
    qint64 anzahl = 1;
    QList<OdsZellenLauf> zellen;
};

// Rows erste .. erste + anzahl - 1 (counted from 0).
struct OdsZeilenBereich {
    qint64 erste = 0;
    qint64 anzahl = 1;
};

// One worksheet. Repeated rows and cells are kept as runs, never expanded: the sheets that
// office programs write end in runs of a million empty rows.
class OdsTabelle {
public:
    QString name;
    QList<OdsZeilenLauf> zeilen; // ascending, not overlapping
    // The rows the user does not see: hidden, filtered out or in a collapsed group; ascending,
    // not overlapping, empty rows among them.
    QList<OdsZeilenBereich> verborgen;

    // The cell in column `spalte` of row `zeile`, both counted from 0; empty outside the data.
    OdsZelle Zelle(qint64 spalte, qint64 zeile) const;
    // The last row (from 0) whose cell in column `spalte` has a text form that is not empty;
    // -1 when there is none.
    qint64 LetzteZeileMitText(qint64 spalte) const;
    // The rows from row `ab` on (from 0) whose cell in column `spalte` is not empty and passes
    // `zaehlt`: how many, and the first of them in *erste (-1 when there is none).
    qint64 ZeilenAb(qint64 spalte, qint64 ab, const std::function<bool(const OdsZelle&)>& zaehlt,
                    qint64* erste = nullptr) const;
    // The first row (from 0) with a cell among the first `spalten` columns whose text form is
    // not empty; -1 when there is none.
    qint64 ErsteZeileMitText(qint64 spalten) const;
    // Whether row `zeile` (from 0) is hidden from the user.
    bool Verborgen(qint64 zeile) const;
};

// A spreadsheet document: its worksheets in order.
struct OdsDokument {
    QList<OdsTabelle> tabellen;
};

struct OdsError {
    QString message;
};

// Reads a spreadsheet in the flat OpenDocument form (one XML file, as LibreOffice writes it
// with --convert-to fods). Cells are typed from office:value-type: "date" from
// office:date-value; "float", "percentage" and "currency" from office:value (never the
// displayed text); "boolean" as 1 or 0; "string" and cells without a type from their
// paragraphs, taken literally with text:s, text:tab and text:line-break expanded, paragraphs
// joined with a line feed, annotations left out. A row is hidden when its table:visibility is
// "collapse" or "filter" or when it stands in a row group with table:display="false". Throws
// OdsError with the reason (and the line of the file) when the bytes are no flat spreadsheet
// document or a value is unreadable.
OdsDokument ReadFlatOds(const QByteArray& bytes);
