#include "ui/GridToolBar.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

class tst_GridToolBar : public QObject {
    Q_OBJECT
private slots:
    void buttonsFollowTheActions();
};

void tst_GridToolBar::buttonsFollowTheActions() {
    GridToolBar bar;
    QAction neu("Neu"), bearbeiten("Bearbeiten"), loeschen("Löschen");
    bar.addActions({&neu, &bearbeiten, &loeschen});
    bar.resize(400, bar.heightForWidth(400));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const auto places = [&] {
        QList<QRect> r;
        for (QAction* a : {&neu, &bearbeiten, &loeschen})
            r << (bar.buttonFor(a)->isVisible() ? bar.buttonFor(a)->geometry() : QRect());
        return r;
    };
    const QList<QRect> before = places();
    QVERIFY(before[0].right() < before[1].left() && before[1].right() < before[2].left());

    // Enabled and disabled, as on every reload of a grid: the buttons stay where they are.
    bearbeiten.setEnabled(false);
    loeschen.setEnabled(false);
    QCOMPARE(places(), before);
    QVERIFY(!bar.buttonFor(&bearbeiten)->isEnabled());
    bearbeiten.setEnabled(true);
    QVERIFY(bar.buttonFor(&bearbeiten)->isEnabled());
    QCOMPARE(places(), before);

    // A hidden action's button goes, and the next one takes its place; shown again, it returns.
    bearbeiten.setVisible(false);
    QCOMPARE(places(),
             QList<QRect>({before[0], QRect(), QRect(before[1].topLeft(), before[2].size())}));
    bearbeiten.setVisible(true);
    QCOMPARE(places(), before);

    // Too narrow for one row: the buttons continue on a second.
    bar.resize(before[1].right() + 4, bar.heightForWidth(before[1].right() + 4));
    QCOMPARE(bar.buttonFor(&loeschen)->geometry().left(), before[0].left());
    QVERIFY(bar.buttonFor(&loeschen)->geometry().top() > before[0].bottom());
}

QTEST_MAIN(tst_GridToolBar)
#include "tst_GridToolBar.moc"
