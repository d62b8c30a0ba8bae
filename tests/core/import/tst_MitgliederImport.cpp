#include "core/Feedback.h"
#include "core/import/MitgliederImport.h"
#include "db/Sql.h"
#include "db/SqlExc.h"
#include "support/ClubSchema.h"
#include "support/RowTexts.h"
#include "support/StartedClubDatabase.h"

#include <QTest>
#include <memory>

// The run of the member-list imports on a scratch database, without a window: a club's members
// replaced by the rows in one transaction, and a run that stops leaves everything as it was.

namespace {

// Records what the run reports, in order.
class RecordingFeedback : public Feedback {
public:
    void Failure(const QString& tag, const SqlExc& e) override {
        events << "failure " + tag + "|" + e.text();
    }
    void Meldung(const QString& text) override { events << "meldung " + text; }
    void ProgressOpen(const QString& title, const QString& status) override {
        events << "open " + title + "|" + status;
    }
    void ProgressStep(qint64 pos, qint64 total) override {
        events << QStringLiteral("step %1/%2").arg(pos).arg(total);
    }
    void ProgressClose() override { events << "close"; }
    QStringList events;
};

// A write as the core's writers run it: a failure raises SqlExc.
void ExecSqlX(const QString& statement) {
    Sql sql;
    sql.ExecuteX(statement);
}

MitgliederImportZeile mitglied(int zeile, const QString& name, const QString& vorname,
                               const QString& datum, const QString& geschlecht,
                               const QString& abteilungen = QString()) {
    MitgliederImportZeile z;
    z.mitglied.zeile = zeile;
    z.mitglied.NachName = name;
    z.mitglied.VorName = vorname;
    z.mitglied.Geschlecht = geschlecht;
    z.mitglied.Abteilungen = abteilungen;
    z.GeburtsDatum = datum;
    return z;
}

MitgliederImportZeile ohne(int zeile, const QString& meldung = QString()) {
    MitgliederImportZeile z;
    z.art = MitgliederImportZeile::Art::Ohne;
    z.mitglied.zeile = zeile;
    z.meldung = meldung;
    return z;
}

MitgliederImportZeile halt(int zeile, const QString& meldung) {
    MitgliederImportZeile z = ohne(zeile, meldung);
    z.art = MitgliederImportZeile::Art::Halt;
    return z;
}

// The members of a club with their department links: "name|first name|birth date|sex|
// department text|kind|linked departments".
QStringList members(int verein) {
    return QueryLines("select NachName, VorName, GeburtsDatum, Geschlecht, Abteilungen, "
                      "MitgliedArt, (select group_concat(a.NAME, '+') from AbteilPersonZuordn z "
                      "join Abteilung a on a.ID = z.Abteilung_ID where z.Person_ID = PERSON.ID) "
                      "from PERSON where Verein_ID = " +
                      QString::number(verein) + " order by ID");
}

// Everything an import may write.
QStringList everything() {
    QStringList rows;
    for (const char* table :
         {"PERSON", "AbteilPersonZuordn", "Abteilung", "AbteilVerbandZuordn", "BESTAND"})
        rows << QString(table) << QueryLines(QString("select * from ") + table + " order by ID");
    return rows;
}

const QString Datei = "/tmp/verein/mitglieder.csv";
const QString Abgebrochen = "Der Import der Datei " + Datei +
                            " wurde abgebrochen, die bisherigen Mitglieder bleiben erhalten.\n";

} // namespace

class tst_MitgliederImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cleanImport();
    void reimportReplacesTheMembers();
    void stopLeavesTheDatabaseAsBefore_data();
    void stopLeavesTheDatabaseAsBefore();
    void progressAndMessagesInOrder();

private:
    std::unique_ptr<StartedClubDatabase> m_db;
};

