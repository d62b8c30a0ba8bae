#include "core/intranet/LoginDatRead.h"

#include "core/ScanInt.h"
#include "core/import/Windows1252.h"
#include "db/Sql.h"

#include <QStringList>

namespace LoginDat {

QDate ReadDate(const QString& text) {
    int parts[3] = {0, 0, 0};
    int n = 0;
    qsizetype i = 0;
    const qsizetype len = text.size();
    while (n < 3) {
        // separators: anything but digits and letters
        while (i < len && !text[i].isDigit() && !text[i].isLetter())
            ++i;
        if (i >= len || !text[i].isDigit())
            return QDate();
        qint64 v = 0;
        int digits = 0;
        while (i < len && text[i].isDigit()) {
            if (++digits > 9)
                return QDate();
            v = v * 10 + text[i].digitValue();
            ++i;
        }
        parts[n++] = int(v);
    }
    const int day = parts[0], month = parts[1];
    int year = parts[2];
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return QDate();
    if (year < 25)
        year += 2000;
    else if (year < 100)
        year += 1900;
    return QDate(year, month, day); // invalid for a day the month lacks
}

int ReadNumber(const QString& text) {
    return ScanInt(text).value_or(0);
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
QString insertText(const QString& table, const QList<Column>& columns, QVariantList& binds) {
    QStringList names, marks;
    for (const Column& c : columns) {
        names << c.name;
        const QVariant v = Sql::builderValue(c.value);
        if (c.sent && !v.isNull()) {
            // the sent bytes as text (a byte array alone would be stored as a blob)
            marks << QStringLiteral("CAST(? AS TEXT)");
            binds << (v.typeId() == QMetaType::QByteArray
                          ? v
                          : QVariant(SentBytes(v.toString(), XmlEncoding::Latin1)));
        } else {
            marks << QStringLiteral("?");
            binds << v;
        }
    }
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
    case XmlEncoding::Utf16LE:
    case XmlEncoding::Utf16BE:
        return text.toUtf8();
    }
    return text.toLatin1();
}

void InsertRow(Sql& sql, const QString& table, const QList<Column>& columns) {
    QVariantList binds;
    const QString text = insertText(table, columns, binds);
    sql.ExecuteX(text, binds);
}

bool InsertRowLogged(Sql& sql, const QString& table, const QList<Column>& columns) {
    QVariantList binds;
    const QString text = insertText(table, columns, binds);
    return sql.Execute(text, binds);
}

namespace {
bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

// One pass over the bytes: at each "<userMD5" that opens an element, the start tag is read up
// to its ">" (a "<" on the way means it was none), then the text up to the next "<"; the text
// goes when an end tag "</userMD5>" follows. Every byte is looked at a bounded number of times.
QByteArray WithoutUserMD5(const QByteArray& document) {
    static const QByteArray open = "<userMD5";
    static const QByteArray close = "</userMD5";
    QByteArray out;
    out.reserve(document.size());
    const qsizetype n = document.size();
    qsizetype from = 0; // start of what is not yet copied
    qsizetype at = document.indexOf(open, 0);
    while (at >= 0) {
        qsizetype i = at + open.size();
        if (i >= n || !(isXmlSpace(document[i]) || document[i] == '>')) {
            at = document.indexOf(open, at + 1);
            continue;
        }
        while (i < n && document[i] != '>' && document[i] != '<')
            ++i;
        if (i >= n || document[i] == '<' || document[i - 1] == '/') {
            at = i < n && document[i] == '<' ? document.indexOf(open, i) : -1;
            continue;
        }
        const qsizetype textFrom = i + 1;
        qsizetype textTo = document.indexOf('<', textFrom);
        if (textTo < 0)
            break;
        qsizetype j = textTo + close.size();
        if (document.mid(textTo, close.size()) == close) {
            while (j < n && isXmlSpace(document[j]))
                ++j;
            if (j < n && document[j] == '>') {
                out.append(document.constData() + from, textFrom - from);
                from = textTo;
            }
        }
        at = document.indexOf(open, textTo);
    }
    out.append(document.constData() + from, n - from);
    return out;
}

} // namespace LoginDat
