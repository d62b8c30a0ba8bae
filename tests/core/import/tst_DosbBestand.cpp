/*
 * Checks ReadDosbBestand, which reads the census file into one record per non-empty line of 86
 * bytes, taking sport number, birth year and active men and women as optional numbers. A line of
 * any other length sets falscheLaenge to its line number and ends the reading, while records
 * before it are kept. Lines split as in NichtLeereZeilen: LF, CR LF and a CR alone all end a line,
 * and empty lines are not counted.
 */
#include "core/import/DosbBestand.h"
#include "core/import/DosbSaetze.h"
#include "support/DosbRecords.h"

#include <QTest>

namespace {
QByteArray satz(const QByteArray& sparte, const QByteArray& jahrgang, const QByteArray& mann,
                const QByteArray& frau) {
    const QByteArray s = DosbBestandZeile(sparte, jahrgang, mann, frau);
    // 86 bytes is the record length the reader accepts, and the assertion stops the run early if
    // DosbBestandZeile ever builds another length.
    Q_ASSERT(s.size() == 86);
    return s;
}

// "line:sport:year:men:women", "-" for no number.
QStringList describe(const DosbBestandDatei& d) {
    const auto n = [](const std::optional<int>& v) { return v ? QString::number(*v) : "-"; };
    QStringList out;
    for (const DosbBestandSatz& s : d.saetze)
        out << QStringList{QString::number(s.zeile), n(s.sparten_nr), n(s.jahrgang),
                           n(s.aktiv_mann), n(s.aktiv_frau)}
                   .join(':');
    return out;
}
} // namespace

class TestDosbBestand : public QObject {
    Q_OBJECT
private slots:
    void records_data();
    void records();
    void crlfReadsLikeLf();
    void message();
};

void TestDosbBestand::records_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("falscheLaenge");

    const QByteArray a = satz("3", "1975", "2", "1");
    const QByteArray b = satz("0", "2001", "10", "12");
    QTest::newRow("fields") << a + "\n" + b + "\n"
                            << QStringList{"1:3:1975:2:1", "2:0:2001:10:12"} << 0;
    QTest::newRow("no line end at the end") << a << QStringList{"1:3:1975:2:1"} << 0;
    QTest::newRow("empty lines skipped and not counted")
        << "\n" + a + "\n\n\r\n" + b + "\n\n"
        << QStringList{"1:3:1975:2:1", "2:0:2001:10:12"} << 0;
    QTest::newRow("blank fields give no number") << satz("", "", "", "") + "\n"
                                                 << QStringList{"1:-:-:-:-"} << 0;
    QTest::newRow("signs and leading zeros") << satz("-1", "+980", "00000007", "-3") + "\n"
                                             << QStringList{"1:-1:980:7:-3"} << 0;
    // Each field is read as digits up to the first non-digit: "12ab" gives 12, "19x5" gives 19, "4
    // 4" gives 4, and an empty field gives no number.
    QTest::newRow("digits stop at a letter") << satz("12ab", "19x5", "4 4", "") + "\n"
                                             << QStringList{"1:12:19:4:-"} << 0;
    QTest::newRow("third line of 85 characters")
        << a + "\r\n" + b + "\r\n" + a.left(85) + "\r\n" + a + "\r\n"
        << QStringList{"1:3:1975:2:1", "2:0:2001:10:12"} << 3;
    QTest::newRow("87 characters") << a + " \n" << QStringList{} << 1;
    QTest::newRow("a line of blanks counts") << a + "\n \n" << QStringList{"1:3:1975:2:1"} << 2;
    QTest::newRow("very long line") << a + "\n" + QByteArray(5000, '1') + "\n"
                                    << QStringList{"1:3:1975:2:1"} << 2;
    QTest::newRow("a CR alone ends a line too")
        << a + "\r\r\n" + b + "\r" << QStringList{"1:3:1975:2:1", "2:0:2001:10:12"} << 0;
    QTest::newRow("empty file") << QByteArray() << QStringList{} << 0;
}

void TestDosbBestand::records() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QFETCH(int, falscheLaenge);
    const DosbBestandDatei d = ReadDosbBestand(file);
    QCOMPARE(describe(d), expected);
    QCOMPARE(d.falscheLaenge, falscheLaenge);
}

void TestDosbBestand::crlfReadsLikeLf() {
    QByteArray lf = satz("3", "1975", "2", "1") + "\n\n" + satz("35", "1960", "0", "1") + "\n";
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QCOMPARE(describe(ReadDosbBestand(crlf)), describe(ReadDosbBestand(lf)));
    // Under CR LF, the empty line between the two records must not yield an extra record.
    QCOMPARE(ReadDosbBestand(crlf).saetze.size(), 2);
    QByteArray cr = lf;
    cr.replace("\n", "\r");
    QCOMPARE(describe(ReadDosbBestand(cr)), describe(ReadDosbBestand(lf)));
}

void TestDosbBestand::message() {
    // The message puts a line break before the line number.
    QCOMPARE(FalscheDatensatzlaenge(3), QString("Falsche Datensatzlaenge in Zeile \n3"));
}

QTEST_APPLESS_MAIN(TestDosbBestand)
#include "tst_DosbBestand.moc"
