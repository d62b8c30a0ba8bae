/*
 * Checks the message TrySql shows when a database call under it fails. Each row makes one SQLite
 * failure on a fresh file in a temporary directory, runs a write or read inside TrySql with the
 * row's tag, and compares the single prompt a RecordingPrompt collects with the expected German
 * sentence followed by the tag and the engine's text. Connections are named and removed after use,
 * so no handle on the file stays from one step or row to the next.
 */
#include "db/Sql.h"
#include "support/SqlFailureText.h"
#include "support/TestSeams.h"
#include "ui/SqlFailure.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

// The one way a failed write reaches the user: a German sentence of what failed and what stayed,
// then the design's "<tag> <engine text>]".
class tst_SqlFailure : public QObject {
    Q_OBJECT
private slots:
    void engineFailuresAreSaidInGerman_data();
    void engineFailuresAreSaidInGerman();
};

namespace {
// Open failure is not reported here; the test checks isOpen where it matters. Distinct names let
// the setup, writing and locking connections exist side by side.
QSqlDatabase connection(const QString& name, const QString& path, const QString& options = {}) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(path);
    db.setConnectOptions(options);
    db.open();
    return db;
}
} // namespace

void tst_SqlFailure::engineFailuresAreSaidInGerman_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    // Shared by the full and read-only rows: the failure's cause, then what did not happen.
    const QString notSaved = ": Die Änderung konnte nicht gespeichert werden.\n";
    QTest::newRow("disk full") << "full"
                               << "ZelvorMain::SaveX"
                               << "Der Datenträger ist voll" + notSaved +
                                      "ZelvorMain::SaveX database or disk is full]";
    QTest::newRow("read-only database")
        << "read-only"
        << "ZelvorMain::SaveX"
        << "Die Datenbank ist schreibgeschützt" + notSaved +
               "ZelvorMain::SaveX attempt to write a readonly database]";
    // The locked message is the cause, then whether a change or a read failed, then the advice to
    // retry later.
    const QString inUse = "Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm "
                          "benutzt: ";
    const QString later =
        " Bitte versuchen Sie es noch einmal, wenn das andere Programm beendet ist.\n";
    QTest::newRow("locked by another program")
        << "locked"
        << "ZelvorMain::SaveX"
        << inUse + "Die Änderung konnte nicht gespeichert werden." + later +
               "ZelvorMain::SaveX database is locked]";
    // a read that meets the lock changed nothing: it is said as a read
    QTest::newRow("read while locked") << "locked read"
                                       << "ZelvorMain::SaveX"
                                       << inUse + "Die Daten konnten nicht gelesen werden." +
                                              later + "ZelvorMain::SaveX database is locked]";
    // A damaged file gets only the cause, with no sentence of what stayed.
    QTest::newRow("damaged file") << "damaged"
                                  << "ZelvorMain::SaveX"
                                  << "Die Datenbank ist beschädigt.\n"
                                     "ZelvorMain::SaveX file is not a database]";
    // any other failure: what failed and what stayed, by the command where it has a sentence
    // of its own, else by the statement
    QTest::newRow("change refused by a trigger")
        << "trigger"
        << "ZelvorMain::SaveX" << NichtGespeichert + "ZelvorMain::SaveX gesperrt]";
    // A tag beginning with its own bracket is followed by a space, the engine text and the closing
    // bracket.
    QTest::newRow("read of a missing table")
        << "missing read"
        << "[ZelvorMain::LoadBestand()"
        << NichtGelesen + "[ZelvorMain::LoadBestand() no such table: FEHLT]";
    const QString document = "Die Vereinsdaten aus dem Intranet konnten nicht gespeichert werden. "
                             "Es wurde nichts davon übernommen: Die gespeicherten Daten bleiben, "
                             "wie sie vor dem Laden waren.\n";
    // SaveAdresse and, below, InsertFunktionsArt get the intranet-data sentence in place of the
    // general one.
    QTest::newRow("a piece of the club data from the intranet")
        << "trigger"
        << "ZelvorMain::SaveAdresse" << document + "ZelvorMain::SaveAdresse gesperrt]";
    QTest::newRow("the club data's list of function kinds")
        << "trigger"
        << "[ZelvorMain::InsertFunktionsArt"
        << document + "[ZelvorMain::InsertFunktionsArt gesperrt]";
    // CheckUser has its own read sentence, which also says the password was not checked.
    QTest::newRow("the local user list")
        << "missing read"
        << "[ZelvorMain::CheckUser"
        << "Die gespeicherten Benutzer konnten nicht aus der Datenbank gelesen werden, das "
           "Passwort wurde nicht geprüft. Es wurde nichts geändert.\n"
           "[ZelvorMain::CheckUser no such table: FEHLT]";
    // a tag that ends in its bracket is followed by the text directly
    QTest::newRow("tag with its bracket at the end")
        << "trigger"
        << "ZelvorMain::UeberpruefungPostanschrift ["
        << NichtGespeichert + "ZelvorMain::UeberpruefungPostanschrift [gesperrt]";
}

