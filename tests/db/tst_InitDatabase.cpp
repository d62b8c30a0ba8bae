/*
 * Runs the program's start-up database code in two ways: ClubDatabase::Open directly through
 * initStart, and the whole window start behind the splash through windowStart. Each test does this
 * in a fresh ScratchProgramDir and then inspects the created Zelvor.db3, the five SQL script
 * files, the status texts and the message boxes. The expected schema comes from All_Tables filling
 * an SqlSchema, so the declaration and the created file are compared table by table and column by
 * column. init routes status texts into m_statuses through the file-wide g_statuses pointer, and
 * cleanup unhooks it and closes any splash. Failure tests prepare the folder or file beforehand
 * and read the shown boxes through RecordingPrompt.
 */
#include "app/ZelvorMain.h"
#include "core/AppPaths.h"
#include "db/InitDatabase.h"
#include "db/ReferenceData.h"
#include "db/Schema.h"
#include "db/Sql.h"
#include "db/SqlSchema.h"
#include "support/OtherConnection.h"
#include "support/QueryRows.h"
#include "support/SqlFailureText.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "support/WriteProtect.h"
#include "ui/DialogFeedback.h"
#include "ui/EventPump.h"
#include "ui/Splash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

// Opening and creating the club database at start-up.
class TestInitDatabase : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStartCreatesFullSchema();
    void creationStatusTexts();
    void referenceRowCounts_data();
    void referenceRowCounts();
    void referenceRowDetails();
    void secondStartOnlyRunsVersionCheck();
    void emptyFileIsCreatedAnew();
    void deletedDatabaseIsCreatedAgainBesideOldScripts();
    void programFolderIndependentOfWorkingDirectory();
    void wholeClubAssociationIdRead();
    void unreadableWholeClubAssociationEndsTheStart();
    void creationFailureLeavesNothing_data();
    void creationFailureLeavesNothing();
    void fileThatIsNoDatabaseIsReportedAndKept();
    void lockedDatabaseIsSaidAsLocked();
    void failedCollationIsSaid();
    void leftoversOfAKilledStartAreRemoved();

private:
    // Status texts of the current test, in the order reported; init empties the list before each
    // test.
    QStringList m_statuses;
};

