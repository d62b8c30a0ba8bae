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

    // What stands at the key file's place, as far as the program can use it (nothing is
    // created here).
    enum class KeyState {
        Readable,
        Missing,      // no file (deleted or moved)
        NoPermission, // the user may not read it (or the folder it lies in)
        OtherOwner,   // it belongs to another user: never used
        NotAFile,     // a folder, a link or another special file
        Damaged,      // it holds no key (not 32 bytes)
        Unreadable,   // reading it failed otherwise
    };
    // *owner (when given) names the other owner; *reason says in German why a read failed.
    static KeyState KeyStatus(QString* owner = nullptr, QString* reason = nullptr);
    static bool KeyReadable() { return KeyStatus() == KeyState::Readable; }

    // The name an unusable key file gets when it is set aside: the key file's name with
    // ".alt" (".alt2", ".alt3", ... when that is taken), in the same folder.
    static QString AsideName();
    // Moves whatever stands at the key file's place (one that cannot be used) to AsideName(),
    // so that the next Protect creates a new key and the old file is kept for the user. Returns
    // the name it was moved to; empty when nothing stood there or it could not be moved (logged).
    static QString SetAside();

    static QString keyFile();
};
