#include "db/upgrade/DbUpgrade.h"

#include "db/Sql.h"

#include <QStringList>

// The tables that the version upgrade (re)creates, in the form the upgrade gives them. Each
// statement runs on its own; a failure is logged and the next statement runs.

namespace DbUpgrade {

namespace {
void run(const QStringList& statements) {
    for (const QString& s : statements) {
        Sql sql;
        sql.Execute(s);
    }
}

bool exec(const QString& statement) {
    Sql sql;
    return sql.Execute(statement);
}

// Column names of a table as stored, empty when the table does not exist.
QStringList tableColumns(const QString& table) {
    QStringList columns;
    Sql sql;
    if (sql.Execute("select name from pragma_table_info(?)", {table}))
        while (sql.Fetch())
            columns << sql[0].toString();
    return columns;
}

// The id counter of a table declared with AUTOINCREMENT; 0 when it has none.
qint64 idCounter(const QString& table) {
    Sql sql;
    if (!sql.Execute("select name from sqlite_master where type = 'table' and name = "
                     "'sqlite_sequence'") ||
        !sql.Fetch())
        return 0;
    if (sql.Execute("select seq from sqlite_sequence where name = ?", {table}) && sql.Fetch())
        return sql[0].toLongLong();
    return 0;
}

// Raises the id counter of a table declared with AUTOINCREMENT to at least `counter`.
bool keepIdCounter(const QString& table, qint64 counter) {
    if (counter <= 0)
        return true;
    Sql sql;
    if (!sql.Execute("update sqlite_sequence set seq = max(seq, ?) where name = ?",
                     {counter, table}))
        return false;
    if (sql.Execute("select count(*) from sqlite_sequence where name = ?", {table}) &&
        sql.Fetch() && sql[0].toInt() > 0)
        return true;
    return sql.Execute("insert into sqlite_sequence (name, seq) values (?, ?)", {table, counter});
}
} // namespace

void Tbl_KvqDosbZuordnung_anl() {
    run({"DROP TABLE IF EXISTS KvqDosbZuordnung",
         QString("CREATE TABLE KvqDosbZuordnung") + "(idobject integer," + "DOSB_Id integer," +
             "KVQ_Id integer)",
         "CREATE INDEX IDX_KvqDosbZuordnung_idobject ON KvqDosbZuordnung (idobject)",
         "CREATE INDEX IDX_KvqDosbZuordnung_DOSB_Id ON KvqDosbZuordnung (DOSB_Id)",
         "CREATE INDEX IDX_KvqDosbZuordnung_KVQ_Id ON KvqDosbZuordnung (KVQ_Id)"});
}

void Tbl_DosbFACHVERBAND_anl() {
    run({"DROP TABLE IF EXISTS DosbFACHVERBAND",
         QString("CREATE TABLE DosbFACHVERBAND") + "(NAME text," + "sparten_nr integer," +
             "Morvaleg integer," + "idobject integer)",
         "CREATE INDEX IDX_DosbFACHVERBAND_sparten_nr ON DosbFACHVERBAND (sparten_nr)",
         "CREATE INDEX IDX_DosbFACHVERBAND_idobject ON DosbFACHVERBAND (idobject)"});
}

void Tbl_DosbSportarten_anl() {
    run({"DROP TABLE IF EXISTS DosbSportarten",
         QString("CREATE TABLE DosbSportarten") + "(NAME text," + "sparten_nr integer," +
             "Morvaleg integer," + "idobject integer)",
         "CREATE INDEX IDX_DosbSportarten_sparten_nr ON DosbSportarten (sparten_nr)",
         "CREATE INDEX IDX_DosbSportarten_idobject ON DosbSportarten (idobject)"});
}

// The fee table is created anew in its current form. Fees that it already holds (from an older
// version, or entered after an interrupted earlier upgrade) are carried over into the new table,
// and so is its id counter: a fee id once given out is never given again. If that cannot be done,
// the old table stays as it is and keeps them.
void Tbl_Vereinsbeitrag_anl() {
    const QString create = QString("CREATE TABLE Vereinsbeitrag") +
                           "(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT," + "idobject integer," +
                           "Verein_ID integer," + "BeitragsArt integer," + "BeitragsTyp integer," +
                           "ErfassungsJahr integer," + "IBezeichnung text," + "Betrag float)";
    const QString index = "CREATE INDEX IDX_Vereinsbeitrag_idobject ON Vereinsbeitrag (idobject)";

    const QStringList old = tableColumns("Vereinsbeitrag");
    if (old.isEmpty()) {
        run({"DROP TABLE IF EXISTS Vereinsbeitrag", create, index});
        return;
    }

    const QStringList current = {"ID",          "idobject",       "Verein_ID",    "BeitragsArt",
                                 "BeitragsTyp", "ErfassungsJahr", "IBezeichnung", "Betrag"};
    QStringList carried;
    for (const QString& c : current)
        if (old.contains(c, Qt::CaseInsensitive))
            carried << c;
    if (carried.isEmpty()) {
        Sql count;
        if (!count.Execute("select count(*) from Vereinsbeitrag") || !count.Fetch() ||
            count[0].toInt() > 0)
            return; // rows of an unknown form: left where they are
    }

    const qint64 counter = idCounter("Vereinsbeitrag");
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction())
        return; // without a transaction the fees could not be carried over safely
    bool ok = exec("DROP TABLE IF EXISTS temp.Vereinsbeitrag_alt") &&
              exec("CREATE TEMP TABLE Vereinsbeitrag_alt AS SELECT * FROM Vereinsbeitrag") &&
              exec("DROP TABLE Vereinsbeitrag") && exec(create);
    if (ok) {
        exec(index);
        if (!carried.isEmpty())
            ok = exec("INSERT INTO Vereinsbeitrag (" + carried.join(", ") + ") SELECT " +
                      carried.join(", ") + " FROM temp.Vereinsbeitrag_alt");
    }
    if (ok)
        ok = keepIdCounter("Vereinsbeitrag", counter);
    if (ok)
        ok = exec("DROP TABLE temp.Vereinsbeitrag_alt");
    if (!ok || !db.commit())
        db.rollback();
}

