#include "app/layouts/WithBEDatenLayout.h"
#include "census/BEDatenSeite.h"
#include "census/CensusPagesFixture.h"
#include "core/census/BestandStorage.h"
#include "db/Sql.h"
#include "support/SqlFailureText.h"
#include "support/TestSeams.h"
#include "ui/Button.h"
#include "ui/DropList.h"

#include <QTest>
#include <memory>

// The census rows of the window: delete the selected club's census of the census year in force
// (the store itself: tests/core/census/tst_BestandStorage).
class tst_BestandStorage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deletesOnlyTheSelectedClubsYear_data();
    void deletesOnlyTheSelectedClubsYear();
    void failures();

private:
    // "year|club|association|birth year|men|women", ordered
    static QStringList rows();

    std::unique_ptr<CensusPagesFixture> f;
    RecordingPrompt* prompt = nullptr;
};

void tst_BestandStorage::init() {
    // The pages made, not set up: the database of the start-up without the rest of it.
    f = std::make_unique<CensusPagesFixture>();
    prompt = &f->prompt;
    f->verein = 3;
    f->jahr = 2026;
}

void tst_BestandStorage::cleanup() {
    prompt = nullptr;
    f.reset();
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

void tst_BestandStorage::deletesOnlyTheSelectedClubsYear_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("ja"); // the answer to the question before the delete
    QTest::newRow("ClearBestand") << "ClearBestand" << true;
    QTest::newRow("RemoveBE") << "RemoveBE" << true;
    QTest::newRow("button") << "BeDelBtn" << true;
    QTest::newRow("RemoveBE, Nein") << "RemoveBE" << false;
    QTest::newRow("button, Nein") << "BeDelBtn" << false;
    QTest::newRow("ClearBestand, nothing stored") << "ClearBestand empty" << true;
    QTest::newRow("RemoveBE, nothing stored") << "RemoveBE empty" << true;
}

// The button asks before it deletes a stored census ("Nein" the default): the question names
// the club, the year and what is deleted; with nothing stored it asks nothing.
void tst_BestandStorage::deletesOnlyTheSelectedClubsYear() {
    QFETCH(QString, operation);
    QFETCH(bool, ja);
    QStringList kept{"2025|4|1|1990|1|1", "2026|3|1|1990|1|1", "2027|4|1|1990|1|1"};
    if (!operation.endsWith("empty"))
        kept.prepend("2025|3|1|1990|1|1");
    for (const QString& r : kept) {
        const QStringList v = r.split('|');
        BestandStorage::InsertBestand(v[1].toInt(), v[0].toInt(), v[2].toInt(), v[3].toInt(), 1, 1);
    }
    if (!operation.endsWith("empty")) {
        BestandStorage::InsertBestand(4, 2026, 1, 1990, 2, 3);
        BestandStorage::InsertBestand(4, 2026, 9, 1975, 0, 1);
    }
    f->verein = 4; // club 4
    f->daten->BestandZaehlung()[1][1990].maennlich = 1;
    const QStringList alle = rows();
    prompt->answers.enqueue(ja);

    if (operation.startsWith("ClearBestand")) {
        f->daten->ClearBestand();
        QVERIFY(f->daten->BestandZaehlung().isEmpty());
    } else if (operation.startsWith("RemoveBE")) {
        f->daten->RemoveBE();
    } else {
        f->daten->Setup();
        f->daten->Layout().BeDelBtn->click();
    }
    kept.sort();
    QCOMPARE(rows(), ja ? kept : alle);
    const bool asked = operation == "RemoveBE" || operation == "BeDelBtn";
    QCOMPARE(prompt->shown.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(prompt->shown[0].kind, Prompt::Kind::YesNo);
        QCOMPARE(prompt->shown[0].text,
                 QString("Die Bestandserhebung 2026 des Vereins TSV Testdorf wird komplett "
                         "gelöscht: alle Jahrgänge, für den Gesamtverein und für jeden "
                         "Landesfachverband.\nSoll sie gelöscht werden?"));
    }
}

void tst_BestandStorage::failures() {
    BestandStorage::InsertBestand(3, 2026, 1, 1990, 1, 1);
    Sql sql;
    QVERIFY(sql.Execute("alter table BESTAND rename to B2"));
    // ClearBestand passes the failure on to the command that called it
    QVERIFY_THROWS_EXCEPTION(SqlExc, f->daten->ClearBestand());
    QVERIFY(prompt->shown.isEmpty());

    // The look-up whether a census is stored, before the question, is what fails: a read.
    f->daten->RemoveBE();
    QCOMPARE(prompt->texts(),
             QStringList({NichtGelesen + "[ZelvorMain::RemoveBE() no such table: BESTAND]"}));
    QVERIFY(sql.Execute("alter table B2 rename to BESTAND"));
    QCOMPARE(rows(), QStringList({"2026|3|1|1990|1|1"}));
}

QTEST_MAIN(tst_BestandStorage)
#include "tst_BestandStorage.moc"
