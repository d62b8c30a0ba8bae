/*
 * Checks two date helpers of the member table import. SerialDatum turns a spreadsheet-style day
 * count into a date. ScanDatumOderHeute reads a typed date and falls back to a given day when the
 * text is not a whole valid date. Each is a data-driven Qt test whose rows pair an input with the
 * expected date.
 */
#include "core/import/MitgliederTabelle.h"

#include <QTest>

class TestMitgliederTabelle : public QObject {
    Q_OBJECT
private slots:
    void serialDatum_data();
    void serialDatum();
    void scanDatum_data();
    void scanDatum();
};

void TestMitgliederTabelle::serialDatum_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QDate>("date");
    QTest::newRow("day 0") << qint64(0) << QDate(1899, 12, 30);
    // Day 0 is 30 December 1899, so 60 lands on 28 February 1900 and 61 on 1 March: the count runs
    // through February 1900 without a 29th.
    QTest::newRow("1900 is no leap year") << qint64(60) << QDate(1900, 2, 28);
    QTest::newRow("after it") << qint64(61) << QDate(1900, 3, 1);
    QTest::newRow("1970") << qint64(25569) << QDate(1970, 1, 1);
    QTest::newRow("2000") << qint64(36526) << QDate(2000, 1, 1);
    QTest::newRow("2000 is a leap year") << qint64(36585) << QDate(2000, 2, 29);
    QTest::newRow("end of 2025") << qint64(46022) << QDate(2025, 12, 31);
    QTest::newRow("start of 2026") << qint64(46023) << QDate(2026, 1, 1);
}

void TestMitgliederTabelle::serialDatum() {
    QFETCH(qint64, n);
    QFETCH(QDate, date);
    QCOMPARE(SerialDatum(n), date);
}

void TestMitgliederTabelle::scanDatum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // This day is passed as the fallback in scanDatum. Rows expecting it are texts the scanner
    // refuses, while an empty text gives a null date instead.
    const QDate today(2026, 3, 15);
    QTest::newRow("German date") << "24.12.1980" << QDate(1980, 12, 24);
    QTest::newRow("any separators") << " 1-2/1975 " << QDate(1975, 2, 1);
    QTest::newRow("with a time") << "24.12.1980 13:45" << QDate(1980, 12, 24);
    QTest::newRow("year from today") << "24.12." << QDate(2026, 12, 24);
    QTest::newRow("month and year from today") << "7" << QDate(2026, 3, 7);
    // A two-digit year is not widened: "80" gives year 80, not 1980.
    QTest::newRow("year as written") << "1.1.80" << QDate(80, 1, 1);
    QTest::newRow("empty: null date") << "" << QDate();
    QTest::newRow("blank: today") << " " << today;
    QTest::newRow("a year is no day") << "1975" << today;
    QTest::newRow("day number") << "25569" << today;
    QTest::newRow("month 13") << "24.13.1980" << today;
    QTest::newRow("30 February") << "30.02.1980" << today;
    QTest::newRow("a word") << "unbekannt" << today;
    QTest::newRow("month name") << "24. Dezember 1980" << today;
    QTest::newRow("huge numbers") << "1.1.99999999999999999999" << today;
}

void TestMitgliederTabelle::scanDatum() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(ScanDatumOderHeute(text, QDate(2026, 3, 15)), date);
}

QTEST_APPLESS_MAIN(TestMitgliederTabelle)
#include "tst_MitgliederTabelle.moc"
