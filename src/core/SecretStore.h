#pragma once

#include <QString>

// Protection of secrets that the program has to keep on disk (the stored password hash of the
// local user list): AES-256-GCM with a random key that lives in an owner-only file of the
// user's data folder ($XDG_DATA_HOME or ~/.local/share, then "Zelvor/secret.key"). A copy of
// the database is useless without that file, and another system user cannot read it.
//
// Protected text: "zv1:" followed by base64 of nonce (12 bytes), cipher text and tag (16 bytes).
class SecretStore {
public:
    // The protected text of a secret; empty when the key is not available.
    static QString Protect(const QString& secret);
    // The secret of a protected text. A value of exactly 32 hexadecimal characters (a password
    // hash stored in the clear by an earlier version) comes back unchanged. Empty when the
    // text cannot be unprotected (other key, damaged text, unknown form).
    static QString Unprotect(const QString& stored);

    static bool IsProtected(const QString& stored);
    static bool IsPlainHash(const QString& stored);

    // Whether the key file can be read (it is never created here).
    static bool KeyReadable();

    static QString keyFile();
};