void tst_SqlFailure::engineFailuresAreSaidInGerman() {
    QFETCH(QString, situation);
    QFETCH(QString, tag);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("Zelvor.db3");
    // 500 copies of a 15-byte text make a 7500-byte file that SQLite refuses as "file is not a
    // database"; the QFile closes at the end of the block, before any connection opens it.
    if (situation == "damaged") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Keine Datenbank").repeated(500));
    } else {
        QSqlDatabase setup = connection("setup", path);
        Sql sql(setup);
        // Table T exists for every other row; the missing-read rows rely on FEHLT never being
        // created.
        QVERIFY(sql.Execute("create table T (x)"));
        if (situation == "trigger")
            QVERIFY(sql.Execute("create trigger t before insert on T begin "
                                "select raise(abort, 'gesperrt'); end"));
    }
    // The setup handle went out of scope with its block, so the connection can be removed with no
    // copy still alive.
    QSqlDatabase::removeDatabase("setup");

    QSqlDatabase other;
    if (situation.startsWith("locked")) {
        other = connection("other", path);
        // The exclusive transaction holds the lock until this connection closes at the end; with a
        // busy timeout of 0 the writing connection fails at once instead of waiting.
        QVERIFY(Sql(other).Execute("begin exclusive"));
    }
    {
        QSqlDatabase db = connection("write", path,
                                     situation == "read-only" ? "QSQLITE_OPEN_READONLY"
                                                              : "QSQLITE_BUSY_TIMEOUT=0");
        QVERIFY(db.isOpen());
        if (situation == "full") {
            Sql sql(db);
            // Capping max_page_count at the current page count stops the file from growing, so the
            // 100000-byte insert below needs pages it cannot get and fails as "database or disk is
            // full".
            QVERIFY(sql.Execute("pragma page_count") && sql.Fetch());
            QVERIFY(Sql(db).Execute("pragma max_page_count = " + sql[0].toString()));
        }
        RecordingPrompt prompt;
        // TrySql returns false when the call inside it throws a database failure.
        QVERIFY(!TrySql(tag, [&] {
            if (situation == "locked read")
                Sql(db).ExecuteX("select x from T");
            else if (situation == "missing read")
                Sql(db).ExecuteX("select x from FEHLT");
            else
                Sql(db).Insert("T", {{"x", QByteArray(100000, 'x')}});
        }));
        // Exactly one prompt, with the full expected text.
        QCOMPARE(prompt.texts(), QStringList{text});
        QCOMPARE(prompt.shown[0].kind, Prompt::Kind::Exclamation);
        db.close();
    }
    QSqlDatabase::removeDatabase("write");
    if (other.isValid()) {
        other.close();
        // The last copy of the handle is dropped before removeDatabase, which expects no
        // connection object still in use.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other");
    }
}

QTEST_MAIN(tst_SqlFailure)
#include "tst_SqlFailure.moc"