// Club 3 is a member of the associations LTV (5) and Schach (6); its departments Turnen (11)
// and Judo (12) belong to LTV. It has two members and an official; club 4 has a member in its
// department Rudern (41).
void tst_MitgliederImport::init() {
    m_db = std::make_unique<StartedClubDatabase>();
    ExecSqlAll(
        {"insert into FACHVERBAND (ID, NAME, LANG_NAME, sparten_nr) values "
         "(5, 'LTV', 'Landesturnverband', 30), (6, 'Schach', 'Schachbund', 40)",
         "insert into VereinFachverbandZuordnung (Verein_ID, Fachverband_ID) values (3, 5), "
         "(3, 6)",
         "insert into Abteilung (ID, NAME, Verein_ID) values (11, 'Turnen', 3), (12, 'Judo', 3), "
         "(41, 'Rudern', 4)",
         "insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values "
         "(11, 5, 3), (12, 5, 3)",
         "insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName, GeburtsDatum, "
         "Geschlecht, Abteilungen) values "
         "(1, 3, 1, 'Alt', 'Anton', '1970-01-01', 'Mann', 'Turnen'), "
         "(2, 3, 1, 'Alt', 'Berta', '1970-01-01', 'Frau', 'Turnen;Judo'), "
         "(3, 3, 0, 'Vorstand', 'Vera', NULL, 'Frau', NULL), "
         "(4, 4, 1, 'Fremd', 'Fritz', '1980-01-01', 'Mann', 'Rudern')",
         "insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (1, 11), (2, 11), "
         "(2, 12), (4, 41)",
         "insert into BESTAND (ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, "
         "aktiv_frau) values (2026, 3, 5, 1970, 1, 1)"});
}

void tst_MitgliederImport::cleanup() {
    m_db.reset();
}

// A club without members and departments: the rows' members with their departments, made
// new; texts stored as given (empty stays empty), a member without a date has none.
void tst_MitgliederImport::cleanImport() {
    RecordingFeedback feedback;
    MitgliederImport lauf(7, Datei, feedback);
    int geloescht = 0;
    lauf.Geloescht = [&] { ++geloescht; };
    const QStringList others = members(3) + members(4);

    const ImportEnde ende =
        lauf.Ersetze({ohne(1), mitglied(2, "Meier", "Anna", "1975-01-01", "Frau", "Turnen;Schach"),
                      mitglied(3, "Kurz", "", QString(), "Mann"),
                      mitglied(4, "Lang", "Lisa", "2025-01-01", "Frau", "Schach")});

    QCOMPARE(int(ende), int(ImportEnde::Gespeichert));
    QCOMPARE(lauf.Meldung(), QString());
    QCOMPARE(geloescht, 1);
    QCOMPARE(members(7), QStringList({"Meier|Anna|1975-01-01|Frau|Turnen;Schach|1|Turnen+Schach",
                                      "Kurz||<null>|Mann||1|<null>",
                                      "Lang|Lisa|2025-01-01|Frau|Schach|1|Schach"}));
    QCOMPARE(QueryLines("select NAME, sparten_nr from Abteilung where Verein_ID = 7 order by ID"),
             QStringList({"Turnen|1", "Schach|2"}));
    QCOMPARE(members(3) + members(4), others);
    QCOMPARE(feedback.events, QStringList({"step 0/4", "step 1/4", "step 2/4", "step 3/4"}));
}

// The club's members and their links are replaced, its official and its departments stay, a
// department named like an association the club belongs to is linked to it; another club is
// not touched. The same rows again give the same members.
void tst_MitgliederImport::reimportReplacesTheMembers() {
    const QList<MitgliederImportZeile> zeilen = {
        mitglied(1, "Neu", "Nina", "1980-01-01", "Frau", "Turnen"),
        mitglied(2, "Neu", "Otto", "1981-01-01", "Mann", "Schach;Judo")};
    const QStringList expected = {"Vorstand|Vera|<null>|Frau|<null>|0|<null>",
                                  "Neu|Nina|1980-01-01|Frau|Turnen|1|Turnen",
                                  "Neu|Otto|1981-01-01|Mann|Schach;Judo|1|Schach+Judo"};
    const QStringList club4 = members(4);
    for (int run = 0; run < 2; ++run) {
        RecordingFeedback feedback;
        MitgliederImport lauf(3, Datei, feedback);
        QCOMPARE(int(lauf.Ersetze(zeilen)), int(ImportEnde::Gespeichert));
        QCOMPARE(members(3), expected);
        QCOMPARE(members(4), club4);
        QCOMPARE(QueryLines("select a.NAME, z.Verband_ID from Abteilung a left join "
                            "AbteilVerbandZuordn z on z.Abteilung_ID = a.ID where a.Verein_ID = 3 "
                            "order by a.ID"),
                 QStringList({"Turnen|5", "Judo|5", "Schach|6"}));
        QCOMPARE(QueryLines("select count(*) from AbteilPersonZuordn"), QStringList{"4"});
    }
    // The census is the caller's: the run leaves it.
    QCOMPARE(QueryLines("select Verband_ID, jahrgang, aktiv_mann, aktiv_frau from BESTAND"),
             QStringList{"5|1970|1|1"});
}

