#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The local user list: USERS holds one row per user number that logged in online, with the
// user's password hash in protected form only; PERSPECTIVES the clubs the user may see.
namespace LocalUsers {

// Whether the user number is stored with the hash of this password. A list that cannot be read
// raises SqlExc: it is never "no such user", which would log in online and replace what is
// stored by the downloads.
bool CheckUser(const QString& user, const QString& password);

// Whether the user number is stored with a password hash that cannot be unprotected (the secret
// key file is missing, unreadable or another one, or the stored text is damaged): the password
// cannot be checked here, which is not a wrong password. A row without a hash is none. Raises
// SqlExc.
bool HashNichtPruefbar(const QString& user);

// The stored password hash of a user, in lower case (also one stored in capitals by an earlier
// version); empty when there is none or it cannot be unprotected. CheckUser compares that form.
// A list that cannot be read raises SqlExc: it is never "no stored password".
QString GetUserMD5(const QString& user);

// The password hash a text of the login document holds, as it is stored, compared and sent:
// its 32 hexadecimal characters in lower case, without the blanks and line breaks around them;
// empty when the text holds no hash.
QString PasswortHash(const QString& text);
// Whether a text holds a password hash (PasswortHash is not empty).
bool IstPasswortHash(const QString& md5);

// Replaces the user's row (and removes the clubs of the one it replaces); returns the new row's
// id. An empty user number changes nothing (0). A hash that is none (empty among them) or
// cannot be protected never takes the place of the stored one: the row keeps the hash it had.
// When the hash could not be protected, *nichtGeschuetzt (when given) says so in German, for
// the user: the next start without the intranet depends on it.
// Raises SqlExc: a user that cannot be looked up is not stored a second time.
qint64 SaveUser(const QString& user, const QString& md5, QString* nichtGeschuetzt = nullptr);
// Stores the clubs the user (the id SaveUser returned) may see. Raises SqlExc; the clubs
// written before the failure stay.
void SavePerspectives(qint64 userId, const QList<int>& vereine);

// The clubs the user may see: id and short name of each club of the user's perspectives, in
// the order stored. Raises SqlExc.
QList<QPair<int, QString>> Vereine(const QString& user);

} // namespace LocalUsers
