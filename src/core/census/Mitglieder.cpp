/*
 * Reads, writes and deletes a club's members in PERSON together with their department links in
 * AbteilPersonZuordn. Reads build one query, whose filters add placeholders in the order the binds
 * are appended. The writes that touch both tables run in a Transaction that is committed only
 * after the last step, so an exception in between skips the commit. The import path reuses the
 * caller's prepared statements over many rows and binds empty texts as empty texts rather than as
 * Null values.
 */
#include "core/census/Mitglieder.h"

#include "core/census/AbteilungsText.h"
#include "db/Sql.h"
#include "db/Transaction.h"

namespace census {
namespace {

// An empty text that stays an empty text when bound (not NULL).
QString asText(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

// The five columns that both the insert and the update write; the birth date goes in as a QDate,
// so a Null value gives an invalid date.
SqlValues values(const Mitglied& m) {
    return {{"NachName", m.NachName},
            {"VorName", m.VorName},
            {"Geschlecht", m.Geschlecht},
            {"GeburtsDatum", m.GeburtsDatum.toDate()},
            {"Abteilungen", m.Abteilungen}};
}

} // namespace

namespace {
// The members as LeseMitglieder describes them; `raising`: a failed query raises SqlExc, else it
// gives no rows.
QList<Mitglied> leseMitgliederListe(int vereinId, qint64 abteilungId, const QString& nachNameBeginn,
                                    const QString& vorNameBeginn, bool raising) {
    QString query = "select PERSON.ID, NachName, VorName, Geschlecht, GeburtsDatum, "
                    "Abteilungen from PERSON";
    // MitgliedArt above 0 leaves out the function holders, which share PERSON with the members.
    QString where = " where PERSON.Verein_ID = ? and PERSON.MitgliedArt > 0";
    QVariantList binds;
    // The join adds no placeholder, so the club id, which belongs to the first where condition, is
    // bound before the department id.
    if (abteilungId > 0) {
        query += " join AbteilPersonZuordn on PERSON.ID = AbteilPersonZuordn.Person_ID";
        where += " and AbteilPersonZuordn.Abteilung_ID = ?";
        binds << vereinId << abteilungId;
    } else {
        binds << vereinId;
    }
    // The filters ignore case for every letter (SQLite's LIKE does so for ASCII only).
    if (!nachNameBeginn.isEmpty()) {
        where += " and KLEIN(NachName) like KLEIN(?)";
        // The appended % makes the text a prefix pattern: "Mü" becomes "Mü%" and matches "Müller".
        binds << nachNameBeginn + u'%';
    }
    if (!vorNameBeginn.isEmpty()) {
        where += " and KLEIN(VorName) like KLEIN(?)";
        binds << vorNameBeginn + u'%';
    }
    QList<Mitglied> rows;
    Sql sql;
    // Members of one name keep their order (and so their numbers in the list) from one reading
    // to the next.
    const QString text =
        query + where + " order by NachName collate DEUTSCH, VorName collate DEUTSCH, PERSON.ID";
    // The raising read lets SqlExc propagate; the other read returns the empty list on failure.
    if (raising)
        sql.ExecuteX(text, binds);
    else if (!sql.Execute(text, binds))
        return rows;
    while (sql.Fetch()) {
        Mitglied m;
        m.id = sql[0].toLongLong();
        m.NachName = sql[1];
        m.VorName = sql[2];
        m.Geschlecht = sql[3];
        const QDate d = sql.GetDate(4);
        // A missing or unreadable date becomes a Null QVariant, so callers test isNull rather than
        // date validity.
        m.GeburtsDatum = d.isValid() ? QVariant(d) : QVariant();
        m.Abteilungen = sql[5];
        rows << std::move(m);
    }
    return rows;
}

} // namespace

QList<Mitglied> LeseMitglieder(int vereinId, qint64 abteilungId, const QString& nachNameBeginn,
                               const QString& vorNameBeginn) {
    return leseMitgliederListe(vereinId, abteilungId, nachNameBeginn, vorNameBeginn, false);
}

QList<Mitglied> LeseMitgliederX(int vereinId) {
    return leseMitgliederListe(vereinId, 0, QString(), QString(), true);
}

qint64 InsertMitglied(int vereinId, const Mitglied& m) {
    Sql sql;
    SqlValues v = values(m);
    // Every member inserted here gets MitgliedArt 1 and belongs to the given club.
    v << qMakePair(QStringLiteral("MitgliedArt"), QVariant(1))
      << qMakePair(QStringLiteral("Verein_ID"), QVariant(vereinId));
    sql.Insert("PERSON", v);
    // The id is taken from the same statement that ran the insert.
    return sql.GetInsertedId();
}

void UpdateMitglied(const Mitglied& m) {
    Sql sql;
    sql.Update("PERSON", values(m), "ID = ?", {m.id});
}

qint64 MitgliedAnlegen(int vereinId, const Mitglied& m) {
    Transaction t;
    const qint64 id = InsertMitglied(vereinId, m);
    // The links are parsed with the new id, so the member row must exist first.
    ParseAbteilungen(vereinId, id, m.Abteilungen.toString());
    t.Commit();
    return id;
}

void MitgliedAendern(int vereinId, const Mitglied& m) {
    Transaction t;
    UpdateMitglied(m);
    // The old links are dropped before the text is parsed again, so a department removed from the
    // text loses its link.
    ClearPersAbteilungen(m.id);
    ParseAbteilungen(vereinId, m.id, m.Abteilungen.toString());
    t.Commit();
}

void RemoveMitglied(qint64 personId) {
    Transaction t;
    Sql sql;
    // The subquery limits the link delete to a person who is a member, so a function holder's
    // links stay with the same id.
    sql.Delete("AbteilPersonZuordn",
               "Person_ID = ? and Person_ID in (select ID from PERSON where ID = ? and "
               "MitgliedArt > 0)",
               {personId, personId});
    // The member row goes after its links, both inside the one transaction.
    sql.Delete("PERSON", "ID = ? and MitgliedArt > 0", {personId});
    t.Commit();
}

void ClearPersAbteilungen(qint64 personId) {
    Sql sql;
    sql.Delete("AbteilPersonZuordn", "Person_ID = ?", {personId});
}

int AnzahlMitglieder(int vereinId) {
    Sql sql;
    sql.ExecuteX("select count(*) from PERSON where Verein_ID = ? and MitgliedArt > 0", {vereinId});
    // count(*) always returns one row; the 0 applies only when no row is fetched.
    return sql.Fetch() ? sql[0].toInt() : 0;
}

void MitglClear(int vereinId) {
    Sql sql;
    // Links are found through the departments' club, so this deletes every link to the club's
    // departments before the member rows go.
    sql.Delete("AbteilPersonZuordn",
               "Abteilung_ID in (select ID from Abteilung where Verein_ID = ?)", {vereinId});
    sql.Delete("PERSON", "Verein_ID = ? and MitgliedArt > 0", {vereinId});
}

QString GeburtsDatumText(int year, int month, int day) {
    // GeburtsDatumText(2003, 12, 5) gives "2003-12-05"; the year gets no padding.
    return QStringLiteral("%1-%2-%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

qint64 ImportZeile(int vereinId, const QString& NachName, const QString& VorName,
                   const QString& GeburtsDatum, const QString& Geschlecht,
                   const QString& Abteilungen) {
    // A fresh set of statements serves a single row.
    ImportAnweisungen anweisungen;
    return ImportZeile(vereinId, NachName, VorName, GeburtsDatum, Geschlecht, Abteilungen,
                       anweisungen);
}

qint64 ImportZeile(int vereinId, const QString& NachName, const QString& VorName,
                   const QString& GeburtsDatum, const QString& Geschlecht,
                   const QString& Abteilungen, ImportAnweisungen& anweisungen) {
    // The member and its departments together: never a member whose department text names a
    // department it is not linked to.
    Transaction t;
    Sql& sql = anweisungen.mitglied;
    // Three texts go through asText; the birth date text is bound exactly as passed.
    sql.ExecuteX("insert into PERSON (NachName, VorName, Geschlecht, GeburtsDatum, "
                 "Abteilungen, Verein_ID, MitgliedArt) values (?, ?, ?, ?, ?, ?, 1)",
                 {asText(NachName), asText(VorName), asText(Geschlecht), GeburtsDatum,
                  asText(Abteilungen), vereinId});
    const qint64 id = sql.GetInsertedId();
    // The department links use the caller's statements too, inside this row's transaction.
    ParseAbteilungen(vereinId, id, Abteilungen, anweisungen.abteilungen);
    t.Commit();
    return id;
}

} // namespace census
