/*
 * Tests reading CFG_VALS values through the main window and the ReadConfigVal functions, each on a
 * fresh scratch database. Rows cover present, missing, duplicated and NULL entries and keys
 * containing quotes. Further tests cover a database without the table and the census-year read
 * failing.
 */
#include "app/ZelvorMain.h"
#include "db/ConfigVal.h"
#include "db/Sql.h"
#include "db/SqlExc.h"
#include "support/SqlFailureText.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"

#include <QTest>

// Reading configuration values.
class TestConfig : public QObject {
    Q_OBJECT
private slots:
    void getConfigVal_data();
    void getConfigVal();
    void withoutTableIsEmpty();
    void censusYearUnreadableRaises();
};

void TestConfig::getConfigVal_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // A key that matches no row, or whose value is NULL, gives an empty string.
    QTest::newRow("present") << "KVQ_Name"
                             << "Zelvor - Morvaleg Veltrana e.V.";
    QTest::newRow("missing") << "GibtEsNicht"
                             << "";
    // Two rows share this key; the one inserted first, '2010', is expected, not '2024'.
    QTest::newRow("two rows: the first") << "ErfassungsJahr"
                                         << "2010";
    QTest::newRow("null value") << "Leer"
                                << "";
    // A key that would change an SQL condition if pasted into it must match nothing, showing the
    // key is compared as plain text.
    QTest::newRow("quote in the key stays a value") << "x' or '1'='1"
                                                    << "";
    QTest::newRow("quote in the key found") << "O'Brien"
                                            << "irisch";
}

void TestConfig::getConfigVal() {
    QFETCH(QString, key);
    QFETCH(QString, expected);
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    Sql sql;
    QVERIFY(sql.Execute("create table CFG_VALS (ID integer primary key, Conf_Name text, Conf_Val "
                        "text)"));
    QVERIFY(sql.Execute("create index IDX_CFG_VALS$Conf_Name on CFG_VALS(Conf_Name)"));
    // The doubled quote in the literal stores a key holding a single quote, which the last data
    // row looks up.
    QVERIFY(sql.Execute("insert into CFG_VALS (Conf_Name, Conf_Val) values ('ErfassungsJahr', "
                        "'2010'), ('KVQ_Name', 'Zelvor - Morvaleg Veltrana e.V.'), "
                        "('ErfassungsJahr', '2024'), ('Leer', NULL), ('O''Brien', 'irisch')"));
    ZelvorMain w;
    QCOMPARE(WindowAccess(w).getConfigVal(key), expected);
}

void TestConfig::withoutTableIsEmpty() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    ZelvorMain w;
    // Without a CFG_VALS table the read gives an empty string and raises nothing.
    QCOMPARE(WindowAccess(w).getConfigVal("KVQ_Name"), QString());
}

// The census year decides what is computed, stored and sent: a failed read raises instead of
// giving the current year, and the menu keeps the year in force.
void TestConfig::censusYearUnreadableRaises() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    ZelvorMain w;
    // ReadConfigVal returns empty on the failed read, while the X variant and GetErfassungsJahr
    // throw SqlExc.
    QCOMPARE(ReadConfigVal("ErfassungsJahr"), QString());
    QVERIFY_THROWS_EXCEPTION(SqlExc, ReadConfigValX("ErfassungsJahr"));
    QVERIFY_THROWS_EXCEPTION(SqlExc, WindowAccess(w).GetErfassungsJahr());

    RecordingPrompt prompt;
    // With 2030 in force, the failed read keeps 2030 and shows exactly one box beginning with
    // NichtGelesen and the failing call with SQLite's error.
    WindowAccess(w).SetAktuellesErfassungsJahr(2030);
    WindowAccess(w).SetErfassungsjahr();
    QCOMPARE(WindowAccess(w).GetAktuellesErfassungsJahr(), 2030);
    QCOMPARE(prompt.texts().size(), 1);
    QVERIFY2(prompt.texts()[0].startsWith(NichtGelesen +
                                          "[ErfassungsjahrDlg::GetErfassungsJahr() no such table"),
             qPrintable(prompt.texts()[0]));
}

QTEST_MAIN(TestConfig)
#include "tst_Config.moc"
