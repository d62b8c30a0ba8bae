#include "ui/TextWidthBound.h"

#include <QFontMetricsF>
#include <QTableView>
#include <QTest>

// The bound of a text's width never lies below the width the text is laid out with, in the
// fonts the grids use on this machine, kerning included; texts whose characters change their
// neighbours' place or their own have no bound.
class TestTextWidthBound : public QObject {
    Q_OBJECT
private slots:
    void neverBelowTheLaidOutWidth_data();
    void neverBelowTheLaidOutWidth();
    void textsWithoutABound_data();
    void textsWithoutABound();
};

namespace {

QFont gridFont() {
    return QTableView().font();
}

QFont boldFont() {
    QFont bold("Arial");
    bold.setPixelSize(11);
    bold.setBold(true);
    return bold;
}

} // namespace

void TestTextWidthBound::neverBelowTheLaidOutWidth_data() {
    QTest::addColumn<QFont>("font");
    QTest::newRow("the grid's font") << gridFont();
    QTest::newRow("a bold row") << boldFont();
}

void TestTextWidthBound::neverBelowTheLaidOutWidth() {
    QFETCH(QFont, font);
    const QFontMetricsF metrics(font);
    TextWidthBound bound(font);
    // Every pair of the printable characters of Latin-1 (such as "-J", which kerning widens
    // in common fonts), then names, dates and numbers as the member lists hold them.
    QString chars;
    for (char16_t c = 0x20; c < 0x100; ++c)
        if (c < 0x7f || (c > 0xa0 && c != 0xad))
            chars += QChar(c);
    QStringList texts;
    for (const QChar a : chars)
        for (const QChar b : chars)
            texts << QString(a) + b;
    texts << "Leutheusser-Schnarrenberger"
          << "Müller-Lüdenscheidt; Groß"
          << "Abteilung 12; Abteilung 3;"
          << "01.01.1980"
          << "-1234567.25"
          << "«Æ»"
          << "WWWW"
          << "iiiiiii"
          << "Жуковский"
          << "Αθήνα" << QString();
    int wider = 0;
    for (const QString& text : texts) {
        const qreal most = bound(text);
        QVERIFY2(most >= 0, qPrintable(text));
        const qreal laidOut = metrics.horizontalAdvance(text);
        QVERIFY2(laidOut <= most, qPrintable("\"" + text + "\": " + QString::number(laidOut) +
                                             " > " + QString::number(most)));
        if (most > laidOut)
            ++wider;
    }
    // The bound is close: most texts are bounded by their very width.
    QVERIFY2(wider < texts.size() / 4, qPrintable(QString::number(wider)));
}

void TestTextWidthBound::textsWithoutABound_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << "Name\tVorname";
    QTest::newRow("new line") << "Zeile\nZeile";
    QTest::newRow("combining mark") << QString("Mu") + QChar(0x0308) + "ller";
    QTest::newRow("soft hyphen") << QString("Leicht") + QChar(0x00ad) + "athletik";
    QTest::newRow("Arabic") << QString::fromUtf8("نادي");
    QTest::newRow("outside the basic plane") << QString::fromUtf8("Ball \U0001F3D0");
}

void TestTextWidthBound::textsWithoutABound() {
    QFETCH(QString, text);
    TextWidthBound bound(gridFont());
    QCOMPARE(bound(text), qreal(-1));
    QFont spaced = gridFont();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    TextWidthBound inSpacedFont(spaced);
    QCOMPARE(inSpacedFont(QStringLiteral("Name")), qreal(-1));
}

QTEST_MAIN(TestTextWidthBound)
#include "tst_TextWidthBound.moc"
