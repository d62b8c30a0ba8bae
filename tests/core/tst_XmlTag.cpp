/*
 * Checks the byte-level XML writer with data-driven Qt Test slots. It covers XmlEscape's output
 * for special, control and high bytes, and ToLatin1Lossy's turning of characters without an
 * ISO-8859-1 byte into 0x1f. It also covers the indented layout XmlTag builds for leaves,
 * attributes and nested containers, and that a written document parsed by ParseXml gives its text
 * back. Each _data slot fills rows that QFETCH reads in the slot of the same name.
 */
#include "core/XmlTag.h"
#include "core/XmlTree.h"

#include <QTest>

// The writer of our XML documents: escaping, the ISO-8859-1 conversion and the layout.
class tst_XmlTag : public QObject {
    Q_OBJECT
private slots:
    void escaping_data();
    void escaping();
    void latin1_data();
    void latin1();
    void layout();
    void writtenTextsReadBack();
};

// Only the five markup characters and control bytes other than tab, line feed and carriage return
// change, so high bytes pass as they are and escaping twice is not the same as once: an existing
// &amp; gains another amp;.
void tst_XmlTag::escaping_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("five special characters")
        << QByteArray("a&b<c>d'e\"f") << QByteArray("a&amp;b&lt;c&gt;d&apos;e&quot;f");
    QTest::newRow("tab, line feed, carriage return unchanged")
        << QByteArray("a\tb\nc\rd") << QByteArray("a\tb\nc\rd");
    // Control bytes become two-digit lowercase hexadecimal references, e.g. 0x1f gives &#x1f; and
    // 0x01 gives &#x01;.
    QTest::newRow("other control characters as references")
        << QByteArray("x\x1fy\x01z", 5) << QByteArray("x&#x1f;y&#x01;z");
    // The explicit length 3 keeps the zero byte, which the const char* constructor alone would
    // stop at.
    QTest::newRow("zero byte") << QByteArray("a\0b", 3) << QByteArray("a&#x00;b");
    QTest::newRow("high bytes unchanged") << QByteArray("M\xfcller") << QByteArray("M\xfcller");
    QTest::newRow("already escaped text is escaped again")
        << QByteArray("&amp;") << QByteArray("&amp;amp;");
}

void tst_XmlTag::escaping() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, written);
    QCOMPARE(XmlEscape(text), written);
}

void tst_XmlTag::latin1_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("umlauts") << QString("Größe Ä") << QByteArray("Gr\xf6\xdf\x65 \xc4");
    // A character with no ISO-8859-1 byte, here the euro sign, becomes the single byte 0x1f.
    QTest::newRow("euro sign lacking") << QString("5 €") << QByteArray("5 \x1f");
    // The emoji is two UTF-16 units in QString, a surrogate pair, yet yields only one 0x1f, so the
    // conversion works by code point.
    QTest::newRow("character outside the basic plane is one")
        << QString::fromUtf8("a\xf0\x9f\x98\x80z") << QByteArray("a\x1fz");
    QTest::newRow("empty") << QString() << QByteArray();
}

void tst_XmlTag::latin1() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ToLatin1Lossy(text), bytes);
}

// Text escapes its content and writes numbers in decimal; calling a tag with no argument gives an
// empty element, while an empty QByteArray as content gives a start and an end tag.
void tst_XmlTag::layout() {
    QCOMPARE(XmlTag("a").Text(QByteArray("x<y")), QByteArray("<a>x&lt;y</a>"));
    QCOMPARE(XmlTag("a").Text(QByteArray()), QByteArray("<a></a>"));
    QCOMPARE(XmlTag("n").Text(-42), QByteArray("<n>-42</n>"));
    QCOMPARE(XmlTag("e")(), QByteArray("<e/>"));
    QCOMPARE(XmlTag("c")(QByteArray()), QByteArray("<c></c>"));
    // Attributes appear in call order with escaped values; element content goes on its own
    // CRLF-ended line with one more tab, and the end tag returns to the container's indentation.
    QCOMPARE(XmlTag("p").Attr("id", 7).Attr("t", QByteArray("a\"b"))(XmlTag("x").Text(1)),
             QByteArray("<p id=\"7\" t=\"a&quot;b\">\r\n\t<x>1</x>\r\n</p>"));

    // Leaves before a container share its start tag's line, the end tag of one container
    // shares a line with the start of the next, every content line gets one more tab.
    const QByteArray inner = XmlTag("b")(XmlTag("x").Text(1) + XmlTag("y")()) +
                             XmlTag("b")(XmlTag("x").Text(2) + XmlTag("y")());
    // Two b containers sit inside l, which follows the leaf k inside r, giving three levels of
    // indentation.
    const QByteArray outer = XmlTag("r")(XmlTag("k").Text(QByteArray("s")) + XmlTag("l")(inner));
    QCOMPARE(outer, QByteArray("<r>\r\n"
                               "\t<k>s</k><l>\r\n"
                               "\t\t<b>\r\n"
                               "\t\t\t<x>1</x><y/>\r\n"
                               "\t\t</b><b>\r\n"
                               "\t\t\t<x>2</x><y/>\r\n"
                               "\t\t</b>\r\n"
                               "\t</l>\r\n"
                               "</r>"));
    // The header names ISO-8859-1, the encoding ToLatin1Lossy produces, and ends with CRLF so the
    // root starts a line of its own.
    QCOMPARE(XmlHeader(),
             QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"));
}

// The euro sign becomes 0x1f on writing, so the read text holds QChar(31) in its place, and
// QChar(1) survives through its reference; the special characters come back both as text and as
// attribute value.
void tst_XmlTag::writtenTextsReadBack() {
    const QString text = QString("Müller & Söhne <\"'> €") + QChar(1);
    const QByteArray doc = XmlHeader() + XmlTag("r").Attr("a", ToLatin1Lossy(text))(
                                             XmlTag("t").Text(ToLatin1Lossy(text)));
    const XmlNode r = ParseXml(doc).FirstElement();
    const QString expected = QString("Müller & Söhne <\"'> ") + QChar(31) + QChar(1);
    QCOMPARE(r["t"].GetText(), expected);
    QCOMPARE(r.Attr("a"), expected);
}

QTEST_MAIN(tst_XmlTag)
#include "tst_XmlTag.moc"
