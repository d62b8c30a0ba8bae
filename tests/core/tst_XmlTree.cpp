/*
 * Exercises ParseXml, which reads bytes into an XmlNode tree. It checks how the encoding is chosen
 * from the byte-order mark, the declaration and the XmlReading rule, and what Encoding() then
 * reports. It also checks how character and entity references, CDATA and comments become text, and
 * how the tree is navigated. Refusals by XmlError carry German messages, with a cause appended for
 * cut or mis-marked bytes and fixed limits on nesting, attributes, namespace declarations and
 * entity expansion. Further tests cover XmlWithout and WithoutElementContent, which give the
 * document's bytes minus one element's content, and check that reading time stays proportional to
 * length.
 */
#include "core/XmlTree.h"

#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTest>
#include <limits>

// Registering these enums lets them be columns of test data and targets of QFETCH.
Q_DECLARE_METATYPE(XmlReading)
Q_DECLARE_METATYPE(XmlEncoding)

class tst_XmlTree : public QObject {
    Q_OBJECT
private slots:
    void readsLatin1BytesWhateverTheDeclaration();
    void referencesGiveTheirCharacterInEveryEncoding_data();
    void referencesGiveTheirCharacterInEveryEncoding();
    void encodingOfTheDocument_data();
    void encodingOfTheDocument();
    void utf16MarkBeforeOtherBytes_data();
    void utf16MarkBeforeOtherBytes();
    void treeShape();
    void controlCharacterReferencesAreAccepted();
    void characterReferencesAreReadExactly_data();
    void characterReferencesAreReadExactly();
    void deepNestingIsRefused();
    void emptyAndBrokenInput();
    void copyOfADocumentReadBySequence_data();
    void copyOfADocumentReadBySequence();
    void refusalsNameTheirCause_data();
    void refusalsNameTheirCause();
    void markupBeyondTheLimits_data();
    void markupBeyondTheLimits();
    void entityReferencesBeyondTheLimit_data();
    void entityReferencesBeyondTheLimit();
    void timeGrowsWithTheLength_data();
    void timeGrowsWithTheLength();
};

// Without an XmlReading argument, bytes that are no UTF-8 are read as ISO-8859-1 even under a
// UTF-8 declaration, in text and in attributes alike.
void tst_XmlTree::readsLatin1BytesWhateverTheDeclaration() {
    const XmlNode doc =
        ParseXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a n=\"Gr\xf6\xdf\x65\">M\xfcller</a>");
    const XmlNode& a = doc.FirstElement();
    QCOMPARE(a.GetText(), QString("Müller"));
    QCOMPARE(a.Attr("n"), QString("Größe"));
    // Converting back to Latin-1 yields the original bytes, so nothing was replaced on reading.
    QCOMPARE(a.GetText().toLatin1(), QByteArray("M\xfcller"));
}

// Each encoding a document can come in, with literal letters, decimal and hexadecimal
// references at or below 0xFF and above it, and both mixed: the text and the attribute give the
// characters the document shows.
void tst_XmlTree::referencesGiveTheirCharacterInEveryEncoding_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<XmlReading>("reading");
    QTest::addColumn<QString>("expected");

    // Each text goes into the document twice, as r's attribute a and as r's content, so both paths
    // through reference resolution are compared with the same expected string.
    struct Case {
        const char* name;
        QString text; // as written in the document: literal letters and references
        QString expected;
    };
    // The control character case uses a hexadecimal and a decimal reference to the same character,
    // and both must be kept.
    const QList<Case> cases{
        {"literal letters", QString("Müller Öztürk Émile"), QString("Müller Öztürk Émile")},
        {"hex reference to one byte", QString("M&#xFC;ller"), QString("Müller")},
        {"decimal references to one byte", QString("Gr&#246;&#223;l"), QString("Größl")},
        {"reference first", QString("&#xE9;mile"), QString("émile")},
        {"references beyond one byte", QString("&#x20AC; &#8211; &#x41F;"), QString("€ – П")},
        {"literal letters with a reference beyond one byte", QString("Öztürk &#x20AC;"),
         QString("Öztürk €")},
        {"literal letters with a reference to one byte", QString("Jürgen M&#xFC;ller"),
         QString("Jürgen Müller")},
        {"control character reference", QString("Ä&#x1f;B&#31;"),
         QString("Ä\x1f"
                 "B\x1f")},
    };
    // Each entry lists the readings under which its rows are expected to hold; the undeclared
    // UTF-8 entry is checked only under Utf8Else1252.
    struct Encoding {
        const char* name;
        QByteArray declaration; // the encoding named, none when empty
        QByteArray mark;
        // encode turns the whole document, declaration included, into bytes; mark is prepended
        // afterwards as raw bytes.
        std::function<QByteArray(const QString&)> encode;
        QList<XmlReading> readings;
    };
    const auto latin1 = [](const QString& t) { return t.toLatin1(); };
    const auto utf8 = [](const QString& t) { return t.toUtf8(); };
    // Returns an encoder for one UTF-16 byte order; the converter is built with default flags, so
    // the mark comes only from the row's mark field.
    const auto utf16 = [](QStringConverter::Encoding e) {
        return [e](const QString& t) { return QByteArray(QStringEncoder(e).encode(t)); };
    };
    // Most encodings run under both readings, giving two rows per case.
    const QList<XmlReading> both{XmlReading::Latin1, XmlReading::Utf8Else1252};
    // The windows-1252 entry encodes with toLatin1, which holds because every literal letter in
    // the cases has the same byte in both, and characters outside them are references; the last
    // UTF-16 entry declares UTF-16 but carries no mark.
    const QList<Encoding> encodings{
        {"UTF-8", "UTF-8", "", utf8, both},
        {"UTF-8 with mark", "", "\xEF\xBB\xBF", utf8, both},
        {"UTF-8 with mark and declaration", "utf-8", "\xEF\xBB\xBF", utf8, both},
        {"UTF-8 undeclared", "", "", utf8, {XmlReading::Utf8Else1252}},
        {"ISO-8859-1", "ISO-8859-1", "", latin1, both},
        {"ISO-8859-1 undeclared", "", "", latin1, both},
        {"windows-1252", "windows-1252", "", latin1, both},
        {"UTF-16LE with mark", "UTF-16", "\xFF\xFE", utf16(QStringConverter::Utf16LE), both},
        {"UTF-16BE with mark", "UTF-16", "\xFE\xFF", utf16(QStringConverter::Utf16BE), both},
        {"UTF-16LE without mark", "UTF-16", "", utf16(QStringConverter::Utf16LE), both},
    };
    // One row per encoding, case and reading; the row name carries all three, with Latin1 shown as
    // intranet and any other reading as import file.
    for (const Encoding& e : encodings)
        for (const Case& c : cases)
            for (const XmlReading reading : e.readings) {
                QString doc;
                // A declaration is written only when the entry names an encoding, followed by CRLF
                // before the root.
                if (!e.declaration.isEmpty())
                    doc = "<?xml version=\"1.0\" encoding=\"" + QString::fromLatin1(e.declaration) +
                          "\"?>\r\n";
                doc += "<r a=\"" + c.text + "\">" + c.text + "</r>";
                QTest::addRow("%s, %s, %s", e.name, c.name,
                              reading == XmlReading::Latin1 ? "intranet" : "import file")
                    << e.mark + e.encode(doc) << reading << c.expected;
            }
    // Code page 1252's own letters, written and as references.
    QTest::newRow("windows-1252: euro sign and dash")
        << QByteArray("<?xml version=\"1.0\" encoding=\"cp1252\"?><r a=\"\x80 &#x20AC;\">\x96 "
                      "&#8211;</r>")
        << XmlReading::Latin1 << QString("– –");
}

