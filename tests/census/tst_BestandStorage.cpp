#include "app/ZelvorMain.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "db/Sql.h"
#include "support/TestSeams.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/Splash.h"

#include <QTest>
#include <memory>

// The census rows: insert, read one club's year, delete the selected club's census of the
// census year in force.
class tst_BestandStorage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void insertAndRead();
    void deletesOnlyTheSelectedClubsYear_data();
    void deletesOnlyTheSelectedClubsYear();
    void failures();

private:
    // "year|club|association|birth year|men|women", ordered
    static QStringList rows();

    std::unique_ptr<ScratchProgramDir> dir;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<ZelvorMain> w;
};

void tst_BestandStorage::init() {
    dir = std::make_unique<ScratchProgramDir>();
    prompt = std::make_unique<RecordingPrompt>();
    w = std::make_unique<ZelvorMain>();
    w->SplashWaitMs = 0;
    w->InitDatabase();
    CloseSplash();
    w->PersDropList->Add(3, "TSV").Add(4, "SV");
    w->PersDropList->SetIndex(0);
    w->AktuellesErfassungsJahr = 2026;
}

void tst_BestandStorage::cleanup() {
    w.reset();
    prompt.reset();
    dir.reset();
}

QStringList tst_BestandStorage::rows() {
    QStringList out;
    Sql sql;
    sql.Execute("select ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, aktiv_frau "
                "from BESTAND order by ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, ID");
    while (sql.Fetch()) {
        QStringList r;
        for (int i = 0; i < 6; ++i)
            r << sql[i].toString();
        out << r.join('|');
    }
    return out;
}

void tst_BestandStorage::insertAndRead() {
    w->InsertBestand(2026, 3, 1, 1990, 4, 5);
    w->InsertBestand(2026, 3, 1, 1980, 0, 0); // stored although empty
    w->InsertBestand(2026, 3, 7, 1990, 2, 1); // an association without a row is taken as it is
    w->InsertBestand(2026, 3, 7, 1990, 6, 8); // a second row of the same birth year
    w->InsertBestand(2025, 3, 1, 1990, 9, 9); // other year
    w->InsertBestand(2026, 4, 1, 1990, 9, 9); // other club
    QCOMPARE(rows(), QStringList({"2025|3|1|1990|9|9", "2026|3|1|1980|0|0", "2026|3|1|1990|4|5",
                                  "2026|3|7|1990|2|1", "2026|3|7|1990|6|8", "2026|4|1|1990|9|9"}));
    // columns as named, not as passed in order
    Sql sql;
    QVERIFY(sql.Execute("select jahrgang, aktiv_mann, aktiv_frau from BESTAND where ErfassungsJahr "
                        "= 2026 and Verein_ID = 3 and Verband_ID = 1 and jahrgang = 1990"));
    QVERIFY(sql.Fetch());
    QCOMPARE(sql[1].toInt(), 4);
    QCOMPARE(sql[2].toInt(), 5);

    const BestandMap map = w->getBestand(3, 2026);
    QCOMPARE(map.keys(), QList<int>({1, 7}));
    QCOMPARE(map[1].keys(), QList<int>({1980, 1990}));
    QCOMPARE(map[1][1990].maennlich, 4);
    QCOMPARE(map[1][1990].weiblich, 5);
    QCOMPARE(map[7].size(), 1);
    // of two rows of one association and birth year, the one read last wins; no sum
    const BestandZahlen z = map[7][1990];
    QVERIFY((z.maennlich == 6 && z.weiblich == 8) || (z.maennlich == 2 && z.weiblich == 1));

    QVERIFY(w->getBestand(3, 2024).isEmpty());
    QCOMPARE(w->getBestand(4, 2026).keys(), QList<int>({1}));
}

void tst_BestandStorage::deletesOnlyTheSelectedClubsYear_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("ClearBestand") << "ClearBestand";
    QTest::newRow("RemoveBE") << "RemoveBE";
    QTest::newRow("button") << "BeDelBtn";
    QTest::newRow("ClearBestand, nothing stored") << "ClearBestand empty";
    QTest::newRow("RemoveBE, nothing stored") << "RemoveBE empty";
}

void tst_BestandStorage::deletesOnlyTheSelectedClubsYear() {
    QFETCH(QString, operation);
    QStringList kept{"2025|4|1|1990|1|1", "2026|3|1|1990|1|1", "2027|4|1|1990|1|1"};
    if (!operation.endsWith("empty"))
        kept.prepend("2025|3|1|1990|1|1");
    for (const QString& r : kept) {
        const QStringList v = r.split('|');
        w->InsertBestand(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(), 1, 1);
    }
    if (!operation.endsWith("empty")) {
        w->InsertBestand(2026, 4, 1, 1990, 2, 3);
        w->InsertBestand(2026, 4, 9, 1975, 0, 1);
    }
    w->PersDropList->SetIndex(1); // club 4
    w->BestandZaehlung[1][1990].maennlich = 1;

    if (operation.startsWith("ClearBestand")) {
        w->ClearBestand();
        QVERIFY(w->BestandZaehlung.isEmpty());
    } else if (operation.startsWith("RemoveBE")) {
        w->RemoveBE();
    } else {
        w->SetupBEDatenPage();
        w->BEDatenLayout->BeDelBtn->click();
    }
    kept.sort();
    QCOMPARE(rows(), kept);
    QVERIFY(prompt->shown.isEmpty());
}

void tst_BestandStorage::failures() {
    w->InsertBestand(2026, 3, 1, 1990, 1, 1);
    Sql sql;
    QVERIFY(sql.Execute("alter table BESTAND rename to B2"));
    // the plain statements only reach the log
    w->InsertBestand(2026, 3, 1, 1991, 1, 1);
    QVERIFY(w->getBestand(3, 2026).isEmpty());
    w->ClearBestand();
    QVERIFY(prompt->shown.isEmpty());

    w->RemoveBE();
    QCOMPARE(prompt->texts(), QStringList({"[ZelvorMain::RemoveBE() no such table: BESTAND]"}));
    QVERIFY(sql.Execute("alter table B2 rename to BESTAND"));
    QCOMPARE(rows(), QStringList({"2026|3|1|1990|1|1"}));
}

QTEST_MAIN(tst_BestandStorage)
#include "tst_BestandStorage.moc"
