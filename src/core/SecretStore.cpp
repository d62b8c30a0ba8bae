/*
 * Encrypts and decrypts a stored secret with AES-256-GCM from OpenSSL, using a 32-byte key kept in
 * a per-user file that Protect creates on first use. loadKey is the one path to that file. It
 * refuses links, special files and files of other users, tightens loose permissions and reports
 * through KeyState why no key could be had. KeyStatus turns that state into owner and reason
 * texts. SetAside moves an unusable key file to a fresh name so that the next Protect starts a new
 * key. Key buffers are wiped with OPENSSL_cleanse after use.
 */
#include "core/SecretStore.h"

#include "core/FileFailure.h"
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
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int KeyLen = 32;
constexpr int NonceLen = 12;
constexpr int TagLen = 16;
const QString Prefix = QStringLiteral("zv1:");
// Aad is authenticated with each encryption, so a protected text decrypts only when the same bytes
// are supplied again.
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
    // A file longer than expected counts as damaged: after exactly len bytes, the next read must
    // report end of file.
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

// Reads the key, creating it (owner-only) on first use. *state says why it could not be read.
bool loadKey(unsigned char key[KeyLen], bool create, SecretStore::KeyState* state = nullptr,
             uid_t* owner = nullptr, int* systemError = nullptr) {
    using KeyState = SecretStore::KeyState;
    // Records the state and error number for the caller and returns true only for Readable, so
    // each exit can be written as return says(...).
    const auto says = [&](KeyState s, int error = 0) {
        if (state)
            *state = s;
        if (systemError)
            *systemError = error;
        return s == KeyState::Readable;
    };
    const QString path = SecretStore::keyFile();
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const QByteArray file = QFile::encodeName(path);

    int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // Only a missing file is created, and only when the caller asks for it; KeyStatus and
    // Unprotect never create one.
    if (fd < 0 && errno == ENOENT && create) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        ::chmod(dir.constData(), 0700);
        // O_EXCL makes creation fail if a file appeared since the first open, so two processes
        // never both write a key.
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
                return says(KeyState::Unreadable);
            }
            std::copy(fresh, fresh + KeyLen, key);
            OPENSSL_cleanse(fresh, KeyLen);
            return says(KeyState::Readable);
        }
        // another process created it meanwhile: read it
        fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        const int error = errno;
        if (create)
            Log::write("ERROR secret key not available: " + path);
        struct stat st;
        if (error == ENOENT)
            return says(KeyState::Missing);
        // O_NOFOLLOW makes open fail with ELOOP when the key file is a symbolic link.
        if (error == ELOOP)
            return says(KeyState::NotAFile);
        // lstat reads the owner without needing read permission on the file, so another user's
        // file is told apart from a missing right.
        if (error == EACCES || error == EPERM) {
            // a file of another user is said as such, not as a missing right
            if (::lstat(file.constData(), &st) == 0 && st.st_uid != ::getuid()) {
                if (owner)
                    *owner = st.st_uid;
                return says(KeyState::OtherOwner);
            }
            return says(KeyState::NoPermission);
        }
        return says(KeyState::Unreadable, error);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return says(KeyState::Unreadable, error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::write("ERROR secret key is no file: " + path);
        return says(KeyState::NotAFile);
    }
    if (st.st_uid != ::getuid()) {
        ::close(fd);
        Log::write("ERROR secret key file not owned by this user: " + path);
        if (owner)
            *owner = st.st_uid;
        return says(KeyState::OtherOwner);
    }
    // Group and other bits are removed, leaving read and write for the owner only.
    if (st.st_mode & 077)
        ::fchmod(fd, 0600);
    // Cleared first so that a short file (read returns 0 and leaves errno alone) is told apart
    // from a failed read.
    errno = 0;
    const bool ok = readAll(fd, key, KeyLen);
    const int error = errno;
    ::close(fd);
    if (ok)
        return says(KeyState::Readable);
    if (error != 0) {
        Log::write("ERROR secret key file could not be read: " + path);
        return says(KeyState::Unreadable, error);
    }
    Log::write("ERROR secret key file damaged: " + path);
    return says(KeyState::Damaged);
}