void tst_XmlTree::referencesGiveTheirCharacterInEveryEncoding() {
    QFETCH(QByteArray, xml);
    QFETCH(XmlReading, reading);
    QFETCH(QString, expected);
    const XmlNode doc = ParseXml(xml, reading);
    const XmlNode& r = doc.FirstElement();
    QCOMPARE(r.GetTag(), QString("r"));
    QCOMPARE(r.GetText(), expected);
    // Only the cp1252 row, added after the loops with raw bytes 0x80 and 0x96, has attribute and
    // text differ: the text expects the dash from both the byte and its reference, the attribute
    // the euro sign from both, so that row is picked out by its tag prefix.
    if (QByteArray(QTest::currentDataTag()).startsWith("windows-1252: "))
        QCOMPARE(r.Attr("a"), QString("€ €"));
    else
        QCOMPARE(r.Attr("a"), expected);
}

// Which encoding a document is read in: the mark, else the declaration, else the reader's
// rule; a declared UTF-8 that the bytes are not is read by the rule.
void tst_XmlTree::encodingOfTheDocument_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<XmlReading>("reading");
    QTest::addColumn<XmlEncoding>("encoding");
    QTest::addColumn<QString>("text");
    // Blanks around the equals sign and single quotes in the declaration must still be recognized.
    const QByteArray utf8 = "<?xml version='1.0' encoding = 'UTF-8'?><r>M\xc3\xbcller</r>";
    // latin1 declares UTF-8 but holds lone high bytes, so the reading's fallback decides and
    // Encoding() reports which one was taken.
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>M\xfcller \x80</r>";
    const QByteArray iso = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xc3\xbc \x80</r>";
    const QByteArray bare = "<r>M\xc3\xbcller \xe2\x80\x93</r>";
    const QByteArray bareLatin1 = "<r>M\xfcller \x96</r>";
    QTest::newRow("declared UTF-8") << utf8 << XmlReading::Latin1 << XmlEncoding::Utf8 << "Müller";
    // Under Latin1 the stray byte 0x80 becomes U+0080; under Utf8Else1252, in the next row, the
    // same byte gives the euro sign.
    QTest::newRow("declared UTF-8, Latin-1 bytes, intranet")
        << latin1 << XmlReading::Latin1 << XmlEncoding::Utf8ElseLatin1 << "Müller \u0080";
    QTest::newRow("declared UTF-8, 1252 bytes, import file")
        << latin1 << XmlReading::Utf8Else1252 << XmlEncoding::Utf8Else1252 << "Müller €";
    // One sender's stray byte among UTF-8: each sequence as UTF-8, the byte as ISO-8859-1 (the
    // intranet) or code page 1252 (a file); never "Ã¼", never a replacement character.
    const QByteArray stray = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>TV M\xfcllheim, "
                             "Gro\xc3\x9f-Umst\xc3\xa4"
                             "dt \xe2\x80\x93 \x96</r>";
    QTest::newRow("declared UTF-8, one stray byte, intranet")
        << stray << XmlReading::Latin1 << XmlEncoding::Utf8ElseLatin1
        << "TV Müllheim, Groß-Umstädt – \u0096";
    QTest::newRow("declared UTF-8, one stray byte, import file")
        << stray << XmlReading::Utf8Else1252 << XmlEncoding::Utf8Else1252
        << "TV Müllheim, Groß-Umstädt – –";
    // A UTF-8 mark in front does not change the sequence-by-sequence reading.
    QTest::newRow("UTF-8 mark, declared UTF-8, one stray byte, intranet")
        << "\xEF\xBB\xBF" + stray << XmlReading::Latin1 << XmlEncoding::Utf8ElseLatin1
        << "TV Müllheim, Groß-Umstädt – \u0096";
    // An undeclared document with valid sequences and a stray byte is also read sequence by
    // sequence and reports Utf8ElseLatin1, not Utf8.
    QTest::newRow("undeclared UTF-8 with a stray byte, intranet")
        << QByteArray("<r a=\"x\">M\xc3\xbcller \xfc</r>") << XmlReading::Latin1
        << XmlEncoding::Utf8ElseLatin1 << "Müller ü";
    // A declaration without an encoding counts as none, and bytes that are all valid UTF-8 report
    // Utf8.
    QTest::newRow("version only declared, UTF-8, intranet")
        << QByteArray("<?xml version=\"1.0\"?><r>M\xc3\xbcller</r>") << XmlReading::Latin1
        << XmlEncoding::Utf8 << "Müller";
    // Without a declaration, a document whose only high bytes are no UTF-8 reports Utf8ElseLatin1
    // under Latin1, and 0x96 becomes U+0096.
    QTest::newRow("undeclared ISO-8859-1, intranet")
        << bareLatin1 << XmlReading::Latin1 << XmlEncoding::Utf8ElseLatin1 << "Müller \u0096";
    // An unknown encoding name under Latin1 gives ISO-8859-1 for every byte, so the two bytes of a
    // UTF-8 ü become two characters.
    QTest::newRow("unknown encoding name, intranet: ISO-8859-1")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x-unbekannt\"?><r>\xc3\xbc</r>")
        << XmlReading::Latin1 << XmlEncoding::Latin1 << "\u00c3\u00bc";
    // The byte 0xFC is stray, while the three bytes after it are valid UTF-8 and, not standing at
    // the start, are kept as the character U+FEFF.
    QTest::newRow("a stray byte before U+FEFF and a mark-like sequence")
        << QByteArray("<r>\xfc\xef\xbb\xbfx</r>") << XmlReading::Latin1
        << XmlEncoding::Utf8ElseLatin1 << QString::fromUtf16(u"ü\ufeffx");
    // A declared ISO-8859-1 is believed also where its bytes happen to be UTF-8 (the intranet
    // passes links in UTF-8 inside such documents); import files take it as code page 1252.
    QTest::newRow("declared ISO-8859-1, intranet")
        << iso << XmlReading::Latin1 << XmlEncoding::Latin1 << "\u00c3\u00bc \u0080";
    // An import file reads a declared ISO-8859-1 as code page 1252, so 0x80 becomes the euro sign
    // and Encoding() reports Windows1252.
    QTest::newRow("declared ISO-8859-1, import file")
        << iso << XmlReading::Utf8Else1252 << XmlEncoding::Windows1252 << "Ã¼ €";
    // Undeclared, all-valid UTF-8 reports Utf8 under either reading.
    QTest::newRow("undeclared UTF-8, intranet")
        << bare << XmlReading::Latin1 << XmlEncoding::Utf8 << "Müller –";
    QTest::newRow("undeclared UTF-8, import file")
        << bare << XmlReading::Utf8Else1252 << XmlEncoding::Utf8 << "Müller –";
    QTest::newRow("undeclared 1252, import file")
        << bareLatin1 << XmlReading::Utf8Else1252 << XmlEncoding::Utf8Else1252 << "Müller –";
    // Under Utf8Else1252 an unknown name leaves the choice to the rule, unlike the Latin1 row
    // above, which takes ISO-8859-1.
    QTest::newRow("unknown encoding name: the rule")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x-unbekannt\"?><r>M\xfcller</r>")
        << XmlReading::Utf8Else1252 << XmlEncoding::Utf8Else1252 << "Müller";
    // A mark decides where the bytes after it are in its encoding; where they are not, the
    // document is read as one without it: never a replacement character for a byte.
    QTest::newRow("the mark before the declaration")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xc3\xbc</r>")
        << XmlReading::Latin1 << XmlEncoding::Utf8 << "ü";
    // The mark stands before bytes that are no UTF-8, so it is set aside and the declared
    // ISO-8859-1 decides, differently for each reading.
    const QByteArray markIso = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                               "<r>TV M\xfcllheim \x80</r>";
    QTest::newRow("UTF-8 mark before ISO-8859-1 bytes, intranet")
        << markIso << XmlReading::Latin1 << XmlEncoding::Latin1 << "TV Müllheim \u0080";
    QTest::newRow("UTF-8 mark before ISO-8859-1 bytes, import file")
        << markIso << XmlReading::Utf8Else1252 << XmlEncoding::Windows1252 << "TV Müllheim €";
    // With the mark set aside, a declared windows-1252 is used even under Latin1, so 0x84 and 0x93
    // give typographic quotes.
    QTest::newRow("UTF-8 mark before 1252 bytes declared so")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" "
                      "encoding=\"windows-1252\"?><r>\x84M\xfcller\x93</r>")
        << XmlReading::Latin1 << XmlEncoding::Windows1252 << "„Müller“";
    // Mark and no declaration before a lone high byte: read as Utf8ElseLatin1, as if the mark were
    // absent.
    QTest::newRow("UTF-8 mark before undeclared Latin-1 bytes, intranet")
        << QByteArray("\xEF\xBB\xBF<r>M\xfcller</r>") << XmlReading::Latin1
        << XmlEncoding::Utf8ElseLatin1 << "Müller";
    QTest::newRow("UTF-8 mark before undeclared mixed bytes, import file")
        << QByteArray("\xEF\xBB\xBF<r>M\xfcller \xc3\xa4 \x80</r>") << XmlReading::Utf8Else1252
        << XmlEncoding::Utf8Else1252 << "Müller ä €";
    // Mark plus a UTF-8 declaration before a lone 0x80 still reads sequence by sequence under
    // Latin1, giving U+0080.
    QTest::newRow("UTF-8 mark and declaration before Latin-1 bytes, intranet")
        << "\xEF\xBB\xBF" + latin1 << XmlReading::Latin1 << XmlEncoding::Utf8ElseLatin1
        << "Müller \u0080";
    // Private-use characters must come through unchanged as literal bytes, inside CDATA and as a
    // reference: six characters in all.
    QTest::newRow("private-use characters written as they are")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xee\x80\x80\xee\x80\x81"
                      "<![CDATA[\xee\x80\x80\xee\x80\x81]]>&#xe000;\xee\x80\x81</r>")
        << XmlReading::Latin1 << XmlEncoding::Utf8
        << QString::fromUtf16(u"\ue000\ue001\ue000\ue001\ue000\ue001");
}