void VereinsbeitragTyp_anl() {
    run({"DROP TABLE IF EXISTS VereinsbeitragTyp",
         QString("CREATE TABLE VereinsbeitragTyp") + "(ID integer primary key," +
             "idobject integer," + "BEZEICHNUNG text," + "Art integer)",
         "CREATE INDEX IDX_VereinsbeitragTyp_idobject ON VereinsbeitragTyp (idobject)"});
}

void VereinsbeitragZahlArt_anl() {
    run({"DROP TABLE IF EXISTS VereinsbeitragZahlArt",
         QString("CREATE TABLE VereinsbeitragZahlArt") + "(ID integer primary key," +
             "idobject integer," + "BEZEICHNUNG text," + "Art integer)",
         "CREATE INDEX IDX_VereinsbeitragZahlArt_idobject ON VereinsbeitragZahlArt (idobject)"});
}

// The club-to-association table has no index, as in a new database.
void VereinFachverbandZuordnung_anl() {
    run({QString("CREATE TABLE IF NOT EXISTS VereinFachverbandZuordnung") +
         "(ID integer primary key," + "Verein_ID integer," + "Fachverband_ID integer)"});
}

void BankVerbindungNeueSpalten() {
    Sql sql;
    if (sql.Execute(QString("SELECT * ") + "FROM sqlite_master " + "WHERE type='table' " +
                    "AND tbl_name = 'BANKVERBINDUNG' " + "AND (sql LIKE '%BIC%' " +
                    "OR sql LIKE '%IBAN%') ") &&
        sql.Fetch())
        return;
    run({"ALTER TABLE BANKVERBINDUNG ADD BIC char(11)",
         "ALTER TABLE BANKVERBINDUNG ADD IBAN char(22)"});
}

} // namespace DbUpgrade