namespace {
// Equals dir.file("Zelvor.db3") of the scratch folder, as firstStartCreatesFullSchema checks.
QString initDbFile() {
    return AppPaths::programFile("Zelvor.db3");
}

// The status callback is a lambda without captures, so it reaches the test's list only through
// this pointer; while it is null, texts are dropped.
QStringList* g_statuses = nullptr;

// One start of the program's database part, without the window: returns whether the database
// was opened. The status texts go to g_statuses.
bool initStart(int* gesamtVerbandId = nullptr, int preset = -1) {
    DialogFeedback feedback;
    const ClubDatabase::Start s = ClubDatabase::Open(
        [](const QString& text) {
            if (g_statuses)
                *g_statuses << text;
        },
        feedback);
    if (gesamtVerbandId)
        *gesamtVerbandId = s.gesamtVerbandId.value_or(preset);
    // Closing here lets the next start, or a ScratchDatabase, open the file on its own.
    if (s.open)
        ClubDatabase::Close();
    return s.open;
}

// The same start in the window, behind the splash; a failure is shown in a message box.
bool windowStart() {
    ZelvorMain w;
    // Zero wait so the splash does not hold up the test.
    WindowAccess(w).SetSplashWaitMs(0);
    const bool ok = InitUpToLogin(w);
    // The splash is closed on success and on failure, so the next check sees it hidden.
    CloseSplash();
    return ok;
}

QList<QStringList> initRows(const QString& query) {
    return QueryRows(query);
}

int count(const QString& table) {
    const auto r = initRows("select count(*) from " + table);
    // A count(*) that runs yields exactly one row, so -1 only marks a query that gave no rows,
    // distinct from an empty table's 0.
    return r.isEmpty() ? -1 : r.first().first().toInt();
}

QByteArray initFileBytes(const QString& path) {
    QFile f(path);
    // An unreadable file gives empty bytes, so a content comparison fails instead of the test
    // stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Permission bits of owner, group and others (not those of the current user).
int fileMode(const QString& path) {
    // 0x7000 keeps the owner bits, 0x0070 the group bits and 0x0007 those of others, leaving out
    // the 0x0700 user bits; read-write for the owner alone gives 0x6000, equal to OwnerOnly.
    return QFile::permissions(path).toInt() & 0x7077;
}
// The mode a created database must have: read and write for the owner, nothing for group or
// others.
constexpr int OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Each prefix followed by "zelvor.sql" names one of the five script files.
const QStringList scriptPrefixes = {"S_", "SD_", "A_", "AD_", "U_"};
} // namespace

void TestInitDatabase::init() {
    m_statuses.clear();
    g_statuses = &m_statuses;
}

void TestInitDatabase::cleanup() {
    g_statuses = nullptr;
    // A failed window start may leave the splash open; closing it here keeps the next test's
    // splash checks meaningful.
    CloseSplash();
}

void TestInitDatabase::firstStartCreatesFullSchema() {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    // Resetting the counter makes the check at 463 count only the pumps of this start.
    EventPump::resetCount();
    {
        ZelvorMain w;
        WindowAccess(w).SetSplashWaitMs(0);
        QVERIFY(InitUpToLogin(w));
        // The window's session uses Qt's default connection, the one Sql and QueryRows use.
        QCOMPARE(WindowAccess(w).Session().connectionName(),
                 QString(QSqlDatabase::defaultConnection));
        QCOMPARE(QSqlDatabase::database().databaseName(), dir.file("Zelvor.db3"));
        QVERIFY(!GetSplash()->isVisible());                 // shown, and closed before the login
        QCOMPARE(WindowAccess(w).GetGesamtVerbandID(), -1); // no whole-club association yet
    }
    QVERIFY(prompt.shown.isEmpty());
    QVERIFY(EventPump::count() >= 3);
    QVERIFY(!QSqlDatabase::contains()); // closed with the main window
    // Creation must restrict the new file to its owner.
    QCOMPARE(fileMode(dir.file("Zelvor.db3")), OwnerOnly);

    // Reopens the file the window closed, to read its schema.
    ScratchDatabase db(dir.file("Zelvor.db3"));
    SqlSchema declared;
    All_Tables(declared);

    // Tables: exactly the declared ones, columns in order with their declared types and key.
    QStringList expectedTables, expectedIndexes;
    for (const auto& t : declared.tables()) {
        expectedTables << t.name;
        QList<QStringList> expectedColumns;
        for (const auto& c : t.columns) {
            expectedColumns << QStringList{c.name, c.type, c.name == "ID" ? "1" : "0"};
            // A column with a create attribute must produce an index named IDX_<table>$<column> on
            // that column alone.
            if (!c.createAttribute.isEmpty())
                expectedIndexes << "IDX_" + t.name + "$" + c.name + " " + t.name + "." + c.name;
        }
        QList<QStringList> actual =
            initRows("select name, lower(type), pk from pragma_table_info('" + t.name + "')");
        QCOMPARE(actual, expectedColumns);
    }
    QStringList tables;
    for (const auto& r :
         initRows("select name from sqlite_master where type = 'table' order by rowid"))
        tables << r.first();
    QCOMPARE(tables, expectedTables);
    QCOMPARE(tables.size(), 31);

    // Indexes: 70, one column each, named after table and column, and no others.
    QStringList indexes;
    for (const auto& r : initRows("select m.name, m.tbl_name, i.name from sqlite_master m, "
                                  "pragma_index_info(m.name) i where m.type = 'index' order by "
                                  "m.rowid"))
        indexes << r[0] + " " + r[1] + "." + r[2];
    QCOMPARE(indexes, expectedIndexes);
    QCOMPARE(indexes.size(), 70);
    QVERIFY(indexes.contains("IDX_VEREIN$OP_ID VEREIN.OP_ID"));
    // Counted without the join, so an index that yields no column rows still changes the count.
    QCOMPARE(count("sqlite_master where type = 'index'"), 70);

    // A few columns written out independently of the declaration.
    QCOMPARE(initRows("select name, lower(type) from pragma_table_info('BANKVERBINDUNG')"),
             QList<QStringList>({{"ID", "integer"},
                                 {"Verein_ID", "integer"},
                                 {"KontoNr", "text"},
                                 {"BLZ", "integer"},
                                 {"BankName", "text"},
                                 {"KontoInhaber", "text"},
                                 {"idobject", "integer"},
                                 {"BIC", "text"},
                                 {"IBAN", "text"}}));
    QCOMPARE(initRows("select name, lower(type) from pragma_table_info('DosbSportarten')"),
             QList<QStringList>({{"NAME", "text"},
                                 {"sparten_nr", "integer"},
                                 {"Morvaleg", "integer"},
                                 {"idobject", "integer"}}));
    // The leading blank makes the search match only the "table.column" part of an entry, never a
    // longer table name ending in the same text.
    for (const QString unindexed :
         {"FUNKTION.Art", "VereinsbeitragTyp.Art", "VereinsbeitragZahlArt.Art",
          "BANKVERBINDUNG.Verein_ID", "FREISTELLUNG.Verein_ID", "Vereinsbeitrag.Verein_ID",
          "VereinFachverbandZuordnung.Verein_ID", "VereinFachverbandZuordnung.Fachverband_ID"})
        QVERIFY2(!indexes.join('\n').contains(" " + unindexed), qPrintable(unindexed));

    // The eight configuration values, in their order.
    const QString url = QStringLiteral(ZELVOR_INTRANET_URL);
    // The URLs derive from the build constant ZELVOR_INTRANET_URL, so the test follows whatever
    // the build sets.
    QCOMPARE(initRows("select ID, Conf_Name, Conf_Val from CFG_VALS order by ID"),
             QList<QStringList>({{"1", "ErfassungsJahr", "2010"},
                                 {"2", "BaseIntranetURL", url},
                                 {"3", "BaseEntwURL", url + "/schulung_intranet"},
                                 {"4", "BaseSchulungURL", url + "/schulung_intranet"},
                                 {"5", "Hauptversion", "4"},
                                 {"6", "Unterversion", "0"},
                                 {"7", "KVQ_Name", "Zelvor - Morvaleg Veltrana e.V."},
                                 {"8", "KVQ_Aenderungen_EMail", "vereinsdaten@kvq.de"}}));
    // Without a trailing slash, appending "/schulung_intranet" gives exactly one slash.
    QVERIFY(!url.endsWith('/'));

    // The five script files, each holding its script.
    const QMap<QString, QString> scripts = {{"S_", declared.SchemaScript()},
                                            {"SD_", declared.SchemaDrop()},
                                            {"A_", declared.Attributes()},
                                            {"AD_", declared.AttributesDrop()},
                                            {"U_", declared.Upgrade()}};
    // Each file must hold the script text generated from the same declared schema, byte for byte
    // as UTF-8.
    for (auto it = scripts.begin(); it != scripts.end(); ++it)
        QCOMPARE(QString::fromUtf8(initFileBytes(dir.file(it.key() + "zelvor.sql"))), it.value());
    // Sorted by name; the exact list also rules out any extra .sql file.
    QStringList sqlFiles = QDir(dir.path()).entryList({"*.sql"}, QDir::Files, QDir::Name);
    QCOMPARE(sqlFiles, QStringList({"AD_zelvor.sql", "A_zelvor.sql", "SD_zelvor.sql",
                                    "S_zelvor.sql", "U_zelvor.sql"}));
    // A literal check of the first statement, independent of the declaration above.
    QVERIFY(initFileBytes(dir.file("S_zelvor.sql"))
                .startsWith("create table VEREIN (ID integer primary key, OP_ID integer,"));
}

void TestInitDatabase::creationStatusTexts() {
    // the built-in lists are compiled in: a short one is a fault, not a reason to skip
    QCOMPARE(ReferenceData::SAktivitaet().rows.size(), 558);
    ScratchProgramDir dir;
    QVERIFY(initStart());
    QStringList expected = {"erstelle die Datenbank...", "lese Sportaktivitäten ein..."};
    // Nine progress texts, 10% to 90%, for the activities import.
    for (int p = 10; p <= 90; p += 10)
        expected << "lese Sportaktivitäten ein " + QString::number(p) + "%";
    expected << "lese DOSB Sportarten ein..."
             << "lese DOSB Sportarten ein..."
             << "lese Zuordnung ein ein..."
             << "lese Fachverbände ein...";
    // Compared as a whole list, so order and repeated texts count.
    QCOMPARE(m_statuses, expected);
}

void TestInitDatabase::referenceRowCounts_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("listSize");
    // Each row gives the table, the rows expected after a start, and the size of the compiled
    // list; FACHVERBAND and FUNKTION start empty.
    QTest::newRow("CFG_VALS") << "CFG_VALS" << 8 << 8;
    QTest::newRow("SAktivitaet") << "SAktivitaet" << 558
                                 << int(ReferenceData::SAktivitaet().rows.size());
    QTest::newRow("ADRESSE_ART") << "ADRESSE_ART" << 4
                                 << int(ReferenceData::AdresseArt().rows.size());
    QTest::newRow("VERBINDUNG_ART")
        << "VERBINDUNG_ART" << 10 << int(ReferenceData::VerbindungArt().rows.size());
    QTest::newRow("DosbSportarten")
        << "DosbSportarten" << 558 << int(ReferenceData::DosbSportarten().rows.size());
    QTest::newRow("KvqDosbZuordnung")
        << "KvqDosbZuordnung" << 59 << int(ReferenceData::KvqDosbZuordnung().rows.size());
    QTest::newRow("DosbFACHVERBAND")
        << "DosbFACHVERBAND" << 103 << int(ReferenceData::DosbFachverband().rows.size());
    QTest::newRow("VereinsbeitragTyp")
        << "VereinsbeitragTyp" << 4 << int(ReferenceData::VereinsbeitragTyp().rows.size());
    QTest::newRow("VereinsbeitragZahlArt")
        << "VereinsbeitragZahlArt" << 2 << int(ReferenceData::VereinsbeitragZahlArt().rows.size());
    QTest::newRow("FACHVERBAND") << "FACHVERBAND" << 0 << 0;
    QTest::newRow("FUNKTION") << "FUNKTION" << 0 << 0;
}

