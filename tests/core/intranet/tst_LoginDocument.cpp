#include "core/Feedback.h"
#include "core/intranet/LoginDocument.h"
#include "db/Sql.h"
#include "db/SqlExc.h"
#include "support/QueryRows.h"
#include "support/StartedClubDatabase.h"

#include <QElapsedTimer>
#include <QTest>

// The login document of a user with many clubs as the window sees it while it is read.
class tst_LoginDocument : public QObject {
    Q_OBJECT
private slots:
    void clubSelectorRefilledAtMostEvery50Ms();
    void lastRefillShowsTheMembers();
    void boardAfterReadingTwice_data();
    void boardAfterReadingTwice();
};

namespace {
// A window that takes a millisecond to show each step of the progress.
class SlowFeedback : public Feedback {
public:
    void Failure(const QString& tag, const SqlExc& e) override { failures << tag + e.text(); }
    void Meldung(const QString& text) override { failures << text; }
    void ProgressOpen(const QString&, const QString&) override {}
    void ProgressStep(qint64, qint64) override { QThread::msleep(1); }
    void ProgressClose() override {}
    QStringList failures;
};

QByteArray manyClubs(int count) {
    QByteArray d = "<kvqdat><logininfo><benutzer>777</benutzer><userMD5></userMD5></logininfo>"
                   "<kvqperspectives>";
    for (int c = 0; c < count; ++c)
        d += "<p><verein><idobject>" + QByteArray::number(500 + c) + "</idobject><Kurzname>V" +
             QByteArray::number(c) + "</Kurzname></verein></p>";
    return d + "</kvqperspectives></kvqdat>";
}
} // namespace

// 60 records of about 10 ms each: the selector is refilled after the first record, then no
// more often than every 50 ms, and after the last record with every club.
void tst_LoginDocument::clubSelectorRefilledAtMostEvery50Ms() {
    StartedClubDatabase db;
    SlowFeedback feedback;
    LoginDocument reader(feedback);
    QElapsedTimer clock;
    QList<qint64> at;
    QList<int> clubsSeen;
    reader.ClubRead = [&] {
        at << clock.elapsed();
        clubsSeen << QueryRows("select count(*) from VEREIN")[0][0].toInt();
    };
    clock.start();
    QVERIFY(!reader.ParseLoginInfo(manyClubs(60)));
    const qint64 elapsed = clock.elapsed();
    QVERIFY(feedback.failures.isEmpty());

    QCOMPARE(clubsSeen.first(), 1);
    QCOMPARE(clubsSeen.last(), 60);
    QVERIFY2(at.size() >= 3, qPrintable(QString::number(at.size()))); // also while reading
    QVERIFY2(at.size() <= elapsed / LoginDocument::ClubReadMs + 2,
             qPrintable(QString("%1 refills in %2 ms").arg(at.size()).arg(elapsed)));
    for (qsizetype i = 1; i + 1 < at.size(); ++i)
        QVERIFY2(at[i] - at[i - 1] >= LoginDocument::ClubReadMs,
                 qPrintable(QString("%1 ms after the one before").arg(at[i] - at[i - 1])));
    QCOMPARE(QueryRows("select count(*) from VEREIN")[0][0], QString("60"));
}

// Reading the document again gives each club a new row; its members, departments and census
// follow after the last record. The last refill of the window comes after that: until the
// census download that follows has ended, the member list shows the club's members, not none.
void tst_LoginDocument::lastRefillShowsTheMembers() {
    StartedClubDatabase db;
    SlowFeedback feedback;
    LoginDocument reader(feedback);
    QVERIFY(!reader.ParseLoginInfo(manyClubs(3)));
    Sql().ExecuteX("insert into PERSON (NachName, Verein_ID, MitgliedArt) select 'Huber', ID, 1 "
                   "from VEREIN where idobject in (500, 502)");
    const QString members =
        QStringLiteral("select VEREIN.idobject, count(PERSON.ID) from VEREIN left join PERSON on "
                       "PERSON.Verein_ID = VEREIN.ID group by VEREIN.idobject order by 1");
    const QList<QStringList> stored{{"500", "1"}, {"501", "0"}, {"502", "1"}};
    QCOMPARE(QueryRows(members), stored);
    QList<QList<QStringList>> seen;
    reader.ClubRead = [&] { seen << QueryRows(members); };
    QVERIFY(!reader.ParseLoginInfo(manyClubs(3)));
    QVERIFY(feedback.failures.isEmpty());
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.last(), stored);
    QCOMPARE(QueryRows(members), stored);
}

