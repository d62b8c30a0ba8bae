/*
 * Tests the dialog that shows the year stored under the key ErfassungsJahr in CFG_VALS and lets
 * the user set a new one. Each test builds its own scratch database through ConfigDb and fixes the
 * clock before the dialog is built, so the shown year and the allowed range follow from the chosen
 * date. The tests then set the spin field, call Setzen directly or through the button, and compare
 * the stored rows, the label, EJahr and GetErfassungsJahr. cleanup passes a null date after every
 * test so that no fixed date is left set for the next one.
 */
#include "app/ErfassungsjahrDlg.h"
#include "core/Clock.h"
#include "db/SqlExc.h"
#include "support/ReadDenied.h"
#include "support/SqlFailureText.h"
#include "support/TestSeams.h"
#include "ui/Button.h"
#include "ui/EditIntSpin.h"
#include "ui/Label.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// The configuration table alone, in a scratch database.
struct ConfigDb {
    ScratchProgramDir dir;
    // As a later member, db is destroyed before dir, so the database goes before its folder does.
    std::unique_ptr<ScratchDatabase> db;
    ConfigDb() {
        db = std::make_unique<ScratchDatabase>(dir.file("Zelvor.db3"));
        exec("create table CFG_VALS (ID integer primary key, Conf_Name text, Conf_Val text)");
        // A second key in the table, so every query on the year has to filter by Conf_Name.
        exec("insert into CFG_VALS (Conf_Name, Conf_Val) values ('KVQ_Name', 'Zelvor')");
    }
    static void exec(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q;
        q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        // A failing QVERIFY2 returns only from this helper; the failure is recorded, but the
        // calling test goes on.
        QVERIFY2(q.exec(), qPrintable(sql));
    }
    static void setYear(const QString& value) {
        // Each call adds one more row and replaces nothing, so two calls leave two rows of the
        // key.
        exec("insert into CFG_VALS (Conf_Name, Conf_Val) values ('ErfassungsJahr', ?)", {value});
    }
    // The stored values of the key, in row order; Null values as "<null>".
    static QStringList years() {
        QSqlQuery q("select Conf_Val from CFG_VALS where Conf_Name = 'ErfassungsJahr' order by ID");
        QStringList values;
        while (q.next())
            values << (q.value(0).isNull() ? QString("<null>") : q.value(0).toString());
        return values;
    }
};
} // namespace

class TestErfassungsjahrDlg : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and after each data row.
    void cleanup() { Clock::setFixed(QDate()); }
    void layout();
    void yearAndRange_data();
    void yearAndRange();
    void setzenWritesEveryRowOfTheKey();
    void setzenInsertsTheMissingKey();
    void setzenWithoutChangeWritesNothing();
    void invalidEntryStoresEmptyText_data();
    void invalidEntryStoresEmptyText();
    void failedWriteKeepsLabelAndYear();
    void unreadableYearIsNotTheCurrentOne();
};

void TestErfassungsjahrDlg::layout() {
    ConfigDb db;
    Clock::setFixed(QDate(2026, 6, 1));
    ErfassungsjahrDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString("Erfassungsjahr setzen"));
    QCOMPARE(dlg.size(), QSize(236, 68));
    QCOMPARE(dlg.dv___0->text(), QString("Aktuelles Erfassungsjahr:"));
    QCOMPARE(dlg.EJahrSetzen->text(), QString("Setzen"));
    QVERIFY(dlg.EJahrLabel->font().bold());
    QCOMPARE(dlg.EJahrLabel->palette().color(QPalette::Disabled, QPalette::WindowText),
             QColor(0, 0, 255));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.EJahrInput->geometry(), QRect(12, 32, 124, 19));

    // The caption and the field's height follow the window; the rest stays.
    dlg.resize(336, 98);
    // The layout after a resize can arrive late, hence the retry. The caption grows with the
    // window: 236 to 336 is 100 more pixels, and 124 becomes 224.
    QTRY_COMPARE(dlg.dv___0->width(), 224);
    // The field's height follows the window's: 68 to 98 is 30 more, so 19 becomes 49.
    QCOMPARE(dlg.EJahrInput->geometry(), QRect(12, 32, 124, 49));
    QCOMPARE(dlg.EJahrLabel->geometry(), QRect(136, 8, 84, 19));
    QCOMPARE(dlg.EJahrSetzen->geometry(), QRect(136, 32, 84, 20));
}