void TestInitDatabase::referenceRowCounts() {
    QFETCH(QString, table);
    QFETCH(int, expected);
    QFETCH(int, listSize);
    QCOMPARE(listSize, expected); // the built-in list itself is complete
    ScratchProgramDir dir;
    QVERIFY(initStart());
    // initStart closed the database, so it is reopened for counting.
    ScratchDatabase db(initDbFile());
    QCOMPARE(count(table), expected);
}

void TestInitDatabase::referenceRowDetails() {
    QVERIFY(!ReferenceData::SAktivitaet().rows.isEmpty());
    QVERIFY(!ReferenceData::AdresseArt().rows.isEmpty());
    ScratchProgramDir dir;
    QVERIFY(initStart());
    ScratchDatabase db(initDbFile());
    // typeof shows that a number given as text in the list was stored as an integer.
    QCOMPARE(
        initRows("select NAME, sparten_nr, typeof(sparten_nr) from SAktivitaet where ID = 470"),
        QList<QStringList>({{"Rehabilitationssport", "303", "integer"}}));
    // Rows with 309 left out, the remaining numbers are 558 distinct values from 1 to 559.
    QCOMPARE(initRows("select count(distinct sparten_nr), min(sparten_nr), max(sparten_nr) from "
                      "SAktivitaet where sparten_nr <> 309"),
             QList<QStringList>({{"558", "1", "559"}}));
    // Sports activities and DOSB sports agree row by row in their numbers.
    QCOMPARE(count("SAktivitaet s join DosbSportarten d on d.rowid = s.ID "
                   "where d.sparten_nr = s.sparten_nr"),
             558);
    // Kind lists: each row's Art equals its ID, idobject stays NULL.
    for (const QString t :
         {"ADRESSE_ART", "VERBINDUNG_ART", "VereinsbeitragTyp", "VereinsbeitragZahlArt"})
        QCOMPARE(count(t + " where Art <> ID or idobject is not null or typeof(Art) <> 'integer'"),
                 0);
    // Ordered by ID: monatlich is kind 1, jährlich kind 2.
    QCOMPARE(initRows("select BEZEICHNUNG from VereinsbeitragZahlArt order by ID"),
             QList<QStringList>({{"monatlich"}, {"jährlich"}}));
}

