#include "core/XmlTree.h"

#include <QTest>

class tst_XmlTree : public QObject {
    Q_OBJECT
private slots:
    void readsLatin1BytesWhateverTheDeclaration();
    void treeShape();
    void controlCharacterReferencesAreAccepted();
    void characterReferencesAreReadExactly_data();
    void characterReferencesAreReadExactly();
    void deepNestingIsRefused();
    void emptyAndBrokenInput();
};

void tst_XmlTree::readsLatin1BytesWhateverTheDeclaration() {
    const XmlNode doc =
        ParseXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a n=\"Gr\xf6\xdf\x65\">M\xfcller</a>");
    const XmlNode& a = doc.FirstElement();
    QCOMPARE(a.GetText(), QString("Müller"));
    QCOMPARE(a.Attr("n"), QString("Größe"));
    QCOMPARE(a.GetText().toLatin1(), QByteArray("M\xfcller"));
}

void tst_XmlTree::treeShape() {
    const XmlNode doc = ParseXml("<r>\r\n\t<x>1</x>\r\n\t<!-- c --><y a=\"v\"/>\r\n\t<x>2</x>"
                                 "<t>a &amp; <![CDATA[b]]> c</t></r>");
    const XmlNode& r = doc.FirstElement();
    QCOMPARE(r.GetTag(), QString("r"));
    QCOMPARE(r.GetCount(), 4);                // white space between elements is dropped
    QCOMPARE(r["x"].GetText(), QString("1")); // the first of that name
    QCOMPARE(r.Elements().at(2)->GetText(), QString("2"));
    QCOMPARE(r["y"].Attr("a"), QString("v"));
    QCOMPARE(r["y"].Attr("b"), QString());
    QCOMPARE(r["t"].GetText(), QString("a & b c"));
    QVERIFY(r["fehlt"]["auch"].GetText().isEmpty()); // a missing child reads as empty
    QCOMPARE(r["fehlt"].GetCount(), 0);
    QVERIFY(r["y"].GetText().isEmpty());
}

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
    QTest::newRow("NUL dropped") << QByteArray("<r a=\"T&#0;SV\">TSV&#0; 1860&#x0;</r>")
                                 << "TSV 1860"
                                 << "TSV";
    QTest::newRow("control characters") << QByteArray("<r a=\"&#x01;\">&#1;&#31;&#x1F;</r>")
                                        << QString("\x01\x1f\x1f") << QString("\x01");
    QTest::newRow("private-use characters stay themselves")
        << QByteArray("<r a=\"&#xE000;&#57345;\">&#57345;&#xe000;&#xE01F;&#1;</r>")
        << QString::fromUtf16(u"\ue001\ue000\ue01f\u0001") << QString::fromUtf16(u"\ue000\ue001");
    QTest::newRow("CDATA as written")
        << QByteArray("<r><![CDATA[&#1;&#0;&#xe001;]]></r>") << "&#1;&#0;&#xe001;"
        << "";
    QTest::newRow("comments and instructions untouched")
        << QByteArray("<r><!-- &#1; <r> --><?pi &#0; ?>x&#2;</r>") << QString("x\x02") << "";
    QTest::newRow("escaped reference is text") << QByteArray("<r>&amp;#1;</r>") << "&#1;"
                                               << "";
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
    for (int i = 1; i < 256; ++i)
        node = &(*node)["e"];
    QCOMPARE(node->GetText(), QString("x"));

    // 300,000 levels (about 2 MB) give a parse error and no stack overflow.
    for (int depth : {257, 300000}) {
        try {
            ParseXml(nested(depth));
            QFAIL("deep document accepted");
        } catch (const XmlError& e) {
            QCOMPARE(e.message, QString("Elements nested deeper than 256 levels."));
        }
    }
    // Also when the document ends early.
    QVERIFY_THROWS_EXCEPTION(XmlError, ParseXml(QByteArray("<e>").repeated(300000)));
}

void tst_XmlTree::emptyAndBrokenInput() {
    QVERIFY(ParseXml("").IsVoid());
    QVERIFY(ParseXml("  \r\n").IsVoid());
    QVERIFY(ParseXml("").FirstElement().GetTag().isEmpty());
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

QTEST_APPLESS_MAIN(tst_XmlTree)
#include "tst_XmlTree.moc"
