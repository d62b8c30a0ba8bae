#include "IntranetFixture.h"
#include "core/AppPaths.h"
#include "support/RequiredSkip.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

// An intranet address with https: the login works over TLS with Qt's certificate checks, and a
// certificate that nothing vouches for is refused, never ignored.
class tst_Https : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void untrustedCertificateIsRefused();
    void trustedCertificateLogsIn();
    void cleanupTestCase();

private:
    // Created once in initTestCase and shared by both tests: the server presents it, and the
    // trusted test also adds it to the client's CA list.
    QSslCertificate m_cert;
    QSslKey m_key;
    // The process-wide client default as it was before any test changed it.
    QSslConfiguration m_defaultClient;
};

namespace {
// A self-signed certificate for 127.0.0.1 with a fresh P-256 key.
bool makeCertificate(QSslCertificate& cert, QSslKey& key) {
    // The key is exported as PEM below and read back as QSsl::Ec, so it has to stay an EC key.
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x = X509_new();
    if (!pkey || !x)
        return false;
    // Version value 2 means X.509 v3, which the extensions added below need.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from one hour back to one day ahead, so the handshake finds it already valid even if
    // the clock is a little behind.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24);
    X509_set_pubkey(x, pkey);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject, which makes the certificate self-signed; the signature at the end
    // uses its own key.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Both issuer and subject are x itself, so the extensions refer to this certificate alone.
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(x, san, -1);
    X509_EXTENSION_free(san);
    // CA:TRUE lets the certificate be added as a CA certificate and act as its own trusted root.
    X509_EXTENSION* bc =
        X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    X509_add_ext(x, bc, -1);
    X509_EXTENSION_free(bc);
    X509_sign(x, pkey, EVP_sha256());

    BIO* certBio = BIO_new(BIO_s_mem());
    BIO* keyBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certBio, x);
    PEM_write_bio_PrivateKey(keyBio, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    // The pointer refers to the BIO's own buffer; QByteArray copies it, so freeing the BIOs
    // afterwards is fine.
    long len = BIO_get_mem_data(certBio, &data);
    cert = QSslCertificate(QByteArray(data, int(len)));
    len = BIO_get_mem_data(keyBio, &data);
    key = QSslKey(QByteArray(data, int(len)), QSsl::Ec);
    BIO_free(certBio);
    BIO_free(keyBio);
    X509_free(x);
    EVP_PKEY_free(pkey);
    // Success only when Qt could parse both PEM texts.
    return !cert.isNull() && !key.isNull();
}
} // namespace

void tst_Https::initTestCase() {
    if (!QSslSocket::supportsSsl())
        ZELVOR_SKIP_UNLESS_REQUIRED("no TLS backend");
    QVERIFY(makeCertificate(m_cert, m_key));
    // Saved before any test changes it, so cleanupTestCase can restore it.
    m_defaultClient = QSslConfiguration::defaultConfiguration();
}

void tst_Https::cleanupTestCase() {
    QSslConfiguration::setDefaultConfiguration(m_defaultClient);
}

void tst_Https::untrustedCertificateIsRefused() {
    IntranetFixture f;
    // The fixture's own simulator is closed, leaving the TLS simulator as the only one that
    // listens.
    f.sim.close();
    IntranetSimulator tls;
    // At this point the default still lacks the certificate as a CA, so the client will not accept
    // the server's certificate.
    QSslConfiguration server = QSslConfiguration::defaultConfiguration();
    server.setLocalCertificate(m_cert);
    server.setPrivateKey(m_key);
    tls.useTls(server);
    tls.setChallenge("4f2a9c");
    QVERIFY(tls.listen());
    QVERIFY(tls.baseUrl().startsWith("https://127.0.0.1:"));
    IntranetFixture::setBaseUrl(tls.baseUrl());

    // The handshake fails on the unknown certificate, so HttpLogin reports failure.
    QVERIFY(!f.main->Intranet().HttpLogin("12345", "geheim", false));
    QCOMPARE(f.prompt.shown.size(), 1);
    // Our German text for the user; Qt's own text (naming the certificate's fault) in the log.
    QCOMPARE(f.prompt.shown[0].text, QString("Keine sichere Verbindung zu 127.0.0.1: Das "
                                             "Zertifikat des Rechners wurde nicht anerkannt."));
    QFile log(AppPaths::logFile());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The log has to name the certificate problem, while the user sees only the German text.
    QVERIFY2(logged.contains("certificate", Qt::CaseInsensitive), qPrintable(logged));
    QVERIFY(f.main->Intranet().Sitzung().LoginMeldungGezeigt());
    // The handshake failed before any HTTP, so the simulator recorded no request.
    QVERIFY(tls.requests().isEmpty()); // nothing went over the refused connection
}

void tst_Https::trustedCertificateLogsIn() {
    // Trust is added through the global default before the fixture and the simulator are built.
    QSslConfiguration client = QSslConfiguration::defaultConfiguration();
    client.addCaCertificate(m_cert);
    QSslConfiguration::setDefaultConfiguration(client);

    IntranetFixture f;
    IntranetSimulator tls;
    QSslConfiguration server = QSslConfiguration::defaultConfiguration();
    server.setLocalCertificate(m_cert);
    server.setPrivateKey(m_key);
    tls.useTls(server);
    tls.setChallenge("4f2a9c");
    tls.setSessionId("ab12");
    QVERIFY(tls.listen());
    IntranetFixture::setBaseUrl(tls.baseUrl());

    QVERIFY2(f.main->Intranet().HttpLogin("12345", "geheim", false),
             qPrintable(f.prompt.texts().join("|")));
    // Exactly two requests reach the simulator. The last one carries the login form.
    QCOMPARE(tls.requests().size(), 2);
    // Challenge and password are fixed, so the response field is fixed as well. The challenge is
    // sent back unchanged.
    QCOMPARE(
        tls.requests().last().body,
        QByteArray("username=12345&response=8628eb3de87ee48208450115e3f6ea51&challenge=4f2a9c"));
}

QTEST_MAIN(tst_Https)
#include "tst_Https.moc"
