#include "app/ZelvorMain.h"
#include "core/Log.h"
#include "core/Md5.h"
#include "core/SecretStore.h"
#include "db/Sql.h"
#include "ui/Prompt.h"

// The local user list: USERS holds one row per user number that logged in online, with the
// user's password hash in protected form only; PERSPECTIVES the clubs the user may see.

bool ZelvorMain::CheckUser(const QString& user, const QString& password) {
    const QString hash = md5hex(password);
    Sql sql;
    if (!sql.Execute("select md5_pw from USERS where username = ?", {user}))
        return false;
    while (sql.Fetch())
        if (SecretStore::Unprotect(sql[0].toString()) == hash)
            return true;
    return false;
}

QString ZelvorMain::GetUserMD5() {
    Sql sql;
    if (!sql.Execute("select md5_pw from USERS where username = ?", {AktuellerBenutzer}) ||
        !sql.Fetch())
        return QString();
    return SecretStore::Unprotect(sql[0].toString());
}

void ZelvorMain::SaveUser(const QString& user, const QString& md5, const QString&,
                          const QList<int>& vereine) {
    if (user.isEmpty())
        return;
    QString stored;
    if (!md5.isEmpty()) {
        stored = SecretStore::Protect(md5);
        if (stored.isEmpty())
            Log::write("ERROR the password hash could not be protected; it is not stored");
    }
    try {
        Sql sql;
        if (sql.Execute("select ID from USERS where username = ?", {user}) && sql.Fetch()) {
            const qint64 oldId = sql[0].toLongLong();
            Sql del;
            del.Delete("PERSPECTIVES", "user_ID = ?", {oldId});
            del.Delete("USERS", "username = ?", {user});
        }
        Sql ins;
        ins.Insert("USERS", {{"username", user}, {"md5_pw", stored}});
        const qint64 id = ins.GetInsertedId();
        AktuellerBenutzer = user;
        for (int verein : vereine)
            ins.Insert("PERSPECTIVES", {{"user_ID", id}, {"idobject", verein}});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("[ZelvorMain::SaveUser " + e.text() + "]");
    }
}
