/*
 * Turns a member's department text into department links and back. SplitAbteilungen cuts the text
 * at ";", and ParseAbteilungen runs processPiece on each name inside one transaction. processPiece
 * finds or creates the department, links the person, and assigns a newly created department to the
 * association of the same name. AbteilungenText and UpdatePersonAbteilungen go the other way,
 * rebuilding PERSON.Abteilungen from the stored links. The statements kept in
 * AbteilungsAnweisungen are reused across calls.
 */
#include "core/census/AbteilungsText.h"

#include "core/census/Abteilungen.h"
#include "core/census/VerbandZuordnung.h"
#include "db/Sql.h"
#include "db/Transaction.h"

#include <algorithm>

namespace census {
namespace {

// Only U+0020 is skipped; tabs and other white space stay in the name.
QString withoutLeadingBlanks(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

bool blanksOnly(const QString& s) {
    return withoutLeadingBlanks(s).isEmpty();
}

// The first row's ID of a query, 0 when there is none; raises SqlExc when it fails.
qint64 firstId(Sql& sql, const QString& query, const QVariantList& binds) {
    // Only column 0 is read, although the callers' queries select more columns.
    sql.ExecuteX(query, binds);
    return sql.Fetch() ? sql[0].toLongLong() : 0;
}

// One name of the text: find or create the department, link the person, assign a new
// department to its association.
void processPiece(int vereinId, qint64 personId, const QString& name,
                  AbteilungsAnweisungen& anweisungen) {
    // The name is used as the LIKE pattern, and the first matching department of the club is
    // taken.
    qint64 abteilungId =
        firstId(anweisungen.suche,
                "select ID, NAME, sparten_nr from Abteilung where NAME like ? and Verein_ID = ?",
                {name, vereinId});
    const bool neu = abteilungId == 0;
    Sql sql;
    if (neu) {
        sql.ExecuteX("select max(sparten_nr) from Abteilung where Verein_ID = ?", {vereinId});
        // A NULL maximum converts to 0 and a negative one is raised to 0: a club whose highest
        // number is 4 gets 5, and a club without departments gets 1.
        const qint64 nr = sql.Fetch() ? std::max<qint64>(0, sql[0].toLongLong()) : 0;
        abteilungId = InsertAbteilung(vereinId, name, nr + 1);
    }
    // The person is linked both to a department found and to one just created.
    anweisungen.verknuepfung.ExecuteX(
        "insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (?, ?)",
        {personId, abteilungId});
    // Only a department created here is assigned to an association; an existing one keeps its
    // assignments.
    if (!neu)
        return;

    const qint64 verbandId =
        firstId(sql, "select ID, NAME, sparten_nr from FACHVERBAND where NAME like ?", {name});
    // Assigned only when an association of that name exists and the club has a
    // VereinFachverbandZuordnung row for it.
    if (verbandId == 0 || !firstId(sql,
                                   "select ID from VereinFachverbandZuordnung where Verein_ID = ? "
                                   "and Fachverband_ID = ?",
                                   {vereinId, verbandId}))
        return;
    AbteilungZuordnen(int(abteilungId), int(verbandId), vereinId);
}

} // namespace

// Trace of " Handball; ;Tennis ": the first piece " Handball" keeps its blanks because it is cut
// before any stripping, the empty piece between the separators is dropped, and the rest is
// stripped to "Tennis ", giving " Handball" and "Tennis ".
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

// Example: "A" and "B" give "A; B;".
QString AbteilungenText(const QStringList& names) {
    QString text;
    for (const QString& name : names) {
        if (!text.isEmpty())
            text += u' ';
        text += name + u';';
    }
    return text;
}

void ParseAbteilungen(int vereinId, qint64 personId, const QString& text) {
    AbteilungsAnweisungen anweisungen;
    // A fresh set of statements serves this one call only.
    ParseAbteilungen(vereinId, personId, text, anweisungen);
}

void ParseAbteilungen(int vereinId, qint64 personId, const QString& text,
                      AbteilungsAnweisungen& anweisungen) {
    // Every name's lookup, insert and link is inside this transaction, so an exception from any
    // name stops the run before the commit.
    Transaction t;
    for (const QString& name : SplitAbteilungen(text))
        processPiece(vereinId, personId, name, anweisungen);
    t.Commit();
}

QString UpdatePersonAbteilungen(qint64 personId) {
    Sql sql;
    QStringList names;
    // A text rebuilt from links that cannot be read would lose the member's departments.
    sql.ExecuteX("select Abteilung.NAME from AbteilPersonZuordn join Abteilung on "
                 "Abteilung.ID = AbteilPersonZuordn.Abteilung_ID where "
                 "AbteilPersonZuordn.Person_ID = ?",
                 {personId});
    while (sql.Fetch())
        names << sql[0].toString();
    // No links give an empty text.
    const QString text = AbteilungenText(names);
    sql.Update("PERSON", {{"Abteilungen", text}}, "ID = ?", {personId});
    return text;
}

} // namespace census
