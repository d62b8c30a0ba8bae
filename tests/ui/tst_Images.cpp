/*
 * Checks the Images lookup for five pictures, comparing the results by id, by index, by resource
 * path and through the named accessors. Each way must give an equal picture of the listed size,
 * and that picture must have some drawn pixels. An unknown id or an index outside 0 to 4 gives a
 * null image.
 */
#include "ui/Images.h"

#include <QFile>
#include <QTest>

class TestImages : public QObject {
    Q_OBJECT
private slots:
    void everyImageHasItsSize_data();
    void everyImageHasItsSize();
    void unknownIdGivesNullImage();
};

void TestImages::everyImageHasItsSize_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("size");
    QTest::newRow("LargeIcon") << 0 << "LargeIcon" << QSize(32, 32);
    QTest::newRow("SmallIcon") << 1 << "SmallIcon" << QSize(16, 16);
    QTest::newRow("AusrufeLarge") << 2 << "AusrufeLarge" << QSize(32, 32);
    QTest::newRow("AusrufeSmall") << 3 << "AusrufeSmall" << QSize(16, 16);
    QTest::newRow("logo") << 4 << "logo" << QSize(138, 57);
}

void TestImages::everyImageHasItsSize() {
    QFETCH(int, index);
    QFETCH(QString, id);
    QFETCH(QSize, size);
    // The order of ids() defines each picture's index.
    QCOMPARE(Images::ids().value(index), id);

    const QImage byId = Images::Get(id);
    QVERIFY(!byId.isNull());
    QCOMPARE(byId.size(), size);
    QCOMPARE(Images::Get(index), byId);

    // Other code looks the pictures up by their resource path.
    QCOMPARE(Images::path(id), QString(":/images/%1.png").arg(id));
    QVERIFY(QFile::exists(Images::path(id)));
    QCOMPARE(QImage(Images::path(id)).size(), size);

    // The named accessors hand out the same pictures.
    const QImage named[] = {Images::LargeIcon(), Images::SmallIcon(), Images::AusrufeLarge(),
                            Images::AusrufeSmall(), Images::logo()};
    // The array follows ids() order, so the same index picks the matching accessor.
    QCOMPARE(named[index], byId);

    // Not an empty canvas: some pixels are drawn.
    const QImage argb = byId.convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            drawn += qAlpha(argb.pixel(x, y)) > 0;
    // More than an eighth of the pixels must be non-transparent; a 16×16 icon needs more than 32.
    QVERIFY(drawn > argb.width() * argb.height() / 8);
}

void TestImages::unknownIdGivesNullImage() {
    QVERIFY(Images::Get("Unbekannt").isNull());
    // 5 is one past the last index.
    QVERIFY(Images::Get(5).isNull());
    QVERIFY(Images::Get(-1).isNull());
    QCOMPARE(Images::ids().size(), 5);
}

QTEST_MAIN(TestImages)
#include "tst_Images.moc"
