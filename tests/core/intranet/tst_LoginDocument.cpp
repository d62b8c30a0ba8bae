#include "core/Feedback.h"
#include "core/intranet/LoginDocument.h"
#include "support/QueryRows.h"
#include "support/StartedClubDatabase.h"

#include <QElapsedTimer>
#include <QtTest>

// The login document of a user with many clubs as the window sees it while it is read.
class tst_LoginDocument : public QObject {
    Q_OBJECT
private slots:
    void clubSelectorRefilledAtMostEvery50Ms();
};

namespace {
// A window that takes a millisecond to show each step of the progress.
class SlowFeedback : public Feedback {
public:
    void Failure(const QString& tag, const SqlExc& e) override { failures << tag + e.text(); }
    void ProgressOpen(const QString&, const QString&) override {}
    void ProgressStep(qint64, qint64) override { QThread::msleep(1); }
    void ProgressClose() override {}
    QStringList failures;
};

QByteArray clubs(int count) {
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
    QVERIFY(!reader.ParseLoginInfo(clubs(60)));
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

QTEST_MAIN(tst_LoginDocument)
#include "tst_LoginDocument.moc"
