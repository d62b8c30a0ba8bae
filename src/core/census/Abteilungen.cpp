/*
 * Reads and writes a club's departments and the links of persons to them, turning query rows into
 * plain value lists. The two list readers share readAbteilungen and readPersons: lists that are
 * only shown give an empty list on a failed query, while the two lists whose content is stored
 * back as a member's department text throw. Every write that changes a person's links calls
 * UpdatePersonAbteilungen for that person inside the same Transaction. That Transaction is
 * committed only after the last step, so links and stored texts are committed together.
 */
#include "core/census/Abteilungen.h"

#include "core/census/AbteilungsText.h"
#include "core/census/VerbandZuordnung.h"
#include "db/Sql.h"
#include "db/Transaction.h"

#include <QSet>

namespace census {
namespace {

// A list to show reads as empty when it fails; one whose rows are stored back (raising) throws.
QList<Abteilung> readAbteilungen(const QString& query, const QVariantList& binds,
                                 bool raising = false) {
    // Stays empty when a non-raising query fails, so a shown list simply has no rows.
    QList<Abteilung> rows;
    Sql sql;
    // ExecuteX throws where Execute returns false, so a failed read never yields an empty list
    // that a caller would store as the member's department text.
    if (raising)
        sql.ExecuteX(query, binds);
    else if (!sql.Execute(query, binds))
        return rows;
    // Columns 0 and 1 are ID and NAME; the name stays a QVariant so a NULL name stays NULL.
    while (sql.Fetch())
        rows << Abteilung{sql[0].toLongLong(), sql[1]};
    return rows;
}

// Column 3 is read as a date; an invalid date becomes a Null QVariant, so a person without a
// stored birth date has a Null GeburtsDatum.
QList<AbteilPerson> readPersons(const QString& query, const QVariantList& binds) {
    QList<AbteilPerson> rows;
    Sql sql;
    if (!sql.Execute(query, binds))
        return rows;
    while (sql.Fetch()) {
        const QDate d = sql.GetDate(3);
        rows << AbteilPerson{sql[0].toLongLong(), sql[1], sql[2],
                             d.isValid() ? QVariant(d) : QVariant()};
    }
    return rows;
}

// One id per link row, so a person linked twice to the department appears twice and is rebuilt
// twice; a failed read throws and aborts the caller's transaction before its commit.
QList<qint64> linkedPersons(qint64 abteilungId) {
    QList<qint64> ids;
    Sql sql;
    sql.ExecuteX("select Person_ID from AbteilPersonZuordn where Abteilung_ID = ?", {abteilungId});
    while (sql.Fetch())
        ids << sql[0].toLongLong();
    return ids;
}

} // namespace

QList<Abteilung> LeseAbteilungen(int vereinId) {
    return readAbteilungen("select ID, NAME from Abteilung where Verein_ID = ? "
                           "order by NAME collate DEUTSCH",
                           {vereinId});
}

// No club filter: the join on the person's links gives the departments of every club the person is
// linked to.
QList<Abteilung> LesePersonAbteilungen(qint64 personId) {
    return readAbteilungen("select Abteilung.ID, Abteilung.NAME from Abteilung join "
                           "AbteilPersonZuordn on AbteilPersonZuordn.Abteilung_ID = "
                           "Abteilung.ID and AbteilPersonZuordn.Person_ID = ? "
                           "order by Abteilung.NAME collate DEUTSCH",
                           {personId}, true);
}

// The left outer join keeps each department of the club, and "AbteilPersonZuordn.ID is null" keeps
// only those without a link for this person; personId is bound first because the join's
// placeholder precedes the where clause's.
QList<Abteilung> LeseFreieAbteilungen(int vereinId, qint64 personId) {
    return readAbteilungen("select Abteilung.ID, Abteilung.NAME from Abteilung left outer join "
                           "AbteilPersonZuordn on AbteilPersonZuordn.Abteilung_ID = "
                           "Abteilung.ID and AbteilPersonZuordn.Person_ID = ? "
                           "where Abteilung.Verein_ID = ? and AbteilPersonZuordn.ID is null "
                           "order by Abteilung.NAME collate DEUTSCH",
                           {personId, vereinId}, true);
}

// One row per link, and only persons with MitgliedArt above 0.
QList<AbteilPerson> LeseAbteilMitglieder(int vereinId, qint64 abteilungId) {
    return readPersons(
        "select PERSON.ID, NachName, VorName, GeburtsDatum from PERSON join "
        "AbteilPersonZuordn on AbteilPersonZuordn.Person_ID = PERSON.ID "
        "where AbteilPersonZuordn.Abteilung_ID = ? and PERSON.Verein_ID = ? "
        "and PERSON.MitgliedArt > 0 order by NachName collate DEUTSCH, VorName collate DEUTSCH",
        {abteilungId, vereinId});
}

// The subquery drops NULL Person_IDs because a NULL in a NOT IN list makes the test unknown for
// every row, which would give no rows at all.
QList<AbteilPerson> LeseNichtMitglieder(int vereinId, qint64 abteilungId) {
    return readPersons("select ID, NachName, VorName, GeburtsDatum from PERSON where "
                       "Verein_ID = ? and MitgliedArt > 0 and ID not in (select Person_ID "
                       "from AbteilPersonZuordn where Abteilung_ID = ? and Person_ID is not "
                       "null) order by NachName collate DEUTSCH, VorName collate DEUTSCH",
                       {vereinId, abteilungId});
}

// Example: members with ids 1, 2, 3 and department members with id 2 give the rows for 1 and 3, in
// the member list's order.
QList<AbteilPerson> NichtMitgliederAus(const QList<Mitglied>& mitglieder,
                                       const QList<AbteilPerson>& abteilMitglieder) {
    QSet<qint64> drin;
    drin.reserve(abteilMitglieder.size());
    for (const AbteilPerson& p : abteilMitglieder)
        drin.insert(p.id);
    QList<AbteilPerson> rows;
    // A size hint only: the count of members outside the department when every department member
    // is in the member list.
    rows.reserve(mitglieder.size() - drin.size());
    for (const Mitglied& m : mitglieder)
        if (!drin.contains(m.id))
            rows.append(AbteilPerson{m.id, m.NachName, m.VorName, m.GeburtsDatum});
    return rows;
}

// Returns the id the database gave the inserted row.
qint64 InsertAbteilung(int vereinId, const QVariant& name, const QVariant& sparten_nr) {
    Sql sql;
    sql.Insert("Abteilung", {{"NAME", name}, {"Verein_ID", vereinId}, {"sparten_nr", sparten_nr}});
    return sql.GetInsertedId();
}

// The name is updated before the texts are rebuilt, so each rebuilt text reads the new name within
// the same transaction.
void RenameAbteilung(qint64 abteilungId, const QVariant& name) {
    Transaction t;
    Sql sql;
    sql.Update("Abteilung", {{"NAME", name}}, "ID = ?", {abteilungId});
    for (qint64 person : linkedPersons(abteilungId))
        UpdatePersonAbteilungen(person);
    t.Commit();
}

// The linked persons are read before their links are deleted, since afterwards there would be none
// to find; their texts are rebuilt after the delete so they no longer name the department.
void RemoveAbteilung(int vereinId, qint64 abteilungId, const Fortschritt& fortschritt) {
    // All in one go: a former member never keeps the name of a department that is gone, and
    // many members take one commit, not one each.
    Transaction t;
    // The department id is narrowed to int for ZuordnungenLoeschen.
    ZuordnungenLoeschen({int(abteilungId)}, vereinId);
    const QList<qint64> persons = linkedPersons(abteilungId);
    Sql sql;
    sql.Delete("AbteilPersonZuordn", "Abteilung_ID = ?", {abteilungId});
    for (int i = 0; i < persons.size(); ++i) {
        UpdatePersonAbteilungen(persons[i]);
        // Called once per person, after that person's text has been rebuilt, with the person's
        // index from 0.
        if (fortschritt)
            fortschritt(i, int(persons.size()));
    }
    // The department row goes last, after every link that referred to it.
    sql.Delete("Abteilung", "ID = ?", {abteilungId});
    t.Commit();
}

// hinein chooses insert or delete for each person; each person's text is rebuilt right after that
// person's own change, so it reflects all changes made so far.
void AbteilMitgliederZuordnen(qint64 abteilungId, const QList<qint64>& personIds, bool hinein,
                              const Fortschritt& fortschritt) {
    Transaction t;
    Sql sql;
    for (int i = 0; i < personIds.size(); ++i) {
        if (hinein)
            sql.ExecuteX("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (?, ?)",
                         {personIds[i], abteilungId});
        else
            sql.ExecuteX("delete from AbteilPersonZuordn where Person_ID = ? and Abteilung_ID = ?",
                         {personIds[i], abteilungId});
        UpdatePersonAbteilungen(personIds[i]);
        if (fortschritt)
            fortschritt(i, int(personIds.size()));
    }
    t.Commit();
}

} // namespace census
