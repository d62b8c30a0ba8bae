/*
 * Checks NichtLeereZeilen, which splits the raw bytes of an import file into numbered lines. Each
 * non-empty line comes back with its bytes and its position among the non-empty lines, starting at
 * 1.
 */
#include "core/import/DateiZeilen.h"

#include <QTest>

// How a line-based import file falls into lines: LF, CR LF and a CR alone each end a line,
// empty lines are neither returned nor counted.
class tst_DateiZeilen : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
};

void tst_DateiZeilen::lines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected"); // "number:bytes"

    const QStringList abc{"1:a", "2:b", "3:c"};
    QTest::newRow("LF") << QByteArray("a\nb\nc\n") << abc;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc\r\n") << abc;
    QTest::newRow("CR alone, as older office programs write") << QByteArray("a\rb\rc\r") << abc;
    QTest::newRow("mixed, no end after the last line") << QByteArray("a\r\nb\rc") << abc;
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb\n\rc") << abc;
    QTest::newRow("empty lines of each kind are skipped")
        << QByteArray("\r\n\ra\r\r\n\n\rb\n\n\r\r\nc\r\r") << abc;
    QTest::newRow("blanks and NUL bytes make a line")
        << QByteArrayLiteral(" \r\0\0\r\n\t\n")
        << QStringList{"1: ", QStringLiteral("2:\0\0"), "3:\t"};
    QTest::newRow("only line ends") << QByteArray("\r\n\r\r\n\n") << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void tst_DateiZeilen::lines() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const DateiZeile& z : NichtLeereZeilen(file))
        got << QString::number(z.zeile) + ":" + QString::fromLatin1(z.bytes);
    QCOMPARE(got, expected);
}

QTEST_MAIN(tst_DateiZeilen)
#include "tst_DateiZeilen.moc"
