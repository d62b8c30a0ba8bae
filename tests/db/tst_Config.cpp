#include "app/ZelvorMain.h"
#include "db/Sql.h"
#include "support/TestSeams.h"

#include <QTest>

// Reading configuration values.
class TestConfig : public QObject {
    Q_OBJECT
private slots:
    void getConfigVal_data();
    void getConfigVal();
    void withoutTableIsEmpty();
};

void TestConfig::getConfigVal_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("present") << "KVQ_Name"
                             << "Zelvor - Morvaleg Veltrana e.V.";
    QTest::newRow("missing") << "GibtEsNicht"
                             << "";
    QTest::newRow("two rows: the first") << "ErfassungsJahr"
                                         << "2010";
    QTest::newRow("null value") << "Leer"
                                << "";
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
    QVERIFY(sql.Execute("insert into CFG_VALS (Conf_Name, Conf_Val) values ('ErfassungsJahr', "
                        "'2010'), ('KVQ_Name', 'Zelvor - Morvaleg Veltrana e.V.'), "
                        "('ErfassungsJahr', '2024'), ('Leer', NULL), ('O''Brien', 'irisch')"));
    ZelvorMain w;
    QCOMPARE(w.getConfigVal(key), expected);
}

void TestConfig::withoutTableIsEmpty() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    ZelvorMain w;
    QCOMPARE(w.getConfigVal("KVQ_Name"), QString());
}

QTEST_MAIN(TestConfig)
#include "tst_Config.moc"