void TestErfassungsjahrDlg::yearAndRange_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("configured"); // empty: no row
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    // The next year is allowed only from 1 May on, so on 30 April 2026 the range is 2026 to 2026.
    QTest::newRow("30 April: current year only")
        << QDate(2026, 4, 30) << "" << 2026 << 2026 << 2026;
    QTest::newRow("1 May: also the next year") << QDate(2026, 5, 1) << "" << 2026 << 2026 << 2027;
    QTest::newRow("31 December") << QDate(2026, 12, 31) << "" << 2026 << 2026 << 2027;
    QTest::newRow("1 January") << QDate(2027, 1, 1) << "" << 2027 << 2027 << 2027;
    // A stored year older than the current one is ignored: 2015 on 1 May 2026 shows 2026.
    QTest::newRow("older year shows the current one")
        << QDate(2026, 5, 1) << "2015" << 2026 << 2026 << 2027;
    // A stored next year is shown, while the range still starts at the current year.
    QTest::newRow("next year in force, back to the current one")
        << QDate(2026, 5, 1) << "2027" << 2027 << 2026 << 2027;
    QTest::newRow("next year in force before May")
        << QDate(2027, 1, 1) << "2027" << 2027 << 2027 << 2027;
    QTest::newRow("no digits") << QDate(2026, 5, 1) << "abc" << 2026 << 2026 << 2027;
    // The leading blank and the trailing letter are skipped, so the text reads as 2027. Even on 30
    // April that stored next year raises max to 2027.
    QTest::newRow("blank, digits, letter")
        << QDate(2026, 4, 30) << " 2027x" << 2027 << 2026 << 2027;
}

void TestErfassungsjahrDlg::yearAndRange() {
    QFETCH(QDate, today);
    QFETCH(QString, configured);
    QFETCH(int, year);
    QFETCH(int, min);
    QFETCH(int, max);
    ConfigDb db;
    if (!configured.isEmpty())
        db.setYear(configured);
    Clock::setFixed(today);

    ErfassungsjahrDlg dlg;
    // The year must agree in all four places: the member, the getter, the label and the spin
    // field.
    QCOMPARE(dlg.EJahr, year);
    QCOMPARE(dlg.GetErfassungsJahr(), year);
    QCOMPARE(dlg.EJahrLabel->text(), QString::number(year));
    QCOMPARE(dlg.EJahrInput->value(), QVariant(year));
    QCOMPARE(dlg.EJahrInput->min(), min);
    QCOMPARE(dlg.EJahrInput->max(), max);
}

void TestErfassungsjahrDlg::setzenWritesEveryRowOfTheKey() {
    ConfigDb db;
    db.setYear("2015");
    db.setYear("2016");
    Clock::setFixed(QDate(2026, 5, 1));

    ErfassungsjahrDlg dlg;
    dlg.EJahrInput->setValue(2027);
    dlg.EJahrSetzen->click();
    // Every row of the key is overwritten, not only the first one.
    QCOMPARE(db.years(), QStringList({"2027", "2027"}));
    QCOMPARE(dlg.EJahrLabel->text(), QString("2027"));
    QCOMPARE(dlg.EJahr, 2027);
    QCOMPARE(dlg.GetErfassungsJahr(), 2027);

    // Back to the current year: stored as well.
    dlg.EJahrInput->setValue(2026);
    // Calling the slot directly acts as the button's click does.
    dlg.Setzen();
    QCOMPARE(db.years(), QStringList({"2026", "2026"}));
    QCOMPARE(dlg.EJahrLabel->text(), QString("2026"));
}

void TestErfassungsjahrDlg::setzenInsertsTheMissingKey() {
    ConfigDb db;
    Clock::setFixed(QDate(2026, 8, 15));
    ErfassungsjahrDlg dlg;
    dlg.EJahrInput->setValue(2027);
    dlg.Setzen();
    // With no row of the key, Setzen inserts one.
    QCOMPARE(db.years(), QStringList({"2027"}));
    QCOMPARE(dlg.EJahrLabel->text(), QString("2027"));
}