void tst_XmlTree::encodingOfTheDocument() {
    QFETCH(QByteArray, xml);
    QFETCH(XmlReading, reading);
    QFETCH(XmlEncoding, encoding);
    QFETCH(QString, text);
    const XmlNode doc = ParseXml(xml, reading);
    QCOMPARE(doc.Encoding(), encoding);
    QCOMPARE(doc.FirstElement().GetText(), text);
}

// Bytes after a UTF-16 mark that are no UTF-16 (an odd byte, a surrogate without its pair):
// the document is read as one without the mark, or refused; no text holds a character that
// stands for no byte.
void tst_XmlTree::utf16MarkBeforeOtherBytes_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("text"); // null: refused
    // After an FF FE mark, single-byte text of odd length cannot be UTF-16, so the declared
    // ISO-8859-1 is used and 0xFC reads as ü.
    QTest::newRow("declared ISO-8859-1, an odd number of bytes")
        << QByteArray("\xFF\xFE<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>M\xfcller</r>\n")
        << "Müller";
    QTest::newRow("big-endian mark, declared ISO-8859-1, an odd number of bytes")
        << QByteArray("\xFE\xFF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>M\xfcller</r>\n")
        << "Müller";
    // Writes an FF FE mark, then the text as it lies in memory after inserting each unit at index
    // 3, so later units land before earlier ones: {0xDE00, 0xD83D} gives D83D DE00, a valid pair,
    // between "<r>" and "a".
    const auto utf16 = [](const char16_t* text, std::initializer_list<char16_t> units) {
        QByteArray bytes("\xFF\xFE", 2);
        QString s = QString::fromUtf16(text);
        for (const char16_t u : units)
            s.insert(3, QChar(u));
        bytes.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
        return bytes;
    };
    // A lone surrogate after the mark is refused rather than read; the null expected text marks
    // the row as a refusal.
    QTest::newRow("a high surrogate alone") << utf16(u"<r>a</r>", {0xD800}) << QString();
    QTest::newRow("a low surrogate alone") << utf16(u"<r>a</r>", {0xDC00}) << QString();
    // A valid pair yields one character outside the basic plane before "a".
    QTest::newRow("a pair") << utf16(u"<r>a</r>", {0xDE00, 0xD83D})
                            << QString::fromUtf16(u"\U0001F600a");
}

