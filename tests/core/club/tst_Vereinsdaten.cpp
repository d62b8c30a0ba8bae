/*
 * Checks the read side of Vereinsdaten: the expiry test for a tax exemption, and the three readers
 * for a club's general data, tax exemption and bank account. Each reader returns an empty optional
 * while no row exists and otherwise a struct of raw values. The test turns those values into page
 * texts through Vereinsdaten::Anzeige, under the German default locale set in initTestCase.
 */
#include "core/club/Vereinsdaten.h"

#include "db/Sql.h"
#include "support/QueryRows.h"
#include "support/SchemaDatabase.h"

#include <QTest>

// The club's general data, tax exemption and bank account as the club-data page shows them.
class tst_Vereinsdaten : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void expiry_data();
    void expiry();
    void readers();
};

void tst_Vereinsdaten::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void tst_Vereinsdaten::expiry_data() {
    QTest::addColumn<QVariant>("gueltig");
    QTest::addColumn<bool>("abgelaufen");
    // Abgelaufen compares against the date passed in, here 15 June 2026: a validity ending the day
    // before is expired, one ending that very day is not.
    QTest::newRow("valid until yesterday") << QVariant(QDate(2026, 6, 14)) << true;
    QTest::newRow("valid until today") << QVariant(QDate(2026, 6, 15)) << false;
    QTest::newRow("valid until next year") << QVariant(QDate(2027, 1, 1)) << false;
    // A missing validity date counts as expired.
    QTest::newRow("no validity date") << QVariant() << true;
}

void tst_Vereinsdaten::expiry() {
    QFETCH(QVariant, gueltig);
    QFETCH(bool, abgelaufen);
    QCOMPARE(Vereinsdaten::Abgelaufen(gueltig, QDate(2026, 6, 15)), abgelaufen);
}

void tst_Vereinsdaten::readers() {
    SchemaDatabase db;
    // On an empty database all three readers give an empty optional.
    QVERIFY(!Vereinsdaten::LeseAllgemein(5));
    QVERIFY(!Vereinsdaten::LeseFreistellung(5));
    QVERIFY(!Vereinsdaten::LeseBankverbindung(5));
    // Club 5 has two exemption rows and two bank rows, and club 6 has one exemption row, so each
    // reader must keep to club 5 and choose among several rows.
    QVERIFY(SchemaDatabase::exec(
        {"insert into VEREIN(ID, OP_ID, KENNZEICHEN, KURZNAME, NAME, SITZ, GJAHR, MSTATUS, E_V) "
         "values (5, 4711, 'K', 'TSV', 'TSV Mühlbach 1899', 'Mühlbach', 1899, "
         "'ordentliches Mitglied', 'ja')",
         "insert into FREISTELLUNG(ID, Verein_ID, FinanzAmt, GemeinNuetzNr, FB_Art, "
         "Ausstellungsdatum, Gueltigkeitssdatum, FStellungsDatum) values "
         "(1, 5, 'FA Alt', '1', 'alt', '2020-01-01', '2022-12-31', '2020-01-02'), "
         "(2, 5, 'FA Mühlbach', '241/123', 'Sport', '2025-03-15', '2029-12-31', '2025-03'), "
         "(3, 6, 'FA Fremd', '9', 'x', null, null, null)",
         "insert into BANKVERBINDUNG(ID, Verein_ID, KontoNr, BankName, KontoInhaber, BLZ, BIC, "
         "IBAN) values (1, 5, '1', 'Alt', 'A', 1, 'B1', 'I1'), "
         "(2, 5, '123456', 'Sparkasse', 'TSV', 76050101, 'SSKNDE77', 'DE02760501010000123456')"}));

    const auto a = Vereinsdaten::LeseAllgemein(5);
    QVERIFY(a);
    using Vereinsdaten::Anzeige;
    // Anzeige shows whole numbers such as 4711 and 1899 without digit grouping, despite the German
    // locale.
    QCOMPARE(
        QStringList({Anzeige(a->opId), Anzeige(a->name), Anzeige(a->kurzname), Anzeige(a->gjahr),
                     Anzeige(a->sitz), Anzeige(a->ev), Anzeige(a->mstatus)}),
        QStringList({"4711", "TSV Mühlbach 1899", "TSV", "1899", "Mühlbach", "ja",
                     "ordentliches Mitglied"}));

    // with several rows the one read last; dates as DD.MM.YYYY, a short date text as none
    const auto f = Vereinsdaten::LeseFreistellung(5);
    QVERIFY(f);
    QCOMPARE(QStringList({Anzeige(f->finanzAmt), Anzeige(f->gemeinNuetzNr), Anzeige(f->fbArt),
                          Anzeige(f->ausstellungsdatum), Anzeige(f->gueltigkeitsdatum),
                          Anzeige(f->fStellungsDatum)}),
             QStringList({"FA Mühlbach", "241/123", "Sport", "15.03.2025", "31.12.2029", ""}));

    // As with the exemption, the second bank row is the one shown, and BLZ 76050101 comes out
    // without separators.
    const auto b = Vereinsdaten::LeseBankverbindung(5);
    QVERIFY(b);
    QCOMPARE(QStringList({Anzeige(b->kontoNr), Anzeige(b->bankName), Anzeige(b->kontoInhaber),
                          Anzeige(b->blz), Anzeige(b->bic), Anzeige(b->iban)}),
             QStringList(
                 {"123456", "Sparkasse", "TSV", "76050101", "SSKNDE77", "DE02760501010000123456"}));
}

QTEST_GUILESS_MAIN(tst_Vereinsdaten)
#include "tst_Vereinsdaten.moc"
