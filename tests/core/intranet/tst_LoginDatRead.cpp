/*
 * Tests the login document readers in LoginDat: ReadDate for day-month-year text, the four code
 * mappers that turn sent codes into stored words, and WithoutUserMD5, which copies a document with
 * the content of every userMD5 element removed. The dates and codes are table-driven, and each
 * sent value is compared with what gets stored. The copy rows compare the result byte for byte,
 * and a null expected copy means no copy may be made. A timing test measures the copy against
 * ParseXml over the same bytes, so the limit scales with the machine.
 */
#include "core/XmlTree.h"
#include "core/intranet/LoginDatRead.h"

#include <QElapsedTimer>
#include <QTest>

// The readers of the login document's dates and codes, and the saved copy without the hash.
class tst_LoginDatRead : public QObject {
    Q_OBJECT
private slots:
    void dates_data();
    void dates();
    void codes_data();
    void codes();
    void copyWithoutHash_data();
    void copyWithoutHash();
    void copyOfLargeDocumentIsQuick();
};

void tst_LoginDatRead::dates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("German order") << "12.04.1961" << QDate(1961, 4, 12);
    QTest::newRow("single digits") << "5.3.1960" << QDate(1960, 3, 5);
    QTest::newRow("other separators") << "31/12-1999" << QDate(1999, 12, 31);
    // Blanks separate the parts like dots do, and a leading blank is skipped: " 1 2 2003" gives 1
    // February 2003.
    QTest::newRow("blanks") << " 1 2 2003" << QDate(2003, 2, 1);
    // Two-digit years up to 24 fall in the 2000s and years from 25 on fall in the 1900s, as this
    // row and the next two fix.
    QTest::newRow("year 24 is 2024") << "01.01.24" << QDate(2024, 1, 1);
    QTest::newRow("year 25 is 1925") << "01.01.25" << QDate(1925, 1, 1);
    QTest::newRow("year 99 is 1999") << "01.01.99" << QDate(1999, 1, 1);
    QTest::newRow("time after the date") << "15.03.2025 10:30" << QDate(2025, 3, 15);
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("day the month lacks") << "31.02.2020" << QDate();
    QTest::newRow("day 32") << "32.01.2020" << QDate();
    QTest::newRow("month 13") << "12.13.2020" << QDate();
    // Only day-month-year order is read, so a year at the front gives an invalid date.
    QTest::newRow("year first") << "1960-03-05" << QDate();
    QTest::newRow("two parts") << "12.04" << QDate();
    QTest::newRow("letters") << "12. April 1961" << QDate();
    QTest::newRow("text") << "unbekannt" << QDate();
}

void tst_LoginDatRead::dates() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(LoginDat::ReadDate(text), date);
}

void tst_LoginDatRead::codes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("stored");
    // For E_V, 1 becomes "ja"; 0, empty and even "ja" become "nein"; any other number is stored as
    // sent. A blank and a plus sign around 1 are still read as 1.
    QTest::newRow("E_V 1") << "E_V"
                           << "1"
                           << "ja";
    QTest::newRow("E_V 0") << "E_V"
                           << "0"
                           << "nein";
    QTest::newRow("E_V empty") << "E_V"
                               << ""
                               << "nein";
    QTest::newRow("E_V ja") << "E_V"
                            << "ja"
                            << "nein";
    QTest::newRow("E_V 7") << "E_V"
                           << "7"
                           << "7";
    QTest::newRow("E_V blank and sign") << "E_V"
                                        << " +1"
                                        << "ja";
    // Status codes 0 to 4 have names, empty counts as 0, and unknown codes such as 9 pass through
    // unchanged.
    QTest::newRow("status 0") << "MitgliedStatus"
                              << "0"
                              << "undefiniert";
    QTest::newRow("status 1") << "MitgliedStatus"
                              << "1"
                              << "ordentliches Mitglied";
    QTest::newRow("status 2") << "MitgliedStatus"
                              << "2"
                              << "Mitglied mit besonderem Status";
    QTest::newRow("status 3") << "MitgliedStatus"
                              << "3"
                              << "außerordentliches Mitglied";
    QTest::newRow("status 4") << "MitgliedStatus"
                              << "4"
                              << "kein Mitglied";
    QTest::newRow("status empty") << "MitgliedStatus"
                                  << ""
                                  << "undefiniert";
    QTest::newRow("status 9") << "MitgliedStatus"
                              << "9"
                              << "9";
    // For Freigabe, only exactly "1" and "0" are mapped. "ja", "01" and empty are stored as sent,
    // unlike AdrFreigabe below, where "01" means "ja" and empty means "nein".
    QTest::newRow("link 1") << "Freigabe"
                            << "1"
                            << "ja";
    QTest::newRow("link 0") << "Freigabe"
                            << "0"
                            << "nein";
    QTest::newRow("link ja") << "Freigabe"
                             << "ja"
                             << "ja";
    QTest::newRow("link 01 as sent") << "Freigabe"
                                     << "01"
                                     << "01";
    QTest::newRow("link empty") << "Freigabe"
                                << ""
                                << "";
    QTest::newRow("address 1") << "AdrFreigabe"
                               << "1"
                               << "ja";
    QTest::newRow("address empty") << "AdrFreigabe"
                                   << ""
                                   << "nein";
    QTest::newRow("address 01") << "AdrFreigabe"
                                << "01"
                                << "ja";
    QTest::newRow("address 2") << "AdrFreigabe"
                               << "2"
                               << "2";
}