void tst_XmlTree::utf16MarkBeforeOtherBytes() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, text);
    // A read row must not expect a refusal and must match its text; a refused row must end with
    // the sentence about the UTF-16 mark.
    try {
        const XmlNode doc = ParseXml(xml);
        QVERIFY2(!text.isNull(), "read, not refused");
        QCOMPARE(doc.FirstElement().GetText(), text);
    } catch (const XmlError& e) {
        QVERIFY2(text.isNull(), "refused, not read");
        QVERIFY2(e.message.endsWith(" (Das Dokument beginnt mit der Byte-Order-Markierung von "
                                    "UTF-16, seine Bytes danach sind aber kein UTF-16; es wurde "
                                    "ohne sie gelesen.)"),
                 qPrintable(e.message));
    }
}

// Whitespace-only text between elements and the comment make no children, so r has x, y, x and t.
void tst_XmlTree::treeShape() {
    const XmlNode doc = ParseXml("<r>\r\n\t<x>1</x>\r\n\t<!-- c --><y a=\"v\"/>\r\n\t<x>2</x>"
                                 "<t>a &amp; <![CDATA[b]]> c</t></r>");
    const XmlNode& r = doc.FirstElement();
    QCOMPARE(r.GetTag(), QString("r"));
    QCOMPARE(r.GetCount(), 4);                // white space between elements is dropped
    QCOMPARE(r["x"].GetText(), QString("1")); // the first of that name
    // Elements() keeps document order, so index 2 is the second x, which follows y.
    QCOMPARE(r.Elements().at(2)->GetText(), QString("2"));
    QCOMPARE(r["y"].Attr("a"), QString("v"));
    // A missing attribute reads as an empty string, without an exception.
    QCOMPARE(r["y"].Attr("b"), QString());
    // An entity reference and a CDATA section merge with the text around them into one string,
    // blanks kept.
    QCOMPARE(r["t"].GetText(), QString("a & b c"));
    QVERIFY(r["fehlt"]["auch"].GetText().isEmpty()); // a missing child reads as empty
    QCOMPARE(r["fehlt"].GetCount(), 0);
    QVERIFY(r["y"].GetText().isEmpty());
}

// References to C0 control characters, though XML 1.0 does not allow them as characters, are
// accepted and give that character in text and attribute; tab and ä come through as well.
void tst_XmlTree::controlCharacterReferencesAreAccepted() {
    const XmlNode doc = ParseXml("<r a=\"x&#31;y\">A&#x1f;B&#9;C&#xE4;&#8;</r>");
    const XmlNode& r = doc.FirstElement();
    QCOMPARE(r.GetText(), QString("A\x1f"
                                  "B\tCä\x08"));
    QCOMPARE(r.Attr("a"), QString("x\x1fy"));
}