void TestErfassungsjahrDlg::setzenWithoutChangeWritesNothing() {
    ConfigDb db;
    db.setYear("2015");
    Clock::setFixed(QDate(2026, 5, 1));
    ErfassungsjahrDlg dlg;
    dlg.Setzen();
    // The shown 2026 is unchanged, so the stored 2015 is left as it is, even though it is not what
    // the dialog shows.
    QCOMPARE(db.years(), QStringList({"2015"}));
    QCOMPARE(dlg.EJahrLabel->text(), QString("2026"));
}

void TestErfassungsjahrDlg::invalidEntryStoresEmptyText_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("empty") << "";
    QTest::newRow("beyond the next year") << "2028";
    QTest::newRow("before the current year") << "2025";
    QTest::newRow("sign only") << "-";
}

void TestErfassungsjahrDlg::invalidEntryStoresEmptyText() {
    QFETCH(QString, entry);
    ConfigDb db;
    db.setYear("2027");
    Clock::setFixed(QDate(2026, 5, 1));
    ErfassungsjahrDlg dlg;
    QCOMPARE(dlg.EJahr, 2027);

    dlg.EJahrInput->setText(entry);
    dlg.Setzen();
    // Each invalid entry (empty, out of range or a sign alone) stores empty text and empties the
    // label.
    QCOMPARE(db.years(), QStringList({""}));
    QCOMPARE(dlg.EJahrLabel->text(), QString());
    // With the empty text the current year is in force again.
    QCOMPARE(dlg.GetErfassungsJahr(), 2026);

    // A second invalid entry finds nothing to change.
    db.exec("update CFG_VALS set Conf_Val = 'x' where Conf_Name = 'ErfassungsJahr'");
    dlg.Setzen();
    QCOMPARE(db.years(), QStringList({"x"}));
}

void TestErfassungsjahrDlg::failedWriteKeepsLabelAndYear() {
    ConfigDb db;
    db.setYear("2026");
    // Every update of the table now aborts with the message no, so the write in Setzen fails.
    db.exec("create trigger refuse before update on CFG_VALS begin select raise(abort, 'no'); end");
    Clock::setFixed(QDate(2026, 5, 1));
    RecordingPrompt prompt;
    ErfassungsjahrDlg dlg;
    dlg.EJahrInput->setValue(2027);
    dlg.Setzen();
    // the tag with both of its brackets
    QCOMPARE(prompt.texts(),
             QStringList{NichtGespeichert + "[ErfassungsjahrDlg::setConfigVal() no]"});
    // After the failed write the stored row, the label and EJahr all keep 2026.
    QCOMPARE(db.years(), QStringList({"2026"}));
    QCOMPARE(dlg.EJahrLabel->text(), QString("2026"));
    QCOMPARE(dlg.EJahr, 2026);
}

// A stored year that cannot be read is not taken for the current year: the one box, and the
// dialog sets nothing (it would store a year chosen against the wrong one).
void TestErfassungsjahrDlg::unreadableYearIsNotTheCurrentOne() {
    ConfigDb db;
    db.setYear("2030");
    Clock::setFixed(QDate(2026, 5, 1));
    RecordingPrompt prompt;
    // Reading Conf_Val of CFG_VALS fails while this object lives.
    ReadDenied denied("CFG_VALS", "Conf_Val");
    ErfassungsjahrDlg dlg;
    QVERIFY(!dlg.Gelesen());
    QCOMPARE(prompt.texts().size(), 1);
    QVERIFY2(
        prompt.texts()[0].startsWith(NichtGelesen + "[ErfassungsjahrDlg::GetErfassungsJahr() "),
        qPrintable(prompt.texts()[0]));
    // With the year unread, both the button and the field are disabled.
    QVERIFY(!dlg.EJahrSetzen->isEnabled());
    QVERIFY(!dlg.EJahrInput->isEnabled());
    // The getter throws instead of falling back to the current year.
    QVERIFY_THROWS_EXCEPTION(SqlExc, dlg.GetErfassungsJahr());
}

QTEST_MAIN(TestErfassungsjahrDlg)
#include "tst_ErfassungsjahrDlg.moc"