void TestInitDatabase::secondStartOnlyRunsVersionCheck() {
    ScratchProgramDir dir;
    QVERIFY(initStart());
    // The lambda's scope closes the ScratchDatabase before the next start opens the file.
    const int aktivitaeten = [] {
        ScratchDatabase db(initDbFile());
        return count("SAktivitaet");
    }();

    // A current database: only the one status text, nothing written.
    const QByteArray before = initFileBytes(initDbFile());
    m_statuses.clear();
    RecordingPrompt prompt;
    QVERIFY(initStart());
    QCOMPARE(m_statuses, QStringList({"lege neue Tabellen an..."}));
    QCOMPARE(initFileBytes(initDbFile()), before);
    QVERIFY(prompt.shown.isEmpty());

    // Without version values the version check takes one step at this start, not two.
    {
        ScratchDatabase db(initDbFile());
        Sql sql;
        // Removes both version rows so the version check has nothing to read.
        QVERIFY(sql.Execute("delete from CFG_VALS where Conf_Name in ('Hauptversion', "
                            "'Unterversion')"));
    }
    QVERIFY(initStart());
    ScratchDatabase db(initDbFile());
    // The start writes the rows back as 3 and 9, and the counts below show that no activity or
    // configuration row was lost or doubled.
    QCOMPARE(initRows("select Conf_Name, Conf_Val from CFG_VALS where Conf_Name like '%version' "
                      "order by ID"),
             QList<QStringList>({{"Hauptversion", "3"}, {"Unterversion", "9"}}));
    QCOMPARE(count("SAktivitaet"), aktivitaeten);
    QCOMPARE(count("CFG_VALS"), 8);
}