void tst_XmlTree::characterReferencesAreReadExactly_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attr");
    // A reference to zero is dropped: "TSV&#0; 1860&#x0;" gives "TSV 1860" and "T&#0;SV" gives
    // "TSV".
    QTest::newRow("NUL dropped") << QByteArray("<r a=\"T&#0;SV\">TSV&#0; 1860&#x0;</r>")
                                 << "TSV 1860"
                                 << "TSV";
    QTest::newRow("control characters") << QByteArray("<r a=\"&#x01;\">&#1;&#31;&#x1F;</r>")
                                        << QString("\x01\x1f\x1f") << QString("\x01");
    // Decimal and hexadecimal forms in either letter case resolve to their own code points, in the
    // order written.
    QTest::newRow("private-use characters stay themselves")
        << QByteArray("<r a=\"&#xE000;&#57345;\">&#57345;&#xe000;&#xE01F;&#1;</r>")
        << QString::fromUtf16(u"\ue001\ue000\ue01f\u0001") << QString::fromUtf16(u"\ue000\ue001");
    // Inside CDATA, references are plain text and stay as written.
    QTest::newRow("CDATA as written")
        << QByteArray("<r><![CDATA[&#1;&#0;&#xe001;]]></r>") << "&#1;&#0;&#xe001;"
        << "";
    // Markup inside a comment and a processing instruction, including a start tag and references,
    // is ignored; only the text after them counts.
    QTest::newRow("comments and instructions untouched")
        << QByteArray("<r><!-- &#1; <r> --><?pi &#0; ?>x&#2;</r>") << QString("x\x02") << "";
    QTest::newRow("escaped reference is text") << QByteArray("<r>&amp;#1;</r>") << "&#1;"
                                               << "";
    // Leading zeros do not change the value: thirteen digits still give U+0001, and &#000; is a
    // zero that is dropped.
    QTest::newRow("leading zeros")
        << QByteArray("<r>&#0000000000001;&#000;</r>") << QString("\x01") << "";
}

void tst_XmlTree::characterReferencesAreReadExactly() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, text);
    QFETCH(QString, attr);
    const XmlNode doc = ParseXml(xml);
    const XmlNode& r = doc.FirstElement();
    QCOMPARE(r.GetText(), text);
    QCOMPARE(r.Attr("a"), attr);
}

void tst_XmlTree::deepNestingIsRefused() {
    // nested(n) wraps "x" in n elements named e, seven bytes per level, so 300000 levels are about
    // 2.1 MB.
    const auto nested = [](int depth) {
        QByteArray xml;
        for (int i = 0; i < depth; ++i)
            xml += "<e>";
        xml += "x";
        for (int i = 0; i < depth; ++i)
            xml += "</e>";
        return xml;
    };
    // 256 levels are read; the innermost text is there.
    const XmlNode doc = ParseXml(nested(256));
    const XmlNode* node = &doc.FirstElement();
    // The root is level 1, so 255 more steps reach the innermost e.
    for (int i = 1; i < 256; ++i)
        node = &(*node)["e"];
    QCOMPARE(node->GetText(), QString("x"));

    // 300,000 levels (about 2 MB) give a parse error and no stack overflow.
    for (int depth : {257, 300000}) {
        try {
            ParseXml(nested(depth));
            QFAIL("deep document accepted");
        } catch (const XmlError& e) {
            QCOMPARE(e.message, QString("Das Dokument ist tiefer als 256 Ebenen verschachtelt."));
        }
    }
    // Also when the document ends early.
    QVERIFY_THROWS_EXCEPTION(XmlError, ParseXml(QByteArray("<e>").repeated(300000)));
}

// Empty or whitespace-only input, even after a UTF-8 mark, gives a void node with no error, and
// FirstElement on it has an empty tag.
void tst_XmlTree::emptyAndBrokenInput() {
    QVERIFY(ParseXml("").IsVoid());
    QVERIFY(ParseXml("  \r\n").IsVoid());
    QVERIFY(ParseXml("").FirstElement().GetTag().isEmpty());
    QVERIFY(ParseXml("\xEF\xBB\xBF \r\n", XmlReading::Utf8Else1252).IsVoid()); // a mark alone
    // Mismatched tags, an unclosed br, text without a root element and an undeclared entity each
    // throw, with a message that is not empty.
    for (const QByteArray& broken : {QByteArray("<a><b></a>"), QByteArray("<html><br></html>"),
                                     QByteArray("Ok"), QByteArray("<a>&unbekannt;</a>")}) {
        try {
            ParseXml(broken);
            QFAIL(broken.constData());
        } catch (const XmlError& e) {
            QVERIFY(!e.message.isEmpty());
        }
    }
}

// A document of the intranet that says or marks UTF-8 and holds a byte that is not, or says
// nothing: each sequence is read as UTF-8 and the stray byte as ISO-8859-1, and the copy cut in
// the same reading is the document as sent without the hash's content, byte for byte.
void tst_XmlTree::copyOfADocumentReadBySequence_data() {
    QTest::addColumn<QByteArray>("head"); // before the document
    QTest::addColumn<QByteArray>("declaration");
    QTest::addColumn<QByteArray>("hash");
    const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    QTest::newRow("declared UTF-8") << QByteArray() << utf8 << QByteArray("0123abcd");
    QTest::newRow("UTF-8 mark, declared UTF-8")
        << QByteArray("\xEF\xBB\xBF") << utf8 << QByteArray("0123abcd");
    // The copy must equal before plus after, so every mark given in head stays in it.
    QTest::newRow("two marks, declared UTF-8")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") << utf8 << QByteArray("0123abcd");
    QTest::newRow("undeclared") << QByteArray() << QByteArray() << QByteArray("0123abcd");
    QTest::newRow("UTF-8 mark, undeclared")
        << QByteArray("\xEF\xBB\xBF") << QByteArray() << QByteArray("0123abcd");
    // The hash content holds stray bytes, UTF-8, a comment and a reference; none of it may reach
    // the copy or change how the rest is read.
    QTest::newRow("stray bytes and UTF-8 in the hash")
        << QByteArray() << utf8 << QByteArray("\xfc\xc3\xa4\xe2\x82\xac<!-- \xff -->&#xfc;x");
}

