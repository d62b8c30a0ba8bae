/*
 * Tests ScanInt and ScanInt64, which read a leading integer from text and return no value when
 * none is there or it does not fit the type. The rows show the rules: leading blanks and tabs are
 * skipped, and one sign may stand directly before the digits. Reading stops at the first
 * non-digit, and overflow gives no value instead of a clamped one.
 */
#include "core/ScanInt.h"

#include <QTest>

class TestScanInt : public QObject {
    Q_OBJECT
private slots:
    void scan_data();
    void scan();
    void scan64();
};

void TestScanInt::scan_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasNumber");
    QTest::addColumn<int>("number");

    QTest::newRow("plain") << "2018" << true << 2018;
    QTest::newRow("leading blanks and tab") << " \t 2018" << true << 2018;
    QTest::newRow("stops at a letter") << " 2018x9" << true << 2018;
    QTest::newRow("plus sign") << "+2017" << true << 2017;
    QTest::newRow("minus sign") << "-5" << true << -5;
    QTest::newRow("blank after the sign") << "- 5" << false << 0;
    QTest::newRow("two signs") << "+-5" << false << 0;
    QTest::newRow("letters only") << "abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("largest int") << "2147483647" << true << 2147483647;
    // Written as -2147483647 - 1 because 2147483648 on its own does not fit int.
    QTest::newRow("smallest int") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("beyond int") << "2147483648" << false << 0;
    QTest::newRow("far beyond int") << "99999999999999999999" << false << 0;
}

void TestScanInt::scan() {
    QFETCH(QString, text);
    QFETCH(bool, hasNumber);
    QFETCH(int, number);
    const std::optional<int> got = ScanInt(text);
    // When there is no number, only its absence is checked and the number column is ignored.
    QCOMPARE(got.has_value(), hasNumber);
    if (hasNumber)
        QCOMPARE(*got, number);
}

void TestScanInt::scan64() {
    QCOMPARE(ScanInt64(u"0012345678"), std::optional<qint64>(12345678));
    // Trailing blanks are allowed as well, and leading zeros do not change the value.
    QCOMPARE(ScanInt64(u" 9876543210 "), std::optional<qint64>(9876543210LL));
    QCOMPARE(ScanInt64(u"9223372036854775807"), std::optional<qint64>(LLONG_MAX));
    QCOMPARE(ScanInt64(u"-9223372036854775808"), std::optional<qint64>(LLONG_MIN));
    // One past either end of qint64 gives no value rather than wrapping.
    QCOMPARE(ScanInt64(u"9223372036854775808"), std::nullopt);
    QCOMPARE(ScanInt64(u"-9223372036854775809"), std::nullopt);
    QCOMPARE(ScanInt64(u"          "), std::nullopt);
}

QTEST_APPLESS_MAIN(TestScanInt)
#include "tst_ScanInt.moc"
