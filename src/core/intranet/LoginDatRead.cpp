/*
 * Turns the texts of the login document into values to store. ReadDate and ReadNumber parse dates
 * and numbers, the Map functions turn codes into German words, and Benutzer trims the user number.
 * A list of Columns becomes one insert with a placeholder per column, run on the caller's Sql so
 * the caller can read the inserted id from it. SentBytes writes a text back into the bytes of the
 * document's encoding. WithoutUserMD5 and OhneHashFehler deal with the saved copy that leaves out
 * the hash.
 */
#include "core/intranet/LoginDatRead.h"

#include "core/ScanInt.h"
#include "core/import/Windows1252.h"
#include "db/Sql.h"

#include <QStringList>

namespace LoginDat {

QDate ReadDate(const QString& text) {
    // The slots are filled in the order day, month, year.
    int parts[3] = {0, 0, 0};
    int n = 0;
    qsizetype i = 0;
    const qsizetype len = text.size();
    while (n < 3) {
        // separators: anything but digits and letters
        while (i < len && !text[i].isDigit() && !text[i].isLetter())
            ++i;
        // A letter, or the end of the text, before the third number gives an invalid date. For
        // example, "3.Mai 2020" stops at "M".
        if (i >= len || !text[i].isDigit())
            return QDate();
        qint64 v = 0;
        int digits = 0;
        while (i < len && text[i].isDigit()) {
            // At most 9 digits are read, so the value fits an int: 999999999 is below 2^31.
            if (++digits > 9)
                return QDate();
            v = v * 10 + text[i].digitValue();
            ++i;
        }
        parts[n++] = int(v);
    }
    const int day = parts[0], month = parts[1];
    int year = parts[2];
    // The day is only checked against 1 to 31 here. The month's real length is left to QDate, so
    // "31.04.2020" passes this check but gives an invalid QDate.
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return QDate();
    // For example, "1.2.24" gives 2024, "1.2.98" gives 1998 and "1.2.0" gives 2000. A year of 100
    // or more is used as it stands.
    if (year < 25)
        year += 2000;
    else if (year < 100)
        year += 1900;
    return QDate(year, month, day); // invalid for a day the month lacks
}

int ReadNumber(const QString& text) {
    // No number and "0" both give 0. So MapEV maps both an empty and an unreadable text to "nein".
    return ScanInt(text).value_or(0);
}

QString Benutzer(const XmlNode& logininfo) {
    const QString text = logininfo[QStringLiteral("benutzer")].GetText();
    // Only these four characters are stripped, not every Unicode space.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QString MapEV(const QString& sent) {
    switch (ReadNumber(sent)) {
    case 1:
        return QStringLiteral("ja");
    case 0:
        return QStringLiteral("nein");
    default:
        return sent;
    }
}

QString MapMStatus(const QString& sent) {
    switch (ReadNumber(sent)) {
    case 0:
        return QStringLiteral("undefiniert");
    case 1:
        return QStringLiteral("ordentliches Mitglied");
    case 2:
        return QStringLiteral("Mitglied mit besonderem Status");
    case 3:
        return QStringLiteral("außerordentliches Mitglied");
    case 4:
        return QStringLiteral("kein Mitglied");
    default:
        return sent;
    }
}

QString MapFreigabe(const QString& sent) {
    // The match is exact, so " 1" stays as sent, unlike in MapEV.
    if (sent == QLatin1String("1"))
        return QStringLiteral("ja");
    if (sent == QLatin1String("0"))
        return QStringLiteral("nein");
    return sent;
}

QString MapAdrFreigabe(const QString& sent) {
    return MapEV(sent);
}

namespace {
// Names, marks and binds are appended in the same order, so the i-th "?" binds the i-th column.
// `binds` is appended to and never cleared.
QString insertText(const QString& table, const QList<Column>& columns, QVariantList& binds) {
    QStringList names, marks;
    for (const Column& c : columns) {
        names << c.name;
        const QVariant v = Sql::builderValue(c.value);
        if (c.sent && !v.isNull()) {
            // the sent bytes as text (a byte array alone would be stored as a blob)
            marks << QStringLiteral("CAST(? AS TEXT)");
            // A value that is already bytes (from Sent with an encoding) is bound as it is. A
            // plain text from the two-argument Sent is converted as ISO-8859-1 here.
            binds << (v.typeId() == QMetaType::QByteArray
                          ? v
                          : QVariant(SentBytes(v.toString(), XmlEncoding::Latin1)));
        } else {
            marks << QStringLiteral("?");
            binds << v;
        }
    }
    // Table and column names are joined into the text rather than bound, so they must be fixed
    // names.
    return "insert into " + table + "(" + names.join(", ") + ") values(" + marks.join(", ") + ")";
}
} // namespace

Column Sent(const QString& name, const QString& text, XmlEncoding encoding) {
    return {name, SentBytes(text, encoding), true};
}

QByteArray SentBytes(const QString& text, XmlEncoding encoding) {
    switch (encoding) {
    case XmlEncoding::Latin1:
        return text.toLatin1();
    case XmlEncoding::Windows1252:
        return ToWindows1252(text);
    case XmlEncoding::Utf8:
    case XmlEncoding::Utf8ElseLatin1: // which byte was single is not told by the text
    case XmlEncoding::Utf8Else1252:
    case XmlEncoding::Utf16LE:
    case XmlEncoding::Utf16BE:
        return text.toUtf8();
    }
    // This line is reached only for a value outside the listed cases.
    return text.toLatin1();
}

void InsertRow(Sql& sql, const QString& table, const QList<Column>& columns) {
    QVariantList binds;
    const QString text = insertText(table, columns, binds);
    // The caller's statement runs the insert, so GetInsertedId on that same Sql gives the new row.
    sql.ExecuteX(text, binds);
}

std::optional<QByteArray> WithoutUserMD5(const QByteArray& document) {
    try {
        return WithoutElementContent(document, QStringLiteral("userMD5"));
    } catch (const XmlError&) {
        // Every XmlError gives the same empty result; the caller learns nothing about which one it
        // was.
        return std::nullopt;
    }
}

QString OhneHashFehler(const XmlWithout& ohneHash) {
    switch (ohneHash.failure) {
    case XmlWithout::Failure::None:
        break;
    case XmlWithout::Failure::OwnEntities:
        return QStringLiteral("das Dokument erklärt eigene Entities, die den Passwort-Hash von "
                              "außerhalb seines Elements hineintragen können");
    case XmlWithout::Failure::BytePlaces:
        return QStringLiteral("die Stellen seiner Bytes lassen sich nicht bestimmen, da sie sich "
                              "nicht verlustfrei lesen lassen");
    case XmlWithout::Failure::ContentStays:
        return QStringLiteral("der Passwort-Hash ließ sich nicht herausnehmen: wieder gelesen "
                              "enthielte die Kopie noch Inhalt im Element userMD5");
    }
    // This is reached for None, which gives only the general reason.
    return QStringLiteral("der Passwort-Hash lässt sich nicht herausnehmen");
}

} // namespace LoginDat