void tst_XmlTree::copyOfADocumentReadBySequence() {
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, declaration);
    QFETCH(QByteArray, hash);
    // a stray byte before the hash, in it and after it, among letters in UTF-8
    const QByteArray before = head + declaration +
                              "<kvqdat><Kurzname>TV M\xfcllheim</Kurzname><Ort>M\xc3\xbc"
                              "nchen \xe2\x80\x93 Stra\xdf\x65</Ort><userMD5>";
    const QByteArray after = "</userMD5><Name a=\"\xc4\">Sch\xc3\xa4\x66\x65r \xf6</Name>"
                             "<Mail>j\xfcrgen@example.org</Mail></kvqdat>\r\n";
    // XmlWithout names the element whose content is left out; after ParseXml its bytes hold the
    // document without that content, including stray bytes before and after it as they were sent.
    XmlWithout without("userMD5");
    const XmlNode doc = ParseXml(before + hash + after, without);
    const XmlNode& root = doc.FirstElement();
    QCOMPARE(root["Kurzname"].GetText(), QString("TV Müllheim"));
    QCOMPARE(root["Ort"].GetText(), QString("München – Straße"));
    QCOMPARE(root["Name"].GetText(), QString("Schäfer ö"));
    QCOMPARE(root["Name"].Attr("a"), QString("Ä"));
    QCOMPARE(root["Mail"].GetText(), QString("jürgen@example.org"));
    // Stray bytes among valid UTF-8 give Utf8ElseLatin1 whatever the head and declaration.
    QCOMPARE(doc.Encoding(), XmlEncoding::Utf8ElseLatin1);
    QVERIFY(without.bytes.has_value());
    QCOMPARE(*without.bytes, before + after);
    // WithoutElementContent, applied to the raw bytes alone, must cut exactly what the parse cut.
    QCOMPARE(WithoutElementContent(before + hash + after, "userMD5"), before + after);
}

// A refused document names the cause that lies in its bytes in a German sentence after the
// parser's text; where the bytes are not the cause nothing is added.
void tst_XmlTree::refusalsNameTheirCause_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("cause"); // empty: none added
    // cut is appended when the input ends inside a multi-byte character, mark when a UTF-16 mark
    // is followed by bytes that are no UTF-16.
    const QString cut = " (Das Dokument bricht mitten in einem Zeichen ab: es ist nicht "
                        "vollständig angekommen.)";
    const QString mark = " (Das Dokument beginnt mit der Byte-Order-Markierung von UTF-16, seine "
                         "Bytes danach sind aber kein UTF-16; es wurde ohne sie gelesen.)";
    // Writes FF FE and the text as it lies in memory, then chops dropBytes from the end, so 1
    // leaves an odd final byte.
    const auto utf16 = [](const QString& text, qsizetype dropBytes) {
        QByteArray bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return bytes.chopped(dropBytes);
    };
    QTest::newRow("declared UTF-8, cut after the first byte of a letter")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>M\xc3") << cut;
    QTest::newRow("UTF-8 mark, cut in a sign of three bytes")
        << QByteArray("\xEF\xBB\xBF<r>a \xe2\x80") << cut;
    QTest::newRow("undeclared, cut in a sign of four bytes")
        << QByteArray("<r>a \xf0\x9f\x98") << cut;
    // One byte dropped from UTF-16 text counts as a character cut off, not as a mismatch with the
    // mark.
    QTest::newRow("UTF-16, an odd byte at the end") << utf16("<r>ab</r>", 1) << cut;
    // A high surrogate at the very end also counts as cut, while a lone low surrogate in the
    // middle, in the next row, gives the mark sentence.
    QTest::newRow("UTF-16, a high surrogate at the end")
        << utf16(QString("<r>a") + QChar(0xD83D), 0) << cut;
    QTest::newRow("UTF-16 mark before other bytes")
        << utf16(QString("<r>a") + QChar(0xDC00) + "</r", 0) << mark;
    // Empty cause: every byte is a whole character in its encoding, so the refusal is the parser's
    // own and nothing may be appended.
    QTest::newRow("declared ISO-8859-1, cut: every byte is a letter")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>M\xc3") << QString();
    // A stray byte read as ISO-8859-1 is whole, so only the unclosed tags cause the refusal.
    QTest::newRow("a stray byte, cut after a tag") << QByteArray("<r>M\xfcller<a>") << QString();
    // The last letter is complete; the document fails only because r is not closed.
    QTest::newRow("UTF-8 not closed, ends with a whole letter")
        << QByteArray("<r>M\xc3\xbc") << QString();
}

void tst_XmlTree::refusalsNameTheirCause() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, cause);
    try {
        ParseXml(xml);
        QFAIL("read");
    } catch (const XmlError& e) {
        if (cause.isEmpty()) {
            // No cause: neither the start of an appended German sentence nor the text "byte-order"
            // may appear.
            QVERIFY2(!e.message.contains(" (Das Dokument"), qPrintable(e.message));
            QVERIFY2(!e.message.contains("byte-order"), qPrintable(e.message));
        } else {
            QVERIFY2(e.message.endsWith(cause), qPrintable(e.message));
            // The message must be longer than the sentence, so the parser's own text has not been
            // replaced.
            QVERIFY2(e.message.size() > cause.size(), "the parser's text stays before it");
        }
    }
}

namespace {

// Returns count attributes, each with a leading blank, named name plus a number and valued with
// that number; e.g. attributes(3, 2) gives ' a3="3" a4="4"'.
QByteArray attributes(int from, int count, const QByteArray& name = "a") {
    QByteArray out;
    for (int i = from; i < from + count; ++i)
        out += ' ' + name + QByteArray::number(i) + "=\"" + QByteArray::number(i) + '"';
    return out;
}

} // namespace