void TestInitDatabase::emptyFileIsCreatedAnew() {
    ScratchProgramDir dir;
    {
        QFile f(dir.file("Zelvor.db3"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Giving others read access lets the test see that the start resets the mode to owner only.
    QFile::setPermissions(dir.file("Zelvor.db3"),
                          QFile::permissions(dir.file("Zelvor.db3")) | QFileDevice::ReadOther);
    QVERIFY(initStart());
    // A zero-byte file is treated as no database: the creation status comes first.
    QCOMPARE(m_statuses.value(0), QString("erstelle die Datenbank..."));
    QCOMPARE(fileMode(dir.file("Zelvor.db3")), OwnerOnly);
    ScratchDatabase db(initDbFile());
    QCOMPARE(count("sqlite_master where type = 'table'"), 31);
    QCOMPARE(count("CFG_VALS"), 8);
}

void TestInitDatabase::deletedDatabaseIsCreatedAgainBesideOldScripts() {
    ScratchProgramDir dir;
    // A stale script file is replaced by the current script.
    {
        QFile f(dir.file("U_zelvor.sql"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Content that differs from the current Upgrade script.
        f.write("drop table VEREIN;\n");
    }
    QVERIFY(initStart());
    SqlSchema declared;
    All_Tables(declared);
    QCOMPARE(QString::fromUtf8(initFileBytes(dir.file("U_zelvor.sql"))), declared.Upgrade());

    // Two days back, so any rewrite would show as a newer modification time.
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    for (const QString& p : scriptPrefixes) {
        QFile f(dir.file(p + "zelvor.sql"));
        // The file is opened for writing because setFileTime needs an open file.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Only the database goes; the scripts stay beside it.
    QVERIFY(QFile::remove(initDbFile()));
    m_statuses.clear();
    QVERIFY(initStart());
    QCOMPARE(m_statuses.value(0), QString("erstelle die Datenbank..."));
    for (const QString& p : scriptPrefixes) // equal scripts: files left alone
        QCOMPARE(QFileInfo(dir.file(p + "zelvor.sql")).lastModified().toSecsSinceEpoch(),
                 old.toSecsSinceEpoch());
    ScratchDatabase db(initDbFile());
    QCOMPARE(count("sqlite_master where type = 'table'"), 31);
    QCOMPARE(count("sqlite_master where type = 'index'"), 70);
}

void TestInitDatabase::programFolderIndependentOfWorkingDirectory() {
    ScratchProgramDir dir;
    QTemporaryDir elsewhere;
    const QString cwd = QDir::currentPath();
    // The working folder is moved elsewhere, so a relative path would land there instead of in the
    // program folder.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const bool ok = initStart();
    // The working folder is restored before any QVERIFY, so a failure does not leave it changed
    // for later tests.
    QDir::setCurrent(cwd);
    QVERIFY(ok);
    QVERIFY(QFileInfo(dir.file("Zelvor.db3")).size() > 0);
    // Nothing may appear in the working folder.
    QVERIFY(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestInitDatabase::wholeClubAssociationIdRead() {
    ScratchProgramDir dir;
    QVERIFY(initStart());
    int id = 0;
    QVERIFY(initStart(&id, 42));
    QCOMPARE(id, 42); // no such row: left as it was
    {
        ScratchDatabase db(initDbFile());
        Sql sql;
        // Two rows carry sparten_nr 0; the start must report 7.
        QVERIFY(sql.Execute("insert into FACHVERBAND (ID, NAME, sparten_nr) values (3, 'Turnen', "
                            "12), (7, 'Gesamtverein', 0), (9, 'Doppelt', 0)"));
    }
    QVERIFY(initStart(&id, 42));
    QCOMPARE(id, 7);
}

// The whole club's census is stored under this row: a read that fails is not "no such row" (the
// census would go under no association for the whole session). The start ends with the box.
void TestInitDatabase::unreadableWholeClubAssociationEndsTheStart() {
    ScratchProgramDir dir;
    QVERIFY(initStart());
    {
        // a damaged table: its column cannot be read
        ScratchDatabase db(initDbFile());
        QVERIFY(Sql().Execute("drop table FACHVERBAND"));
        // Rebuilt without sparten_nr, so the read of the whole-club row fails on a missing column.
        QVERIFY(Sql().Execute("create table FACHVERBAND (ID integer primary key, NAME text)"));
    }
    RecordingPrompt prompt;
    QVERIFY(!windowStart());
    // The box text is NichtGelesen followed by the method and SQLite's message in brackets.
    QCOMPARE(prompt.texts(),
             QStringList{NichtGelesen +
                         "[ZelvorMain::ReadGesamtVerbandID() no such column: sparten_nr]"});
    QVERIFY(!QSqlDatabase::contains()); // the window closed the database again
}

void TestInitDatabase::creationFailureLeavesNothing_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("sentence"); // "%1": the program folder
    const QString folder = "In das Programmverzeichnis %1 kann nicht geschrieben werden: Die "
                           "Datenbank kann dort nicht angelegt werden.";
    const QString creation = "Die Datenbank %1/Zelvor.db3 kann nicht angelegt werden.";
    QTest::newRow("program folder cannot hold files") << "folder" << folder;
    QTest::newRow("read-only program folder") << "read-only" << folder;
    QTest::newRow("writing fails during creation") << "journal" << creation;
    // A file that this start did not make is never deleted (another start may have made it).
    QTest::newRow("empty file, writing fails") << "empty" << creation;
}

void TestInitDatabase::creationFailureLeavesNothing() {
    QFETCH(QString, situation);
    QFETCH(QString, sentence);
    ScratchProgramDir dir;
    QString folder = dir.path();
    // Held for the rest of the test so the folder stays protected during the start.
    std::unique_ptr<WriteProtect> schutz;
    if (situation == "read-only") {
        schutz = std::make_unique<WriteProtect>(folder);
        // Skipped where the file system cannot make the folder read-only.
        if (!schutz->ok())
            QSKIP("the file system cannot protect the folder");
    } else if (situation == "folder") {
        // The program folder's path runs through a plain file: nothing can be created there.
        QFile f(dir.file("datei"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        folder = dir.file("datei");
        // The program folder is redirected to a path that is a plain file.
        AppPaths::overrideProgramDir(folder);
    } else {
        // The engine cannot write its journal, so the first write of the creation fails.
        QVERIFY(QDir(dir.path()).mkdir("Zelvor.db3-journal"));
        if (situation == "empty") {
            QFile f(dir.file("Zelvor.db3"));
            // An existing empty database file that this start did not make.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    RecordingPrompt prompt;
    QVERIFY(!windowStart());
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown.first().kind, Prompt::Kind::Exclamation);
    // Why in German first, then the text the user has always seen.
    QCOMPARE(prompt.shown.first().text,
             sentence.arg(folder) + "\nCan't create or open database file");
    // The start's own file must be gone; the empty file from before must stay, still at size 0.
    if (situation == "empty")
        QCOMPARE(QFileInfo(folder + "/Zelvor.db3").size(), 0);
    else
        QVERIFY(!QFile::exists(folder + "/Zelvor.db3"));
    QVERIFY(!QSqlDatabase::contains());
    QVERIFY(!GetSplash()->isVisible()); // closed again
    // A failed start writes no script files.
    QVERIFY(QDir(dir.path()).entryList({"*.sql"}).isEmpty());
}

void TestInitDatabase::fileThatIsNoDatabaseIsReportedAndKept() {
    ScratchProgramDir dir;
    RecordingPrompt prompt;
    const QByteArray junk("Dies ist keine Datenbank, sondern ein Brief an den Vorstand.\n");
    {
        QFile f(dir.file("Zelvor.db3"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Forty copies give a file that is clearly not empty, so it cannot be taken for the empty
        // case that is created anew.
        f.write(junk.repeated(40));
    }
    QVERIFY(!windowStart());
    QCOMPARE(prompt.texts(), QStringList{"Die Datei " + dir.file("Zelvor.db3") +
                                         " kann nicht als Datenbank geöffnet werden.\n"
                                         "Can't create or open database file"});
    QFile f(dir.file("Zelvor.db3"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), junk.repeated(40)); // untouched
}

// Another program holds the database file: the start says so and ends; the file is no
// "non-database" and stays as it was.
void TestInitDatabase::lockedDatabaseIsSaidAsLocked() {
    ScratchProgramDir dir;
    // The first start creates the database to be locked.
    QVERIFY(windowStart());
    QFile f(dir.file("Zelvor.db3"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    RecordingPrompt prompt;
    {
        OtherConnection other(dir.file("Zelvor.db3"));
        QVERIFY(other.ok());
        // An exclusive transaction on another connection keeps the start from reading the file.
        QVERIFY(Sql(other.db()).Execute("begin exclusive"));
        QVERIFY(!windowStart());
        // Rolling back releases the lock before the other connection closes.
        Sql(other.db()).Execute("rollback");
    }
    // The box combines the file name, the German explanation, SQLite's "database is locked" and
    // the fixed last line.
    QCOMPARE(prompt.texts(),
             QStringList{"Die Datenbank " + dir.file("Zelvor.db3") +
                         " kann nicht geöffnet werden.\nDie Datenbank Zelvor.db3 wird gerade von "
                         "einem anderen Programm benutzt: Die Daten konnten nicht gelesen "
                         "werden. Bitte versuchen Sie es noch einmal, wenn das andere Programm "
                         "beendet ist.\ndatabase is locked\nCan't create or open database file"});
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // once the other program is done, the same start opens it
    prompt.shown.clear();
    QVERIFY(windowStart());
    QVERIFY(prompt.shown.isEmpty());
}

// The German order of names cannot be registered (here: the engine refuses to replace it while
// a statement runs): said in a box, not only in the log, since every list of names then reads
// empty.
void TestInitDatabase::failedCollationIsSaid() {
    QTemporaryDir dir;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "sortierung");
        db.setDatabaseName(dir.filePath("scratch.db3"));
        QVERIFY(db.open());
        DialogFeedback feedback;
        RecordingPrompt prompt;
        // The first registration succeeds without a box.
        QVERIFY(ClubDatabase::SortierungEinrichten(db, feedback));
        QVERIFY(prompt.shown.isEmpty());
        Sql sql(db);
        QVERIFY(sql.Execute("select 'b' union all select 'a' order by 1 collate DEUTSCH"));
        // One fetched row leaves the statement running.
        QVERIFY(sql.Fetch()); // the statement runs
        // The second registration meets the running statement and must fail with exactly one
        // exclamation box.
        QVERIFY(!ClubDatabase::SortierungEinrichten(db, feedback));
        QCOMPARE(prompt.texts().size(), 1);
        QVERIFY2(prompt.texts()[0].startsWith("Die deutsche Sortierung der Namen kann in der "
                                              "Datenbank nicht eingerichtet werden."),
                 qPrintable(prompt.texts()[0]));
        QCOMPARE(prompt.shown[0].kind, Prompt::Kind::Exclamation);
        // The statement is drained before the connection closes.
        while (sql.Fetch()) {
        }
        db.close();
    }
    // Removed after the block, once the QSqlDatabase copy is gone.
    QSqlDatabase::removeDatabase("sortierung");
}

// A start killed while it wrote a copy left the temporary file: the next start removes it, in the
// program folder and in the working folder, and nothing else.
void TestInitDatabase::leftoversOfAKilledStartAreRemoved() {
    ScratchProgramDir dir;
    QTemporaryDir work;
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    // Writes one byte and returns true only if the file was opened and the byte written.
    const auto make = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    // Files to be removed: a known base name with ".zelvor-tmp-" and six characters, Zelvor.bak in
    // the program folder and the two XML names in the working folder.
    const QStringList gone{dir.file("Zelvor.bak.zelvor-tmp-Ab12Cd"),
                           work.filePath("kvqdat.xml.zelvor-tmp-q9W8e7"),
                           work.filePath("be.xml.zelvor-tmp-000aaa")};
    // Files to be kept: a five-character suffix, the base files, another base name, a
    // working-folder name placed in the program folder, and copies with other suffixes.
    const QStringList kept{dir.file("Zelvor.bak"), dir.file("Zelvor.bak.zelvor-tmp-Ab12C"),
                           work.filePath("kvqdat.xml"),
                           work.filePath("notiz.txt.zelvor-tmp-q9W8e7"),
                           dir.file("kvqdat.xml.zelvor-tmp-q9W8e7"), // a working-folder copy's name
                           // copies named by the user
                           dir.file("Zelvor.db3.backup"), dir.file("Zelvor.bak.sicher"),
                           work.filePath("kvqdat.xml.sicher"), work.filePath("be.xml.Kopie1")};
    for (const QString& path : gone + kept)
        QVERIFY(make(path));
    RecordingPrompt prompt;
    const bool started = windowStart();
    // The working folder is restored before the result is checked.
    QDir::setCurrent(oldCwd);
    QVERIFY(started);
    for (const QString& path : gone)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    for (const QString& path : kept)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
}

QTEST_MAIN(TestInitDatabase)
#include "tst_InitDatabase.moc"