void tst_MitgliederImport::stopLeavesTheDatabaseAsBefore_data() {
    QTest::addColumn<QString>("setup"); // a statement run before, or empty
    QTest::addColumn<QString>("rows");  // "halt": row 3 halts; "stop": the user stops at row 3
    QTest::addColumn<bool>("weitere");  // the run has further writes (a census row)
    QTest::addColumn<int>("ende");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QStringList>("events");

    const int ab = int(ImportEnde::Abgebrochen);
    const QStringList zweiSchritte{"step 0/4", "step 1/4"};
    QTest::newRow("a member insert fails")
        << "create trigger kaputt before insert on PERSON when new.NachName = 'Kaputt' begin "
           "select raise(abort, 'gesperrt'); end"
        << "" << false << ab << Abgebrochen + "Zeile 3 kann nicht gespeichert werden: gesperrt"
        << zweiSchritte;
    QTest::newRow("a new department fails")
        << "create trigger kaputt before insert on Abteilung begin select raise(abort, "
           "'gesperrt'); end"
        << "" << false << ab << Abgebrochen + "Zeile 2 kann nicht gespeichert werden: gesperrt"
        << QStringList{"step 0/4"};
    QTest::newRow("the members cannot be deleted")
        << "create trigger kaputt before delete on PERSON begin select raise(abort, "
           "'gesperrt'); end"
        << "" << false << int(ImportEnde::NichtGeloescht)
        << Abgebrochen + "Die Mitglieder können nicht gelöscht werden: gesperrt" << QStringList{};
    QTest::newRow("a row halts the run")
        << ""
        << "halt" << false << ab << "Der Jahrgang 1889 liegt unter dem Jahrgang 1890!"
        << zweiSchritte;
    QTest::newRow("the user stops at a line's message")
        << ""
        << "stop" << false << ab << "" << zweiSchritte;
    QTest::newRow("the further writes fail")
        << "create trigger kaputt before insert on BESTAND begin select raise(abort, "
           "'gesperrt'); end"
        << "" << true << ab << ""
        << QStringList{"step 0/4", "step 1/4", "step 2/4", "step 3/4",
                       "failure [Weitere(|gesperrt"};
    // A reference checked at the commit: the engine refuses the commit.
    QTest::newRow("the commit fails")
        << "create table Verweis (Person_ID integer references PERSON (ID) deferrable "
           "initially deferred)"
        << "verweis" << false << ab
        << Abgebrochen + "Die Mitgliederliste kann nicht gespeichert werden: FOREIGN KEY "
                         "constraint failed"
        << QStringList{"step 0/4", "step 1/4", "step 2/4", "step 3/4"};
}