void tst_LoginDatRead::codes() {
    QFETCH(QString, code);
    QFETCH(QString, sent);
    QFETCH(QString, stored);
    QString got;
    // Picks the mapper by the row's code name; any name not checked here goes to MapAdrFreigabe.
    if (code == "E_V")
        got = LoginDat::MapEV(sent);
    else if (code == "MitgliedStatus")
        got = LoginDat::MapMStatus(sent);
    else if (code == "Freigabe")
        got = LoginDat::MapFreigabe(sent);
    else
        got = LoginDat::MapAdrFreigabe(sent);
    QCOMPARE(got, stored);
}

// The copy holds the hash in no form the reader takes as the hash; every other byte stays. A
// null copy: none is made.
void tst_LoginDatRead::copyWithoutHash_data() {
    // A null QByteArray in this column stands for no copy; copyWithoutHash tells it apart from an
    // empty copy with isNull.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("copy");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<kvqdat>";
    const QByteArray md5 = "e8636ea013e682faf61f56ce1cb1ab5c";
    // Only the element content goes: the line break before userMD5 and the Latin-1 byte in Mühle
    // stay as they were.
    QTest::newRow("hash removed, other bytes kept")
        << head + "<logininfo><benutzer>12345</benutzer>\r\n<userMD5>" + md5 +
               "</userMD5><x>M\xfchle</x></logininfo></kvqdat>"
        << head + "<logininfo><benutzer>12345</benutzer>\r\n<userMD5></userMD5>"
                  "<x>M\xfchle</x></logininfo></kvqdat>";
    QTest::newRow("element with an attribute")
        << "<a><userMD5 typ=\"md5\">" + md5 + "</userMD5></a>"
        << QByteArray("<a><userMD5 typ=\"md5\"></userMD5></a>");
    QTest::newRow("no hash element") << QByteArray("<a><userMD5x>abc</userMD5x></a>")
                                     << QByteArray("<a><userMD5x>abc</userMD5x></a>");
    // Tags inside a comment are left alone. The real element may break its opening tag over a line
    // and close with a blank, and the empty <userMD5/> and userMD5x stay untouched.
    QTest::newRow("tags in a comment, then the element")
        << QByteArray("<a><!-- <userMD5 <userMD5 x> y --><userMD5\r\n>abc</userMD5 >"
                      "<userMD5/><userMD5x>def</userMD5x></a>")
        << QByteArray("<a><!-- <userMD5 <userMD5 x> y --><userMD5\r\n></userMD5 >"
                      "<userMD5/><userMD5x>def</userMD5x></a>");
    // forms the reader takes as the hash
    QTest::newRow("CDATA section") << "<a><userMD5><![CDATA[" + md5 + "]]></userMD5></a>"
                                   << QByteArray("<a><userMD5></userMD5></a>");
    QTest::newRow("comment inside")
        << "<a><userMD5>" + md5.left(16) + "<!-- MD5 -->" + md5.mid(16) + "</userMD5></a>"
        << QByteArray("<a><userMD5></userMD5></a>");
    QTest::newRow("namespace prefix")
        << "<a xmlns:k=\"urn:k\"><k:userMD5>" + md5 + "</k:userMD5><b>userMD5</b></a>"
        << QByteArray("<a xmlns:k=\"urn:k\"><k:userMD5></k:userMD5><b>userMD5</b></a>");
    QTest::newRow("default namespace") << "<a><userMD5 xmlns=\"urn:k\">" + md5 + "</userMD5></a>"
                                       << QByteArray("<a><userMD5 xmlns=\"urn:k\"></userMD5></a>");
    QTest::newRow("character references")
        << QByteArray("<a><userMD5>&#x65;8636ea013e682faf61f56ce1cb1ab5&#99;</userMD5></a>")
        << QByteArray("<a><userMD5></userMD5></a>");
    QTest::newRow("blanks and line breaks around")
        << "<a><userMD5>\r\n\t" + md5 + " \r\n</userMD5></a>"
        << QByteArray("<a><userMD5></userMD5></a>");
    // A child element inside the hash element is removed with it, and every userMD5 element in the
    // document is emptied, not just the first.
    QTest::newRow("an element inside, and a second hash element")
        << "<a><userMD5><b>" + md5 + "</b></userMD5><c/><userMD5>" + md5 + "</userMD5></a>"
        << QByteArray("<a><userMD5></userMD5><c/><userMD5></userMD5></a>");
    // places counted in characters where references to control characters and markers were
    // rewritten before the parse: the bytes around the hash stay exactly
    QTest::newRow("control references and a private-use character before it")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><x>&#x1;&#0;\xee\x80\x80&#57344;M\xc3\xbc"
           "</x><userMD5>&#0;" +
               md5 + "&#1;</userMD5><y>&#2;</y></a>"
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><x>&#x1;&#0;\xee\x80\x80&#57344;"
               "M\xc3\xbc</x><userMD5></userMD5><y>&#2;</y></a>");
    QTest::newRow("UTF-8 with a mark")
        << "\xef\xbb\xbf<a><n>M\xc3\xbchle</n><userMD5>" + md5 + "</userMD5><n>\xc3\x9f</n></a>"
        << QByteArray("\xef\xbb\xbf<a><n>M\xc3\xbchle</n><userMD5></userMD5><n>\xc3\x9f</n></a>");
    // Builds UTF-16 bytes from the string's code units behind an FF FE mark.
    const auto utf16 = [](const QString& text) {
        QByteArray bytes("\xff\xfe", 2);
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return bytes;
    };
    QTest::newRow("UTF-16 with a mark")
        << utf16("<a><n>M\u00fchle</n><userMD5>" + QString::fromLatin1(md5) + "</userMD5></a>")
        << utf16("<a><n>M\u00fchle</n><userMD5></userMD5></a>");
    // a second mark is passed over by the reader: the copy counts it and keeps it
    QTest::newRow("UTF-8 with two marks")
        << "\xef\xbb\xbf\xef\xbb\xbf<a><n>M\xc3\xbchle</n><userMD5>" + md5 + "</userMD5></a>"
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbf<a><n>M\xc3\xbchle</n><userMD5></userMD5></a>");
    QTest::newRow("UTF-16 with two marks")
        << utf16("\ufeff<a><n>M\u00fchle</n><userMD5>" + QString::fromLatin1(md5) +
                 "</userMD5></a>")
        << utf16("\ufeff<a><n>M\u00fchle</n><userMD5></userMD5></a>");
    // bytes after a UTF-8 mark that are no UTF-8 are read as the reader reads them, one byte each
    QTest::newRow("UTF-8 mark before ISO-8859-1 bytes")
        << "\xef\xbb\xbf<?xml version=\"1.0\" "
           "encoding=\"ISO-8859-1\"?><a><n>M\xfchle</n><userMD5>" +
               md5 + "</userMD5></a>"
        << QByteArray(
               "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><n>M\xfchle</n>"
               "<userMD5></userMD5></a>");
    QTest::newRow("UTF-8 mark before undeclared Latin-1 bytes")
        << "\xef\xbb\xbf<a><n>M\xfchle</n><userMD5>" + md5 + "</userMD5></a>"
        << QByteArray("\xef\xbb\xbf<a><n>M\xfchle</n><userMD5></userMD5></a>");
    // an entity the document declares carries the hash from outside the element: no copy
    QTest::newRow("hash in an entity the document declares")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY h \"" + md5 +
               "\">]><a><userMD5>&h;</userMD5></a>"
        << QByteArray();
    QTest::newRow("half of it in such an entity")
        << "<!DOCTYPE a [<!ENTITY h \"" + md5.left(16) + "\">]><a><userMD5>&h;" + md5.mid(16) +
               "</userMD5></a>"
        << QByteArray();
    // no copy of what the reader refuses, nor of bytes whose places cannot be told
    QTest::newRow("not XML") << QByteArray("Fehler 500") << QByteArray();
    QTest::newRow("unterminated") << QByteArray("<a><userMD5>abc") << QByteArray();
}

