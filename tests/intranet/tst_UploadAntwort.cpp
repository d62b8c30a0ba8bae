/*
 * Checks UploadAntwort::Lesen, which reads the bytes an upload got back, returns whether the
 * intranet accepted them, and shows its boxes through the prompt that a RecordingPrompt captures.
 * The data rows pair a raw answer and a fallback text with the expected result and the exact box
 * texts. A separate case shows that a page the XML reader cannot parse gives the caller's prefix,
 * the parser's own message and the page.
 */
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
    // The declaration names ISO-8859-1, so the single bytes in the umlaut row decode as Latin-1
    // letters.
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
    QTest::newRow("Ok") << QByteArray("<a>Ok</a>") << fb << true << QStringList();
    QTest::newRow("Ok with blanks") << QByteArray("<a> Ok </a>") << fb << true << QStringList();
    QTest::newRow("Ok with line break")
        << QByteArray(decl + "<antwort>\r\n Ok\r\n</antwort>") << fb << true << QStringList();
    QTest::newRow("element named Ok") << QByteArray("<a><Ok/></a>") << fb << true << QStringList();
    QTest::newRow("comment and processing instruction skipped")
        << QByteArray(decl + "<!-- x --><?pi y?><a><!-- z -->Ok</a>") << fb << true
        << QStringList();
    // an answer without "Ok" and without an exception element is none of the intranet's
    const auto fremd = [](const QByteArray& answer) {
        // The box for a body that is no answer of the intranet: the same prefix passed to Lesen in
        // answers(), then FremdeAntwort(), then the whole answer read as Latin-1.
        return QStringList{
            "ZelvorMain::HttpSendBeDat() XML parsing error: " + UploadAntwort::FremdeAntwort() +
            "\r\nContent: " + QString::fromLatin1(answer)};
    };
    // Matching is case-sensitive, so neither "OK" nor "ok" counts as success.
    QTest::newRow("OK in capitals") << QByteArray("<a>OK</a>") << fb << false << fremd("<a>OK</a>");
    QTest::newRow("ok in small letters")
        << QByteArray("<a>ok</a>") << fb << false << fremd("<a>ok</a>");
    // A non-matching text still counts as the intranet's word when an exception element follows,
    // and its text is shown.
    QTest::newRow("OK in capitals with an exception")
        << QByteArray("<a>OK<exception>Nein</exception></a>") << fb << false << QStringList{"Nein"};
    const QByteArray html = "<html><head><title>502 Bad Gateway</title></head><body><h1>502 Bad "
                            "Gateway</h1></body></html>";
    QTest::newRow("well-formed HTML page") << html << fb << false << fremd(html);
    const QByteArray xhtml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE html PUBLIC \"-//W3C//DTD "
        "XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n<html "
        "xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Ok</title></head><body><p>Ok</p>"
        "</body></html>";
    // "Ok" appears only below head and body, not as the top element's own text, so this page is
    // foreign.
    QTest::newRow("XHTML page with a DOCTYPE") << xhtml << fb << false << fremd(xhtml);
    const QByteArray deep = "<html><body><exception>Gateway</exception></body></html>";
    // An exception element counts only as a direct child of the top element.
    QTest::newRow("exception below the top element's children")
        << deep << fb << false << fremd(deep);
    // An Ok element counts only when nothing comes before it; the text "Fehler" here makes the
    // body foreign.
    QTest::newRow("an element Ok not first")
        << QByteArray("<a>Fehler<Ok/></a>") << fb << false << fremd("<a>Fehler<Ok/></a>");
    QTest::newRow("exception with umlaut bytes")
        << QByteArray(decl + "<a><exception>Verein \xe4nderung f\xfcr Gr\xf6\xdf"
                             "e verweigert</exception></a>")
        << fb << false << QStringList{"Verein änderung für Größe verweigert"};
    QTest::newRow("exception shown literally")
        << QByteArray("<a>Fehler<exception>&lt;b&gt;nicht&lt;/b&gt; erlaubt</exception></a>") << fb
        << false << QStringList{"<b>nicht</b> erlaubt"};
    // An exception without text shows the fallback instead.
    QTest::newRow("empty exception gives fallback")
        << QByteArray("<a><exception/></a>") << fb << false << QStringList{fb};
    QTest::newRow("empty answer is none") << QByteArray() << fb << false << fremd(QByteArray());
    QTest::newRow("document upload fallback")
        << QByteArray("<a>Fehler<exception/></a>")
        << UploadAntwort::UebertragungsFehler("<a>Fehler<exception/></a>") << false
        << QStringList{"Fehler bei der Uebertragung: <a>Fehler<exception/></a>"};
    QTest::newRow("document upload: no exception element is no answer")
        << QByteArray("<a>Fehler</a>") << UploadAntwort::UebertragungsFehler("<a>Fehler</a>")
        << false << fremd("<a>Fehler</a>");
    // With an empty fallback, an empty exception shows no box at all; a missing exception element
    // still does.
    QTest::newRow("census close: no box without exception text")
        << QByteArray("<a>Fehler<exception></exception></a>") << QString() << false
        << QStringList();
    QTest::newRow("census close: no exception element is no answer")
        << QByteArray("<a>Fehler</a>") << QString() << false << fremd("<a>Fehler</a>");
    QTest::newRow("census close: exception text shown")
        << QByteArray("<a><exception>Schon abgeschlossen</exception></a>") << QString() << false
        << QStringList{"Schon abgeschlossen"};
}

void tst_UploadAntwort::answers() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, fallback);
    QFETCH(bool, success);
    QFETCH(QStringList, shown);
    // Each box shown while this object lives is recorded in order.
    RecordingPrompt prompt;
    QCOMPARE(
        UploadAntwort::Lesen(answer, fallback, "ZelvorMain::HttpSendBeDat() XML parsing error: "),
        success);
    QCOMPARE(prompt.texts(), shown);
    // Every box from Lesen is an exclamation box, whatever its text.
    for (const auto& s : prompt.shown)
        QCOMPARE(s.kind, Prompt::Kind::Exclamation);
}

void tst_UploadAntwort::htmlPageGivesParseError() {
    RecordingPrompt prompt;
    // The unclosed br makes the page malformed, so it fails in the parser before any check of its
    // shape.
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
    // A positive remainder proves the parser added its own message: the prefix has 48 characters,
    // the separator 11 and the page 39, so the text must be longer than 98.
    QVERIFY(msgLen > 0);
}

QTEST_MAIN(tst_UploadAntwort)
#include "tst_UploadAntwort.moc"
