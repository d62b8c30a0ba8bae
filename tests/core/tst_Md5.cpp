/*
 * Checks the MD5 helpers in four ways. md5hex is tried on known text and digest pairs, and the way
 * text becomes bytes before hashing is checked. Feeding the streaming MD5Init, MD5Update and
 * MD5Final in pieces must give the same digest as MD5String on the whole input. A million-byte
 * input is hashed as well.
 */
#include "core/Md5.h"

#include <QTest>

class tst_Md5 : public QObject {
    Q_OBJECT
private slots:
    void rfcSuite_data();
    void rfcSuite();
    void umlautIsDigestedAsUtf8();
    void textEndsAtFirstZeroByte();
    void pieceByPieceEqualsWhole();
    void millionBytes();
};

void tst_Md5::rfcSuite_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << ""
                           << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("a") << "a"
                       << "0cc175b9c0f1b6a831c399e269772661";
    QTest::newRow("abc") << "abc"
                         << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("message digest") << "message digest"
                                    << "f96b697d7cb7938d525a2f31aaf161d0";
    QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz"
                              << "c3fcd3d76192e4007dfb496cca67e13b";
    QTest::newRow("alphanumeric")
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        << "d174ab98d277d9f5a5611c2c9f419d9f";
    QTest::newRow("eighty digits")
        << "1234567890123456789012345678901234567890123456789012345678901234567890123456"
           "7890"
        << "57edf4a22be3c955ac49da2e2107b67a";
}

void tst_Md5::rfcSuite() {
    QFETCH(QString, text);
    QFETCH(QString, digest);
    const QString result = md5hex(text);
    QCOMPARE(result, digest);
    // Beyond the value, the form is checked: 32 hexadecimal digits in lower case.
    QCOMPARE(result.size(), 32);
    QCOMPARE(result, result.toLower());
}

void tst_Md5::umlautIsDigestedAsUtf8() {
    // A QString is encoded as UTF-8 before hashing. One umlaut therefore hashes like its two-byte
    // UTF-8 form and unlike its one-byte Latin-1 form.
    QCOMPARE(md5hex(QStringLiteral("\u00e4")), md5hex(QByteArray("\xc3\xa4")));
    QVERIFY(md5hex(QStringLiteral("\u00e4")) != md5hex(QByteArray("\xe4")));
}

void tst_Md5::textEndsAtFirstZeroByte() {
    // Bytes after the first zero are not hashed: "abc\0def" gives the digest of "abc", and a null
    // QString gives that of the empty text.
    QCOMPARE(md5hex(QByteArray("abc\0def", 7)), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(md5hex(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}

// Updates that cross the 64-byte block boundary in odd places give the digest of the whole.
void tst_Md5::pieceByPieceEqualsWhole() {
    QByteArray data;
    // Builds 1000 bytes of a repeating pattern. char(i * 7 + 3) wraps past 255, which does no harm
    // since only sameness matters.
    for (int i = 0; i < 1000; ++i)
        data.append(char(i * 7 + 3));
    const auto whole = MD5String(data);
    // The steps straddle the 56-byte point where MD5 places the length field and the 64-byte block
    // edge. The last piece is cut to what is left, so step 13 gives 76 pieces of 13 and one of 12.
    for (int step : {1, 13, 55, 56, 63, 64, 65, 200}) {
        MD5_CTX ctx;
        MD5Init(ctx);
        for (int pos = 0; pos < data.size(); pos += step)
            MD5Update(ctx, reinterpret_cast<const unsigned char*>(data.constData()) + pos,
                      std::min<std::size_t>(step, data.size() - pos));
        unsigned char digest[16];
        MD5Final(digest, ctx);
        QVERIFY2(std::equal(whole.begin(), whole.end(), digest), qPrintable(QString::number(step)));
        // the context is wiped once the digest is taken
        const auto* raw = reinterpret_cast<const unsigned char*>(&ctx);
        QVERIFY(std::all_of(raw, raw + sizeof ctx, [](unsigned char b) { return b == 0; }));
    }
}

void tst_Md5::millionBytes() {
    // A million bytes is 15625 full 64-byte blocks.
    QCOMPARE(md5hex(QByteArray(1000000, 'a')), QStringLiteral("7707d6ae4e027c70eea2a935c2296f21"));
}

QTEST_APPLESS_MAIN(tst_Md5)
#include "tst_Md5.moc"
