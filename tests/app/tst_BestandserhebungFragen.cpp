#include "app/ZelvorMain.h"
#include "support/QueryRows.h"
#include "support/RealStart.h"
#include "support/SampleClubData.h"
#include "support/WindowAccess.h"
#include "ui/TabCtrl.h"

#include <QTabBar>
#include <QTest>

// The three commands that delete or replace the stored census of the year ("… komplett
// löschen", "… vom Vorjahr Übernehmen", "… neu berechnen") ask first when the club holds one.
// The question names the club, the year and what is lost; "Nein" is the default, so Return
// and Esc change nothing, and "Ja" runs the command. From the window as a real start leaves
// it, with the data of a club office, each button reached with the keys.
class tst_BestandserhebungFragen : public QObject {
    Q_OBJECT
private slots:
    void asksBeforeTheCensusIsLost_data();
    void asksBeforeTheCensusIsLost();
};

namespace {
// The club's census of `jahr`, row by row, with the rows' ids.
QList<QStringList> censusOf(int jahr, bool withIds) {
    return QueryRows(QStringLiteral("select %1 Verband_ID, jahrgang, aktiv_mann, aktiv_frau "
                                    "from BESTAND where ErfassungsJahr = %2 and Verein_ID = "
                                    "(select ID from VEREIN where idobject = 100101) order by "
                                    "Verband_ID, jahrgang")
                         .arg(withIds ? "ID," : "")
                         .arg(jahr));
}
} // namespace

void tst_BestandserhebungFragen::asksBeforeTheCensusIsLost_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("what"); // what the question says is lost
    QTest::addColumn<QString>("answer");
    const int jahr = SampleClubData::Jahr();
    const QList<QStringList> commands{
        {"Bestandserhebung", "BeDelBtn", "wird komplett gelöscht"},
        {"Bestandserhebung", "BeVorjahrBtn",
         QStringLiteral("wird durch die Bestandserhebung des Vorjahres %1 ersetzt").arg(jahr - 1)},
        {"Mitglieder Liste", "BeBerechnBtn", "wird aus der Mitgliederliste neu berechnet"}};
    for (const QStringList& c : commands)
        for (const char* answer : {"Return", "Esc", "Ja"})
            QTest::addRow("%s, %s", qPrintable(c[1]), answer) << c[0] << c[1] << c[2] << answer;
}

void tst_BestandserhebungFragen::asksBeforeTheCensusIsLost() {
    QFETCH(QString, tab);
    QFETCH(QString, button);
    QFETCH(QString, what);
    QFETCH(QString, answer);
    RealStart start(SampleClubData::Store);
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    ZelvorMain& w = start.Window();
    const int jahr = SampleClubData::Jahr();
    const QList<QStringList> before = censusOf(jahr, true);
    QVERIFY(before.size() > 3);
    const QList<QStringList> lastYear = censusOf(jahr - 1, false);
    QVERIFY(!lastYear.isEmpty());

    // The page chosen with the mouse, the button reached with Shift+Tab from its first input.
    QVERIFY(RealStart::ClickTab(WindowAccess(w).Tabs().tabBar(), tab));
    QWidget* target = w.findChild<QWidget*>(button);
    QVERIFY(target);
    for (int i = 0; i < 30 && RealStart::Focus() != target; ++i)
        RealStart::Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(RealStart::Focus(), target);

    const auto space = [] { RealStart::Key(Qt::Key_Space); };
    const QString asked = answer == "Ja"       ? RealStart::AnswerBox(space, "Ja")
                          : answer == "Return" ? RealStart::AnswerBox(space, Qt::Key_Return)
                                               : RealStart::AnswerBox(space, Qt::Key_Escape);
    QVERIFY2(asked.startsWith(QStringLiteral("Die Bestandserhebung %1 des Vereins %2 ")
                                  .arg(jahr)
                                  .arg(QString::fromUtf8(SampleClubData::Verein))),
             qPrintable(asked));
    QVERIFY2(asked.contains(what), qPrintable(asked));

    const QList<QStringList> after = censusOf(jahr, answer != "Ja");
    if (answer != "Ja")
        QCOMPARE(after, before);
    else if (button == "BeDelBtn")
        QCOMPARE(after, QList<QStringList>());
    else if (button == "BeVorjahrBtn")
        QCOMPARE(after, lastYear);
    else // six members of six birth years, in three associations
        QCOMPARE(QueryValue(QStringLiteral("select count(*) from BESTAND where ErfassungsJahr = "
                                           "%1 and Verein_ID = (select ID from VEREIN where "
                                           "idobject = 100101)")
                                .arg(jahr)),
                 QString("12"));
    QCOMPARE(censusOf(jahr - 1, false), lastYear);
}

QTEST_MAIN(tst_BestandserhebungFragen)
#include "tst_BestandserhebungFragen.moc"