// An element with more attributes, or a place with more namespace declarations in force, than
// the reader takes is refused before it is parsed, with its line; everything up to the limit is
// read, and an "=" outside a start tag counts for nothing.
void tst_XmlTree::markupBeyondTheLimits_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message"); // empty: read
    // %1 is the line on which the offending start tag begins.
    const QString attrs = "Ein Element hat mehr als 1000 Attribute. (Zeile %1)";
    const QString ns =
        "Im Dokument gelten an einer Stelle mehr als 1000 Namensraum-Deklarationen. (Zeile %1)";
    QTest::newRow("1000 attributes") << "<r" + attributes(0, 1000) + "/>" << QString();
    QTest::newRow("1001 attributes")
        << "<?xml version=\"1.0\"?>\r\n<r>\n<e" + attributes(0, 1001) + "/></r>" << attrs.arg(3);
    QTest::newRow("100,000 attributes") << "<r" + attributes(0, 100000) + "></r>" << attrs.arg(1);
    QTest::newRow("attributes on lines of their own")
        << "<r\n" + attributes(0, 1001).replace(' ', '\n') + "/>" << attrs.arg(1);
    // Namespace declarations are attributes as well, so 1001 on one element meet the attribute
    // limit, with that message.
    QTest::newRow("1001 namespace declarations on one element")
        << "<r" + attributes(0, 1001, "xmlns:p") + "/>" << attrs.arg(1);
    // 600 on r plus 400 on e make exactly 1000 in force at p0:x, which is read.
    QTest::newRow("1000 declarations in force")
        << "<r" + attributes(0, 600, "xmlns:p") + "><e" + attributes(600, 400, "xmlns:p") +
               "><p0:x/></e></r>"
        << QString();
    QTest::newRow("1001 declarations in force")
        << "<r" + attributes(0, 600, "xmlns:p") + ">\n<e" + attributes(600, 401, "xmlns:p") +
               "><p0:x/></e></r>"
        << ns.arg(2);
    QTest::newRow("declarations with blanks around the sign")
        << "<r" + attributes(0, 600, "xmlns:p") + "><e" +
               attributes(600, 401, "xmlns:p").replace("=", " = ") + "/><e" +
               attributes(600, 401, "xmlns:q").replace("=", " = ") + "></e></r>"
        << ns.arg(1);
    // Each sibling's 700 declarations end with it, so no place has more than 700 in force.
    QTest::newRow("declarations of siblings are not in force together")
        << "<r><e" + attributes(0, 700, "xmlns:p") + "></e><e" + attributes(0, 700, "xmlns:p") +
               "/><e" + attributes(0, 700, "xmlns:p") + "></e></r>"
        << QString();
    // 2000 equals signs each in attribute values, text, a comment, CDATA and an instruction; none
    // may count as an attribute.
    const QByteArray signs = QByteArray("a=b ").repeated(2000);
    QTest::newRow("signs in text, comments, CDATA, instructions and values")
        << "<r v=\"" + signs + "> '\" w='" + signs + "'>" + signs + "<!-- <e " + signs +
               "--><![CDATA[<e " + signs + "]]><?pi " + signs + "?></r>"
        << QString();
    QTest::newRow("an element in an entity's value")
        << "<!DOCTYPE r [<!ENTITY e \"<x" + attributes(0, 1001).replace('"', '\'') +
               "/>\">]>\r\n<r>&e;</r>"
        << attrs.arg(1);
}

void tst_XmlTree::markupBeyondTheLimits() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    // Each row is read under both readings, and a refusal must carry the exact message and set
    // uebermass.
    for (const XmlReading reading : {XmlReading::Latin1, XmlReading::Utf8Else1252}) {
        try {
            const XmlNode doc = ParseXml(xml, reading);
            QVERIFY2(message.isEmpty(), "read, not refused");
            const XmlNode& r = doc.FirstElement();
            QCOMPARE(r.GetTag(), QString("r"));
            // For the row at the limit, all 1000 attributes are kept, the last with its value.
            if (QTest::currentDataTag() == QLatin1String("1000 attributes")) {
                QCOMPARE(r.Attributes().size(), 1000);
                QCOMPARE(r.Attr("a999"), QString("999"));
            }
        } catch (const XmlError& e) {
            QCOMPARE(e.message, message);
            QVERIFY(e.uebermass);
        }
    }
    // XmlMarkupUebermass looks at the bytes alone; its text and zeile, put together as the parser
    // does, must equal the expected message, or be absent for rows that are read.
    const auto fromBytes = XmlMarkupUebermass(QByteArrayView(xml));
    QCOMPARE(fromBytes ? QStringLiteral("%1 (Zeile %2)").arg(fromBytes->text).arg(fromBytes->zeile)
                       : QString(),
             message);
}

