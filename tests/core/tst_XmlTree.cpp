#include "core/XmlTree.h"

#include <QtTest>

class tst_XmlTree : public QObject {
    Q_OBJECT
private slots:
    void readsLatin1BytesWhateverTheDeclaration();
    void treeShape();
    void controlCharacterReferencesAreAccepted();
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
