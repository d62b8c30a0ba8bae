#pragma once

#include "core/XmlTree.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Sql;

// Reading the login document: its dates, the mapped codes and the rows it writes.
//
// The document is decoded by its own encoding (the intranet's documents declare ISO-8859-1); one
// that does not say, or says UTF-8 and holds bytes that are not, sequence by sequence: each
// UTF-8 sequence as UTF-8, every other byte as ISO-8859-1 (see XmlReading). Texts that are
// converted from ISO-8859-1 are stored as they were read (Qt writes them as UTF-8); all other
// texts are stored with the bytes that the intranet sent: the text in the document's encoding
// again.
namespace LoginDat {

// A date in the order day, month, year: three numbers separated by characters that are
// neither digits nor letters. A year below 25 is 20xx, one from 25 to 99 19xx. An empty or
// unreadable text, or a day that the month lacks, gives no date (an invalid QDate).
QDate ReadDate(const QString& text);

// A decimal number from the start of a text (leading blanks and a sign allowed); 0 when the
// text does not start with one.
int ReadNumber(const QString& text);

// The user number of a logininfo element: its text without the blanks, tabs and line breaks
// around it, which are the document's layout and no part of it.
QString Benutzer(const XmlNode& logininfo);

QString MapEV(const QString& sent);          // 1 "ja", 0 "nein", else as sent
QString MapMStatus(const QString& sent);     // 0 to 4 the status names, else as sent
QString MapFreigabe(const QString& sent);    // exactly "1" "ja", "0" "nein", else as sent
QString MapAdrFreigabe(const QString& sent); // read as a number like MapEV

// One column of a row: a value stored as given (converted texts, numbers, dates) or a text
// stored with the bytes it was sent with. Empty texts and invalid dates are stored as NULL.
struct Column {
    QString name;
    QVariant value;
    bool sent = false;
};
inline Column Val(const QString& name, const QVariant& value) {
    return {name, value, false};
}
inline Column Sent(const QString& name, const QString& text) {
    return {name, text, true};
}
// The text of a document read in `encoding`, stored with the bytes it was sent with.
Column Sent(const QString& name, const QString& text, XmlEncoding encoding);
// Those bytes: the text in the document's encoding (ISO-8859-1 for a text of no document). A
// character the encoding lacks becomes "?"; a UTF-16 document's texts are stored as UTF-8,
// the database's encoding, and so are those of a UTF-8 document read sequence by sequence (a
// byte that was no UTF-8 as the character it was read as).
QByteArray SentBytes(const QString& text, XmlEncoding encoding);

// Inserts one row; a failure throws SqlExc. The new row id is read from `sql` afterwards.
void InsertRow(Sql& sql, const QString& table, const QList<Column>& columns);

// The copy of a login document as it is saved: the content of every userMD5 element, in
// whatever form the reader takes it as the hash (text, CDATA, comments among it, references,
// any namespace prefix), removed, all other bytes unchanged. Nothing when the hash cannot be
// taken out (a document the reader refuses, or whose bytes do not decode without loss).
std::optional<QByteArray> WithoutUserMD5(const QByteArray& document);
// Why a copy without the hash could not be made, in German (for the log).
QString OhneHashFehler(const XmlWithout& ohneHash);

} // namespace LoginDat