namespace {
class QuietFeedback : public Feedback {
public:
    void Failure(const QString& tag, const SqlExc& e) override { failures << tag + e.text(); }
    void Meldung(const QString& text) override { failures << text; }
    void ProgressOpen(const QString&, const QString&) override {}
    void ProgressStep(qint64, qint64) override {}
    void ProgressClose() override {}
    QStringList failures;
};

// Clubs 500 and 700 bring a board under § 26 BGB (kinds 1 and 3, and 2), club 600 none; club
// 600 is read last, so that it is the one remembered for the old id 0 of new clubs.
QByteArray boardDocument() {
    QByteArray d = "<kvqdat><logininfo><benutzer>777</benutzer><userMD5></userMD5></logininfo>"
                   "<FKT_ARTEN>";
    for (int art = 1; art <= 5; ++art)
        d += "<k><art>" + QByteArray::number(art) +
             "</art><Bezeichnung>Amt</Bezeichnung>"
             "<idobject>" +
             QByteArray::number(7000 + art) + "</idobject></k>";
    d += "</FKT_ARTEN><kvqperspectives>";
    const QList<QPair<int, QByteArray>> clubs = {
        {500, "<f>7001</f><f>7003</f>"}, {700, "<f>7002</f>"}, {600, ""}};
    for (const auto& [club, board] : clubs)
        d += "<p><verein><idobject>" + QByteArray::number(club) + "</idobject><Kurzname>V" +
             QByteArray::number(club) + "</Kurzname><verein26liste>" + board +
             "</verein26liste></verein></p>";
    return d + "</kvqperspectives></kvqdat>";
}

// Every board row with its club's federation id (NULL: the row names no club row).
const QString boardRows = QStringLiteral(
    "select VEREIN.idobject, VereinBGB26.Funktion from VereinBGB26 left join VEREIN on "
    "VEREIN.ID = VereinBGB26.Organisation order by 1, 2");
} // namespace

void tst_LoginDocument::boardAfterReadingTwice_data() {
    QTest::addColumn<QStringList>("before");  // before the first reading
    QTest::addColumn<QStringList>("between"); // between the two readings
    QTest::addColumn<QList<QStringList>>("rows");
    const QString n = "<null>";
    const QList<QStringList> first = {{"500", "1"}, {"500", "3"}, {"700", "2"}};
    QTest::newRow("the same document again") << QStringList() << QStringList() << first;
    // The board that the user gave a club whose record brings none follows the club.
    QTest::newRow("a club without a board list keeps its own")
        << QStringList()
        << QStringList{"insert into VereinBGB26 (Organisation, Funktion) select ID, 5 from VEREIN "
                       "where idobject = 600"}
        << QList<QStringList>{{"500", "1"}, {"500", "3"}, {"600", "5"}, {"700", "2"}};
    // Rows that name no club row, as earlier versions left them at every reading, go; none of
    // them becomes the board of a club new to the database.
    QTest::newRow("rows of earlier readings")
        << QStringList{"insert into VereinBGB26 (Organisation, Funktion) values (0, 4), (1, 4)"}
        << QStringList{"insert into VereinBGB26 (Organisation, Funktion) values (99, 4), (0, 5)"}
        << first;
}

// Reading the same document again leaves exactly the board rows of the first reading, and no
// row that names a club id that does not exist.
void tst_LoginDocument::boardAfterReadingTwice() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, between);
    QFETCH(QList<QStringList>, rows);
    StartedClubDatabase db;
    const auto run = [](const QStringList& statements) {
        for (const QString& s : statements) {
            Sql sql;
            QVERIFY2(sql.Execute(s), qPrintable(s + ": " + sql.GetLastError()));
        }
    };
    QuietFeedback feedback;
    run(before);
    QVERIFY(!LoginDocument(feedback).ParseLoginInfo(boardDocument()));
    const QList<QStringList> first = QueryRows(boardRows);
    QCOMPARE(first, (QList<QStringList>{{"500", "1"}, {"500", "3"}, {"700", "2"}}));
    run(between);
    QVERIFY(!LoginDocument(feedback).ParseLoginInfo(boardDocument()));
    QCOMPARE(QueryRows(boardRows), rows);
    QCOMPARE(feedback.failures, QStringList());
}

QTEST_MAIN(tst_LoginDocument)
#include "tst_LoginDocument.moc"