// References to the document's own entities that would put in more characters than the
// document has itself (at least a million) are refused when the document type has been read;
// fewer are read, whatever the entities' nesting.
void tst_XmlTree::entityReferencesBeyondTheLimit_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("length"); // of the root's text; -1: refused
    // One entity of 4000 characters: 250 references give exactly 1000000, which is read, and 251
    // give 1004000.
    const QByteArray big = "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>\r\n";
    QTest::newRow("250 references to 4000 characters")
        << big + "<r>" + QByteArray("&e;").repeated(250) + "</r>" << 1000000;
    QTest::newRow("251 references to 4000 characters")
        << big + "<r>" + QByteArray("&e;").repeated(251) + "</r>" << -1;
    // References in an attribute value count toward the same total.
    QTest::newRow("references in attribute values count")
        << big + "<r a=\"" + QByteArray("&e;").repeated(251) + "\">x</r>" << -1;
    // The comment adds nothing and the CDATA its 900 characters as written, so the text is 901
    // characters without any expansion.
    QTest::newRow("references in comments and CDATA are none")
        << big + "<r><!--" + QByteArray("&e;").repeated(300) + "--><![CDATA[" +
               QByteArray("&e;").repeated(300) + "]]>y</r>"
        << 1 + 900;
    // a has 1000 characters, b ten of a (10000), c ten of b (100000); eleven references to c give
    // 1100000 though the body is short.
    const QByteArray nested = "<!DOCTYPE r [<!ENTITY a \"" + QByteArray(1000, 'x') +
                              "\"><!ENTITY b \"" + QByteArray("&a;").repeated(10) +
                              "\"><!ENTITY c \"" + QByteArray("&b;").repeated(10) + "\">]>";
    QTest::newRow("entities within entities")
        << nested + "<r>" + QByteArray("&c;").repeated(11) + "</r>" << -1;
    // 100000 references to a one-character entity give 100000 characters and are read.
    QTest::newRow("many references to letters")
        << "<!DOCTYPE r [<!ENTITY uuml \"\xfc\">]><r>" + QByteArray("&uuml;").repeated(100000) +
               "</r>"
        << 100000;
}

void tst_XmlTree::entityReferencesBeyondTheLimit() {
    QFETCH(QByteArray, xml);
    QFETCH(int, length);
    try {
        const XmlNode doc = ParseXml(xml);
        QCOMPARE(doc.FirstElement().GetText().size(), length);
    } catch (const XmlError& e) {
        // A refused row must have been expected to be refused, with the expansion message and
        // uebermass set.
        QCOMPARE(length, -1);
        QCOMPARE(e.message, "Die Verweise des Dokuments auf seine eigenen Entities ergäben mehr "
                            "als 1000000 Zeichen.");
        QVERIFY(e.uebermass);
    }
}

// The reader's time grows with the length of the document, however its markup is laid out: a
// document of about 1 MB with one element of many attributes or many references to a long
// entity is refused in less time than one of the same length in ordinary elements takes to be
// read; elements of as many attributes as are taken, as many namespace declarations in force,
// as many entity references as are taken are read in at most a few times that time. Both
// measured in the same run, taking turns, the fastest of five.
void tst_XmlTree::timeGrowsWithTheLength_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("refused");
    // All documents are close to one million bytes, so they match in length.
    constexpr qsizetype Length = 1000 * 1000;
    // Repeats item as often as fits between head and tail within Length bytes; the remainder of
    // the integer division is left unfilled.
    const auto filled = [](const QByteArray& head, const QByteArray& item, const QByteArray& tail) {
        return head + item.repeated((Length - head.size() - tail.size()) / item.size()) + tail;
    };
    const QByteArray entity = "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]><r>";
    // About 1 MB of attributes in one start tag, far beyond the 1000 that are taken.
    QTest::newRow("one element of 70,000 attributes") << "<r" + attributes(0, 70000) + "/>" << true;
    QTest::newRow("references to an entity of 4000 characters")
        << filled(entity, "&e;", "</r>") << true;
    // Each e has exactly 1000 attributes, the most taken, filling the document.
    QTest::newRow("elements of 1000 attributes")
        << filled("<r>", "<e" + attributes(1000, 1000) + "/>", "</r>") << false;
    // r declares p and 999 q prefixes, so each p:e has 1000 declarations in force.
    QTest::newRow("1000 namespace declarations in force")
        << filled("<r xmlns:p=\"u\"" + attributes(1000, 999, "xmlns:q") + ">", "<p:e a=\"1\"/>",
                  "</r>")
        << false;
    // Each item is a reference plus 3997 blanks, 4000 bytes; 248 items fit, bringing 992000
    // characters, just below the limit.
    QTest::newRow("entity references as many as taken")
        << filled(entity, "&e;" + QByteArray(3997, ' '), "</r>") << false;
}

void tst_XmlTree::timeGrowsWithTheLength() {
    QFETCH(QByteArray, xml);
    QFETCH(bool, refused);
    // the ordinary document: elements of ten attributes, as long
    const QByteArray item = "<e" + attributes(0, 10) + "/>";
    // Elements of ten attributes repeated to about the tested size, leaving 7 bytes for the root's
    // tags, padded by three blanks.
    const QByteArray ordinary =
        "<r>" + item.repeated((xml.size() - 7) / item.size()) + QByteArray(3, ' ') + "</r>";
    // Returns the elapsed nanoseconds of one parse and sets read to whether it was accepted.
    const auto time = [](const QByteArray& bytes, bool& read) {
        QElapsedTimer t;
        t.start();
        try {
            ParseXml(bytes);
            read = true;
        } catch (const XmlError&) {
            read = false;
        }
        return t.nsecsElapsed();
    };
    // Both start at the largest qint64, so the first min takes the first measurement.
    qint64 baseline = std::numeric_limits<qint64>::max();
    qint64 fastest = std::numeric_limits<qint64>::max();
    bool read = false;
    // Five rounds alternate the two documents so both meet the same machine load, and each keeps
    // its fastest time.
    for (int i = 0; i < 5; ++i) {
        bool ordinaryRead = false;
        baseline = std::min(baseline, time(ordinary, ordinaryRead));
        QVERIFY(ordinaryRead);
        fastest = std::min(fastest, time(xml, read));
        QCOMPARE(read, !refused);
    }
    qInfo("%s: %.1f ms, the ordinary document %.1f ms", QTest::currentDataTag(), fastest / 1e6,
          baseline / 1e6);
    // A refused document may take at most the ordinary document's time, a read one at most six
    // times it.
    QVERIFY2(double(fastest) <= (refused ? 1.0 : 6.0) * double(baseline),
             qPrintable(QString("%1 times").arg(double(fastest) / double(baseline))));
}

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(tst_XmlTree)
#include "tst_XmlTree.moc"
