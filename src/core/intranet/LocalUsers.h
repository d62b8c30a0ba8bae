#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The local user list: USERS holds one row per user number that logged in online, with the
// user's password hash in protected form only; PERSPECTIVES the clubs the user may see.
namespace LocalUsers {

// Whether the user number is stored with the hash of this password.
bool CheckUser(const QString& user, const QString& password);

// The stored password hash of a user; empty when there is none or it cannot be read.
QString GetUserMD5(const QString& user);

// Replaces the user's rows and clubs. An empty user number changes nothing. Raises SqlExc; what
// was written before the failure stays. `userStored` is set once the user's row is written.
void SaveUser(const QString& user, const QString& md5, const QList<int>& vereine, bool& userStored);

// The clubs the user may see: id and short name of each club of the user's perspectives, in
// the order stored. Raises SqlExc.
QList<QPair<int, QString>> Vereine(const QString& user);

} // namespace LocalUsers