struct CipherCtx {
    // Frees the cipher context on every exit; a failed allocation leaves ctx null, which both
    // callers check.
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

} // namespace

QString SecretStore::keyFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/Zelvor/secret.key";
}

SecretStore::KeyState SecretStore::KeyStatus(QString* owner, QString* reason) {
    unsigned char key[KeyLen];
    KeyState state = KeyState::Unreadable;
    uid_t uid = 0;
    int error = 0;
    // Reads without creating; the key bytes are needed only for the check and are wiped at once.
    loadKey(key, false, &state, &uid, &error);
    OPENSSL_cleanse(key, KeyLen);
    if (owner && state == KeyState::OtherOwner) {
        const struct passwd* pw = ::getpwuid(uid);
        *owner = pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
    }
    // Only the Unreadable state ever carries a nonzero error number, so reason is filled only
    // then.
    if (reason && error != 0)
        *reason = FileFailure::ReadReason(error);
    return state;
}

QString SecretStore::AsideName() {
    const QString base = keyFile() + QStringLiteral(".alt");
    QString name = base;
    struct stat st;
    // lstat also sees links and special files, so no existing name is reused; with secret.key.alt
    // taken, the result is secret.key.alt2.
    for (int n = 2; ::lstat(QFile::encodeName(name).constData(), &st) == 0; ++n)
        name = base + QString::number(n);
    return name;
}

QString SecretStore::SetAside() {
    const QByteArray file = QFile::encodeName(keyFile());
    struct stat st;
    if (::lstat(file.constData(), &st) != 0)
        return QString();
    // never over another file: a name taken meanwhile is passed by
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString aside = AsideName();
        // RENAME_NOREPLACE fails with EEXIST instead of overwriting when the name was taken
        // between AsideName and the rename; the loop then tries again, up to 100 times.
        if (::renameat2(AT_FDCWD, file.constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                        RENAME_NOREPLACE) == 0) {
            Log::write("secret key file set aside as " + aside);
            return aside;
        }
        if (errno != EEXIST)
            break;
    }
    Log::write("ERROR secret key file could not be set aside: " + keyFile() + ": " +
               QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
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
    // The layout before base64 is nonce, then cipher text as long as the plain text (GCM adds no
    // padding), then the tag.
    QByteArray out(NonceLen + plain.size() + TagLen, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    bool ok = RAND_bytes(o, NonceLen) == 1;
    CipherCtx c;
    int len = 0;
    // ok stays true only if every step succeeds, and && stops at the first failure.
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
    // Example: a 32-character hash becomes 12 + 32 + 16 = 60 bytes, which is 80 base64 characters,
    // or 84 with the prefix.
    return Prefix + QString::fromLatin1(out.toBase64());
}

QString SecretStore::Unprotect(const QString& stored) {
    if (IsPlainHash(stored))
        return stored;
    if (!IsProtected(stored))
        return QString();
    const QByteArray raw = QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    // Too short to hold nonce and tag; an empty cipher text (an empty secret) still passes.
    if (raw.size() < NonceLen + TagLen)
        return QString();
    unsigned char key[KeyLen];
    // Decrypting never creates a key: without the key file, a protected text cannot be read.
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
    // The final step checks the tag; a wrong key, altered bytes or different Aad make it fail.
    ok = ok && EVP_DecryptFinal_ex(c.ctx, p + len, &finalLen) > 0;
    OPENSSL_cleanse(key, KeyLen);
    if (!ok) {
        OPENSSL_cleanse(p, plain.size());
        return QString();
    }
    const QString result = QString::fromUtf8(plain);
    // The buffer is wiped after conversion; the returned QString still holds the secret.
    OPENSSL_cleanse(p, plain.size());
    return result;
}
