/*
 * Tests SecretStore, which turns a stored hash into a "zv1:" text sealed with a key file found
 * under HOME, and turns it back again. Protect makes the key file on first use, and Unprotect only
 * reads it. init points HOME at a fresh folder before each case and cleanup undoes that
 * afterwards, so no case sees another case's key or the real user's key.
 */
#include "core/SecretStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Every case runs with HOME in a fresh temporary folder, so the key file is made anew.
class tst_SecretStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripHidesTheSecret();
    void keyFileIsOwnerOnly();
    void plainHashFromEarlierVersionIsAccepted_data();
    void plainHashFromEarlierVersionIsAccepted();
    void damagedOrForeignValuesGiveNothing();

private:
    // Owns the temporary HOME, and deleting it removes the key file made during the case.
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_oldHome;
    QByteArray m_oldXdg;
};

void tst_SecretStore::init() {
    m_oldHome = qgetenv("HOME");
    m_oldXdg = qgetenv("XDG_DATA_HOME");
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", QFile::encodeName(m_home->path()));
    // Unset so that the key file's place is derived from HOME alone, which roundTripHidesTheSecret
    // checks.
    qunsetenv("XDG_DATA_HOME");
}

void tst_SecretStore::cleanup() {
    // HOME is put back before the folder is deleted. XDG_DATA_HOME is set again only when it had a
    // value, and otherwise it stays unset.
    qputenv("HOME", m_oldHome);
    if (!m_oldXdg.isEmpty())
        qputenv("XDG_DATA_HOME", m_oldXdg);
    m_home.reset();
}

void tst_SecretStore::roundTripHidesTheSecret() {
    const QString hash = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");
    const QString a = SecretStore::Protect(hash);
    const QString b = SecretStore::Protect(hash);
    QVERIFY(a.startsWith("zv1:"));
    // Neither the hash nor anything recognisable as a plain hash may show in the protected text.
    QVERIFY(!a.contains(hash));
    QVERIFY(!SecretStore::IsPlainHash(a));
    QVERIFY(a != b); // fresh nonce every time
    QCOMPARE(SecretStore::Unprotect(a), hash);
    QCOMPARE(SecretStore::Unprotect(b), hash);
    QVERIFY(SecretStore::keyFile().startsWith(m_home->path()));
}

void tst_SecretStore::keyFileIsOwnerOnly() {
    QVERIFY(!SecretStore::Protect("x").isEmpty());
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(SecretStore::keyFile()).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
    // The key is 32 bytes, the key file 0600 and its folder 0700.
    QCOMPARE(int(st.st_size), 32);
    const QByteArray dir = QFile::encodeName(QFileInfo(SecretStore::keyFile()).absolutePath());
    QCOMPARE(::stat(dir.constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0700);

    // a key file that became readable by others is closed again on the next use
    ::chmod(QFile::encodeName(SecretStore::keyFile()).constData(), 0644);
    const QString p = SecretStore::Protect("y");
    QCOMPARE(SecretStore::Unprotect(p), QStringLiteral("y"));
    ::stat(QFile::encodeName(SecretStore::keyFile()).constData(), &st);
    // Protect narrowed the mode back to 0600, and the key still opens what it sealed.
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

void tst_SecretStore::plainHashFromEarlierVersionIsAccepted_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("result");
    QTest::newRow("lowercase") << "0c9669ec677a29edba9daea8a68227df"
                               << "0c9669ec677a29edba9daea8a68227df";
    QTest::newRow("uppercase kept as stored") << "0CC175B9C0F1B6A831C399E269772661"
                                              << "0CC175B9C0F1B6A831C399E269772661";
    QTest::newRow("31 characters") << "0cc175b9c0f1b6a831c399e26977266"
                                   << "";
    QTest::newRow("33 characters") << "0c9669ec677a29edba9daea8a68227df1"
                                   << "";
    QTest::newRow("not hex") << "0cc175b9c0f1b6a831c399e26977266g"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_SecretStore::plainHashFromEarlierVersionIsAccepted() {
    QFETCH(QString, stored);
    QFETCH(QString, result);
    QCOMPARE(SecretStore::Unprotect(stored), result);
}

void tst_SecretStore::damagedOrForeignValuesGiveNothing() {
    const QString p = SecretStore::Protect("0c9669ec677a29edba9daea8a68227df");
    QVERIFY(!p.isEmpty());

    // mid(4) drops the "zv1:" prefix. Flipping the low bit of the middle byte must make Unprotect
    // refuse the whole value rather than return altered text.
    QByteArray raw = QByteArray::fromBase64(p.mid(4).toLatin1());
    raw[raw.size() / 2] = char(raw[raw.size() / 2] ^ 1);
    QCOMPARE(SecretStore::Unprotect("zv1:" + QString::fromLatin1(raw.toBase64())), QString());
    // Text that is not Base64, or nothing after the prefix, also gives an empty result.
    QCOMPARE(SecretStore::Unprotect("zv1:not base64!"), QString());
    QCOMPARE(SecretStore::Unprotect("zv1:"), QString());

    // another user's home (another key) cannot read it
    QTemporaryDir other;
    // HOME changes in the middle of the case, and cleanup still restores the value saved in init.
    qputenv("HOME", QFile::encodeName(other.path()));
    QCOMPARE(SecretStore::Unprotect(p), QString());
    QVERIFY(!QFile::exists(SecretStore::keyFile())); // reading never creates a key
}

QTEST_APPLESS_MAIN(tst_SecretStore)
#include "tst_SecretStore.moc"