void tst_MitgliederImport::stopLeavesTheDatabaseAsBefore() {
    QFETCH(QString, setup);
    QFETCH(QString, rows);
    QFETCH(bool, weitere);
    QFETCH(int, ende);
    QFETCH(QString, meldung);
    QFETCH(QStringList, events);
    if (!setup.isEmpty())
        ExecSql(setup);
    if (rows == "verweis")
        ExecSql("pragma foreign_keys = on");
    const QStringList before = everything();

    QList<MitgliederImportZeile> zeilen = {
        mitglied(1, "Neu", "Nina", "1980-01-01", "Frau", "Turnen"),
        mitglied(2, "Neu", "Otto", "1981-01-01", "Mann", "Schach"),
        mitglied(3, "Kaputt", "Karl", "1982-01-01", "Mann", "Judo"),
        mitglied(4, "Neu", "Paul", "1983-01-01", "Mann")};
    if (rows == "halt")
        zeilen[2] = halt(3, "Der Jahrgang 1889 liegt unter dem Jahrgang 1890!");
    if (rows == "stop")
        zeilen[2].meldung = "Falsches Jahr";
    RecordingFeedback feedback;
    MitgliederImport lauf(3, Datei, feedback);
    lauf.Zeilenmeldung = [](const QString&) { return false; };
    if (weitere) {
        lauf.WeitereTag = "[Weitere(";
        lauf.Weitere = [] {
            ExecSqlX("insert into BESTAND (ErfassungsJahr, Verein_ID, Verband_ID) values "
                     "(2026, 3, 6)");
        };
    }
    if (rows == "verweis")
        lauf.Weitere = [] { ExecSqlX("insert into Verweis (Person_ID) values (999)"); };

    QCOMPARE(int(lauf.Ersetze(zeilen)), ende);
    QCOMPARE(lauf.Meldung(), meldung);
    QCOMPARE(feedback.events, events);
    QCOMPARE(everything(), before);
    ExecSql("pragma foreign_keys = off");

    // The next run, with the cause gone, goes through.
    ExecSql("drop trigger if exists kaputt");
    RecordingFeedback again;
    MitgliederImport next(3, Datei, again);
    QCOMPARE(int(next.Ersetze({mitglied(1, "Neu", "Nina", "1980-01-01", "Frau", "Turnen")})),
             int(ImportEnde::Gespeichert));
    QCOMPARE(next.Meldung(), QString());
    QCOMPARE(members(3).size(), 2);
}

// Sections with a title have a progress each; a row's message comes after the delete and
// before the row is stored, and every row counts, also one with nothing to store.
void tst_MitgliederImport::progressAndMessagesInOrder() {
    RecordingFeedback feedback;
    MitgliederImport lauf(3, Datei, feedback);
    const auto stored = [] {
        return QueryLines("select count(*) from PERSON where Verein_ID = 3 and MitgliedArt > 0")
            .value(0);
    };
    lauf.Geloescht = [&] { feedback.events << "deleted, members " + stored(); };
    lauf.Zeilenmeldung = [&](const QString& text) {
        feedback.events << text + ", members " + stored();
        return true;
    };
    QList<MitgliederImportAbschnitt> abschnitte = {
        {"Liste",
         {mitglied(1, "A", "a", "1970-01-01", "Frau"), ohne(2, "Zeile 2 unlesbar"),
          mitglied(3, "B", "b", "1970-01-01", "Frau")}},
        {"Liste", {}},
        {"", {mitglied(1, "C", "c", "1970-01-01", "Mann")}}};
    abschnitte[0].zeilen[2].meldung = "Jahr ersetzt";

    QCOMPARE(int(lauf.Ersetze(abschnitte)), int(ImportEnde::Gespeichert));
    QCOMPARE(feedback.events,
             QStringList({"deleted, members 0", "open Liste|Liste", "step 0/3",
                          "Zeile 2 unlesbar, members 1", "step 1/3", "Jahr ersetzt, members 1",
                          "step 2/3", "close", "open Liste|Liste", "close", "step 0/1"}));
    QCOMPARE(
        members(3),
        QStringList({"Vorstand|Vera|<null>|Frau|<null>|0|<null>", "A|a|1970-01-01|Frau||1|<null>",
                     "B|b|1970-01-01|Frau||1|<null>", "C|c|1970-01-01|Mann||1|<null>"}));

    // A section that stops closes its progress.
    feedback.events.clear();
    MitgliederImport halted(3, Datei, feedback);
    QCOMPARE(int(halted.Ersetze({{"Liste", {mitglied(1, "D", "d", "", "Frau"), halt(2, "Halt")}},
                                 {"Liste", {mitglied(1, "E", "e", "", "Frau")}}})),
             int(ImportEnde::Abgebrochen));
    QCOMPARE(feedback.events, QStringList({"open Liste|Liste", "step 0/2", "close"}));
    QCOMPARE(halted.Meldung(), QString("Halt"));
    QCOMPARE(members(3).size(), 4);
}

QTEST_GUILESS_MAIN(tst_MitgliederImport)
#include "tst_MitgliederImport.moc"