void tst_LoginDatRead::copyWithoutHash() {
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, copy);
    const std::optional<QByteArray> made = LoginDat::WithoutUserMD5(document);
    QCOMPARE(made.has_value(), !copy.isNull());
    if (made)
        QCOMPARE(*made, copy);
}

// The copy of a large document is made in linear time, also when it is full of tags that
// open like the hash element.
void tst_LoginDatRead::copyOfLargeDocumentIsQuick() {
    // About one MiB of opening-tag fragments: 1024*1024/9 is 116508 repeats of 9 bytes, or 1048572
    // bytes.
    const QByteArray filler = QByteArray("<userMD5 ").repeated(1024 * 1024 / 9);
    // Four worst cases: the fragments inside a comment, 60000 opening tags that never close, 60000
    // complete hash elements, and one element holding a MiB of text.
    for (const QByteArray& document :
         {"<a><!-- " + filler + " --><userMD5>abc</userMD5></a>",
          "<a>" + QByteArray("<userMD5 x=\"1\">").repeated(60000) + "</a>",
          "<a>" + QByteArray("<userMD5>x</userMD5>").repeated(60000) + "</a>",
          "<a><userMD5>" + QByteArray(1024 * 1024, 'x') + "</userMD5></a>"}) {
        // The floor: the reader's own parse of the same bytes, measured in the same run, so a
        // loaded machine slows both. A copy that walks the document again for every element
        // takes many times as long.
        QElapsedTimer timer;
        timer.start();
        // The unclosed tags make ParseXml throw XmlError; only its time is wanted, so the error is
        // swallowed.
        try {
            ParseXml(document);
        } catch (const XmlError&) {
        }
        const qint64 floor = timer.elapsed();
        timer.restart();
        const std::optional<QByteArray> copy = LoginDat::WithoutUserMD5(document);
        const qint64 elapsed = timer.elapsed();
        // The limit is 200 ms plus ten times the parse time: a 30 ms parse allows 500 ms.
        QVERIFY2(elapsed < 200 + 10 * floor,
                 qPrintable(QString("%1 ms, the parse %2 ms").arg(elapsed).arg(floor)));
        // Removing content never lengthens the document; when no copy is made, the check falls
        // back to an empty array.
        QVERIFY(copy.value_or(QByteArray()).size() <= document.size());
    }
    // Beyond timing, the filler inside the comment must come through byte for byte while the one
    // real element is emptied.
    QCOMPARE(LoginDat::WithoutUserMD5("<a><!-- " + filler + " --><userMD5>abc</userMD5></a>")
                 .value_or(QByteArray()),
             "<a><!-- " + filler + " --><userMD5></userMD5></a>");
    // Each of the 60000 elements loses its "x", and nothing else in the document changes.
    QCOMPARE(LoginDat::WithoutUserMD5("<a>" + QByteArray("<userMD5>x</userMD5>").repeated(60000) +
                                      "</a>")
                 .value_or(QByteArray()),
             "<a>" + QByteArray("<userMD5></userMD5>").repeated(60000) + "</a>");
}

QTEST_GUILESS_MAIN(tst_LoginDatRead)
#include "tst_LoginDatRead.moc"
