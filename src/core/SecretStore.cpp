#include "core/SecretStore.h"

#include "core/Log.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int KeyLen = 32;
constexpr int NonceLen = 12;
constexpr int TagLen = 16;
const QString Prefix = QStringLiteral("zv1:");
const QByteArray Aad = QByteArrayLiteral("Zelvor USERS.md5_pw");

bool readAll(int fd, unsigned char* buf, int len) {
    int got = 0;
    while (got < len) {
        const ssize_t n = ::read(fd, buf + got, len - got);
        if (n <= 0)
            return false;
        got += int(n);
    }
    char extra;
    return ::read(fd, &extra, 1) == 0;
}

bool writeAll(int fd, const unsigned char* buf, int len) {
    int done = 0;
    while (done < len) {
        const ssize_t n = ::write(fd, buf + done, len - done);
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
}

// Reads the key, creating it (owner-only) on first use.
bool loadKey(unsigned char key[KeyLen], bool create) {
    const QString path = SecretStore::keyFile();
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const QByteArray file = QFile::encodeName(path);

    int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT && create) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        ::chmod(dir.constData(), 0700);
        fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            unsigned char fresh[KeyLen];
            const bool ok =
                RAND_bytes(fresh, KeyLen) == 1 && writeAll(fd, fresh, KeyLen) && ::fsync(fd) == 0;
            ::close(fd);
            if (!ok) {
                ::unlink(file.constData());
                OPENSSL_cleanse(fresh, KeyLen);
                Log::write("ERROR secret key could not be created: " + path);
                return false;
            }
            std::copy(fresh, fresh + KeyLen, key);
            OPENSSL_cleanse(fresh, KeyLen);
            return true;
        }
        // another process created it meanwhile: read it
        fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        if (create)
            Log::write("ERROR secret key not available: " + path);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid()) {
        ::close(fd);
        Log::write("ERROR secret key file not owned by this user: " + path);
        return false;
    }
    if (st.st_mode & 077)
        ::fchmod(fd, 0600);
    const bool ok = readAll(fd, key, KeyLen);
    ::close(fd);
    if (!ok)
        Log::write("ERROR secret key file damaged: " + path);
    return ok;
}

struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

} // namespace

QString SecretStore::keyFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/Zelvor/secret.key";
}

bool SecretStore::KeyReadable() {
    unsigned char key[KeyLen];
    const bool ok = loadKey(key, false);
    OPENSSL_cleanse(key, KeyLen);
    return ok;
}

bool SecretStore::IsProtected(const QString& stored) {
    return stored.startsWith(Prefix);
}

bool SecretStore::IsPlainHash(const QString& stored) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(stored).hasMatch();
}

QString SecretStore::Protect(const QString& secret) {
    unsigned char key[KeyLen];
    if (!loadKey(key, true))
        return QString();
    const QByteArray plain = secret.toUtf8();
    QByteArray out(NonceLen + plain.size() + TagLen, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    bool ok = RAND_bytes(o, NonceLen) == 1;
    CipherCtx c;
    int len = 0;
    ok = ok && c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) &&
         EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, NonceLen, nullptr) &&
         EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key, o) &&
         EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(Aad.data()),
                           int(Aad.size())) &&
         EVP_EncryptUpdate(c.ctx, o + NonceLen, &len,
                           reinterpret_cast<const unsigned char*>(plain.data()),
                           int(plain.size())) &&
         EVP_EncryptFinal_ex(c.ctx, o + NonceLen + len, &len) &&
         EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, TagLen, o + NonceLen + plain.size());
    OPENSSL_cleanse(key, KeyLen);
    if (!ok)
        return QString();
    return Prefix + QString::fromLatin1(out.toBase64());
}

QString SecretStore::Unprotect(const QString& stored) {
    if (IsPlainHash(stored))
        return stored;
    if (!IsProtected(stored))
        return QString();
    const QByteArray raw = QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (raw.size() < NonceLen + TagLen)
        return QString();
    unsigned char key[KeyLen];
    if (!loadKey(key, false))
        return QString();
    const auto* r = reinterpret_cast<const unsigned char*>(raw.constData());
    const int cipherLen = int(raw.size()) - NonceLen - TagLen;
    QByteArray plain(cipherLen, '\0');
    auto* p = reinterpret_cast<unsigned char*>(plain.data());
    QByteArray tag = raw.right(TagLen);
    CipherCtx c;
    int len = 0;
    bool ok =
        c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, NonceLen, nullptr) &&
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key, r) &&
        EVP_DecryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(Aad.data()),
                          int(Aad.size())) &&
        EVP_DecryptUpdate(c.ctx, p, &len, r + NonceLen, cipherLen) &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, TagLen, tag.data());
    int finalLen = 0;
    ok = ok && EVP_DecryptFinal_ex(c.ctx, p + len, &finalLen) > 0;
    OPENSSL_cleanse(key, KeyLen);
    if (!ok) {
        OPENSSL_cleanse(p, plain.size());
        return QString();
    }
    const QString result = QString::fromUtf8(plain);
    OPENSSL_cleanse(p, plain.size());
    return result;
}
