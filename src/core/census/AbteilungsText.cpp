#include "core/census/AbteilungsText.h"

#include "db/Sql.h"

#include <optional>

namespace census {
namespace {

QString withoutLeadingBlanks(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

bool blanksOnly(const QString& s) {
    return withoutLeadingBlanks(s).isEmpty();
}

// The first row's ID of a query, 0 when there is none (or the query failed).
qint64 firstId(Sql& sql, const QString& query, const QVariantList& binds) {
    if (sql.Execute(query, binds) && sql.Fetch())
        return sql[0].toLongLong();
    return 0;
}

void link(Sql& sql, qint64 personId, qint64 abteilungId) {
    sql.Execute("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (?, ?)",
                {personId, abteilungId});
}

// One name of the text: find or create the department, link the person, assign a new
// department to its association. Returns the engine text of a failed insert.
std::optional<QString> processPiece(int vereinId, qint64 personId, const QString& name,
                                    AbteilungsAnweisungen& anweisungen) {
    if (const qint64 id = firstId(
            anweisungen.suche,
            "select ID, NAME, sparten_nr from Abteilung where NAME like ? and Verein_ID = ?",
            {name, vereinId})) {
        link(anweisungen.verknuepfung, personId, id);
        return std::nullopt;
    }
    Sql sql;
    qint64 nr = 0;
    if (sql.Execute("select max(sparten_nr) from Abteilung where Verein_ID = ?", {vereinId}) &&
        sql.Fetch())
        nr = std::max<qint64>(0, sql[0].toLongLong());
    qint64 abteilungId = 0;
    try {
        sql.Insert("Abteilung", {{"NAME", name}, {"Verein_ID", vereinId}, {"sparten_nr", nr + 1}});
        abteilungId = sql.GetInsertedId();
    } catch (const SqlExc& e) {
        return e.text();
    }
    link(anweisungen.verknuepfung, personId, abteilungId);

    const qint64 verbandId =
        firstId(sql, "select ID, NAME, sparten_nr from FACHVERBAND where NAME like ?", {name});
    if (verbandId == 0)
        return std::nullopt;
    if (!firstId(sql,
                 "select ID from VereinFachverbandZuordnung where Verein_ID = ? and "
                 "Fachverband_ID = ?",
                 {vereinId, verbandId}))
        return std::nullopt;
    try {
        sql.Insert(
            "AbteilVerbandZuordn",
            {{"Verband_ID", verbandId}, {"Verein_ID", vereinId}, {"Abteilung_ID", abteilungId}});
    } catch (const SqlExc& e) {
        return e.text();
    }
    return std::nullopt;
}

} // namespace

QStringList SplitAbteilungen(const QString& text) {
    QStringList pieces;
    QString rest = text;
    qsizetype sep;
    while ((sep = rest.indexOf(u';')) >= 0) {
        const QString piece = rest.left(sep);
        rest = withoutLeadingBlanks(rest.mid(sep + 1));
        if (!blanksOnly(piece))
            pieces << piece;
    }
    rest = withoutLeadingBlanks(rest);
    if (!rest.isEmpty())
        pieces << rest;
    return pieces;
}

QString AbteilungenText(const QStringList& names) {
    QString text;
    for (const QString& name : names) {
        if (!text.isEmpty())
            text += u' ';
        text += name + u';';
    }
    return text;
}

QStringList ParseAbteilungen(int vereinId, qint64 personId, const QString& text) {
    AbteilungsAnweisungen anweisungen;
    return ParseAbteilungen(vereinId, personId, text, anweisungen);
}

QStringList ParseAbteilungen(int vereinId, qint64 personId, const QString& text,
                             AbteilungsAnweisungen& anweisungen) {
    QStringList failures;
    for (const QString& name : SplitAbteilungen(text)) {
        if (const auto failure = processPiece(vereinId, personId, name, anweisungen))
            failures << *failure;
    }
    return failures;
}

QString UpdatePersonAbteilungen(qint64 personId) {
    Sql sql;
    QStringList names;
    if (sql.Execute("select Abteilung.NAME from AbteilPersonZuordn join Abteilung on "
                    "Abteilung.ID = AbteilPersonZuordn.Abteilung_ID where "
                    "AbteilPersonZuordn.Person_ID = ?",
                    {personId}))
        while (sql.Fetch())
            names << sql[0].toString();
    const QString text = AbteilungenText(names);
    sql.Update("PERSON", {{"Abteilungen", text}}, "ID = ?", {personId});
    return text;
}

} // namespace census
