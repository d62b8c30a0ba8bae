#include "intranet/UploadAntwort.h"
#include "support/TestSeams.h"

#include <QTest>

// Reading the XML answer of an upload.
class tst_UploadAntwort : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void htmlPageGivesParseError();
};

void tst_UploadAntwort::answers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("shown");

    const QString fb = "Fehler bei der Übertragung der Sportaktivitäten";
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
    QTest::newRow("Ok") << QByteArray("<a>Ok</a>") << fb << true << QStringList();
    QTest::newRow("Ok with blanks") << QByteArray("<a> Ok </a>") << fb << true << QStringList();
    QTest::newRow("Ok with line break")
        << QByteArray(decl + "<antwort>\r\n Ok\r\n</antwort>") << fb << true << QStringList();
    QTest::newRow("element named Ok") << QByteArray("<a><Ok/></a>") << fb << true << QStringList();
    QTest::newRow("comment and processing instruction skipped")
        << QByteArray(decl + "<!-- x --><?pi y?><a><!-- z -->Ok</a>") << fb << true
        << QStringList();
    QTest::newRow("OK in capitals") << QByteArray("<a>OK</a>") << fb << false << QStringList{fb};
    QTest::newRow("ok in small letters")
        << QByteArray("<a>ok</a>") << fb << false << QStringList{fb};
    QTest::newRow("exception with umlaut bytes")
        << QByteArray(decl + "<a><exception>Verein \xe4nderung f\xfcr Gr\xf6\xdf"
                             "e verweigert</exception></a>")
        << fb << false << QStringList{"Verein änderung für Größe verweigert"};
    QTest::newRow("exception shown literally")
        << QByteArray("<a>Fehler<exception>&lt;b&gt;nicht&lt;/b&gt; erlaubt</exception></a>") << fb
        << false << QStringList{"<b>nicht</b> erlaubt"};
    QTest::newRow("empty exception gives fallback")
        << QByteArray("<a><exception/></a>") << fb << false << QStringList{fb};
    QTest::newRow("empty answer gives fallback") << QByteArray() << fb << false << QStringList{fb};
    QTest::newRow("document upload fallback")
        << QByteArray("<a>Fehler</a>") << UploadAntwort::UebertragungsFehler("<a>Fehler</a>")
        << false << QStringList{"Fehler bei der Uebertragung: <a>Fehler</a>"};
    QTest::newRow("census close: no box without exception text")
        << QByteArray("<a>Fehler</a>") << QString() << false << QStringList();
    QTest::newRow("census close: exception text shown")
        << QByteArray("<a><exception>Schon abgeschlossen</exception></a>") << QString() << false
        << QStringList{"Schon abgeschlossen"};
}

void tst_UploadAntwort::answers() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, fallback);
    QFETCH(bool, success);
    QFETCH(QStringList, shown);
    RecordingPrompt prompt;
    QCOMPARE(
        UploadAntwort::Lesen(answer, fallback, "ZelvorMain::HttpSendBeDat() XML parsing error: "),
        success);
    QCOMPARE(prompt.texts(), shown);
    for (const auto& s : prompt.shown)
        QCOMPARE(s.kind, Prompt::Kind::Exclamation);
}

void tst_UploadAntwort::htmlPageGivesParseError() {
    RecordingPrompt prompt;
    const QByteArray page = "<html><body><p>Fehler<br></body></html>";
    QVERIFY(!UploadAntwort::Lesen(page, UploadAntwort::UebertragungsFehler(page),
                                  "ZelvorMain::HttpSendVerDat() XML parsing error: "));
    QCOMPARE(prompt.shown.size(), 1);
    const QString text = prompt.shown[0].text;
    QVERIFY2(text.startsWith("ZelvorMain::HttpSendVerDat() XML parsing error: "), qPrintable(text));
    QVERIFY(text.endsWith("\r\nContent: " + QString::fromLatin1(page)));
    // the parser's own message stands between the two
    const int msgLen = int(text.size()) -
                       int(QString("ZelvorMain::HttpSendVerDat() XML parsing error: ").size()) -
                       int(QString("\r\nContent: ").size()) - int(page.size());
    QVERIFY(msgLen > 0);
}

QTEST_MAIN(tst_UploadAntwort)
#include "tst_UploadAntwort.moc"
