/*
 * Keeps the local user list in USERS and the clubs each user may see in PERSPECTIVES. A password
 * is checked by hashing it with md5hex and comparing the result with each stored hash, after
 * SecretStore::Unprotect and lower-casing. SaveUser turns the sent text into a hash with
 * PasswortHash, protects it, and replaces the user's row along with the old row's clubs.
 * SavePerspectives must follow it, using the id it returned. Vereine joins the three tables back
 * into the clubs of a user name.
 */
#include "core/intranet/LocalUsers.h"

#include "core/Log.h"
#include "core/Md5.h"
#include "core/SecretStore.h"
#include "db/Sql.h"

#include <QRegularExpression>

namespace LocalUsers {

namespace {
// A stored hash as it is compared and sent: in lower case (an earlier version stored the
// intranet's capitals as they came).
QString gespeicherterHash(const QString& md5_pw) {
    // Lower-casing lets a hash stored in capitals equal the lower-case form that CheckUser
    // compares against.
    return SecretStore::Unprotect(md5_pw).toLower();
}
} // namespace

bool CheckUser(const QString& user, const QString& password) {
    const QString hash = md5hex(password);
    Sql sql;
    sql.ExecuteX("select md5_pw from USERS where username = ?", {user});
    // Every row with the name is tried, so any one matching hash accepts the password.
    while (sql.Fetch())
        if (gespeicherterHash(sql[0].toString()) == hash)
            return true;
    return false;
}

bool HashNichtPruefbar(const QString& user) {
    Sql sql;
    sql.ExecuteX("select md5_pw from USERS where username = ?", {user});
    while (sql.Fetch()) {
        const QString stored = sql[0].toString();
        // An empty stored text is no hash at all, not an unreadable one. Only a non-empty text
        // that unprotects to nothing counts.
        if (!stored.isEmpty() && gespeicherterHash(stored).isEmpty())
            return true;
    }
    return false;
}

QString GetUserMD5(const QString& user) {
    Sql sql;
    sql.ExecuteX("select md5_pw from USERS where username = ?", {user});
    // Only the first row with the name is read.
    if (!sql.Fetch())
        return QString();
    return gespeicherterHash(sql[0].toString());
}

QString PasswortHash(const QString& text) {
    // The pattern is static, so it is built only once. Because \A and \z anchor the whole text,
    // exactly 32 hex digits are accepted. For example, " ABC…(32 digits)\n" gives the 32 digits in
    // lower case, while 31 or 33 digits give an empty result.
    static const QRegularExpression hex(
        QStringLiteral("\\A[ \\t\\r\\n]*([0-9A-Fa-f]{32})[ \\t\\r\\n]*\\z"));
    const QRegularExpressionMatch match = hex.match(text);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

bool IstPasswortHash(const QString& md5) {
    return !PasswortHash(md5).isEmpty();
}

qint64 SaveUser(const QString& user, const QString& md5, QString* nichtGeschuetzt) {
    if (user.isEmpty())
        return 0;
    QString stored;
    // `stored` stays empty when the text holds no hash or when Protect gives nothing back.
    if (const QString hash = PasswortHash(md5); !hash.isEmpty()) {
        stored = SecretStore::Protect(hash);
        if (stored.isEmpty()) {
            Log::write("ERROR the password hash could not be protected; it is not stored");
            if (nichtGeschuetzt)
                *nichtGeschuetzt =
                    QStringLiteral("Das Passwort für die Anmeldung ohne Intranet konnte nicht "
                                   "gespeichert werden: Die Schlüsseldatei %1 kann nicht "
                                   "angelegt oder gelesen werden.\nOhne Verbindung zum Intranet "
                                   "kann die Anmeldung beim nächsten Start deshalb "
                                   "fehlschlagen.")
                        .arg(SecretStore::keyFile());
        }
    }
    Sql sql;
    sql.ExecuteX("select ID, md5_pw from USERS where username = ?", {user});
    if (sql.Fetch()) {
        const qint64 oldId = sql[0].toLongLong();
        // without a new hash the row keeps the one it had: an empty one locks the user out
        if (stored.isEmpty())
            stored = sql[1].toString();
        // The old row's clubs are removed together with it, so no PERSPECTIVES row is left under
        // an id that no longer exists. The delete by user name removes every row with that name.
        Sql del;
        del.Delete("PERSPECTIVES", "user_ID = ?", {oldId});
        del.Delete("USERS", "username = ?", {user});
    }
    Sql ins;
    // The row is inserted with a new id, so clubs must be saved under the id returned here, not
    // the old one.
    ins.Insert("USERS", {{"username", user}, {"md5_pw", stored}});
    return ins.GetInsertedId();
}

void SavePerspectives(qint64 userId, const QList<int>& vereine) {
    Sql ins;
    for (int verein : vereine)
        ins.Insert("PERSPECTIVES", {{"user_ID", userId}, {"idobject", verein}});
}

QList<QPair<int, QString>> Vereine(const QString& user) {
    Sql sql;
    // Because of the inner joins, a user with no perspectives gives an empty list. So does one
    // whose perspectives match no VEREIN row.
    sql.ExecuteX(
        QStringLiteral("select VEREIN.ID, VEREIN.KURZNAME from VEREIN "
                       "inner join PERSPECTIVES on PERSPECTIVES.idobject = VEREIN.idobject "
                       "inner join USERS on USERS.ID = PERSPECTIVES.user_ID and "
                       "USERS.username = ?"),
        {user});
    QList<QPair<int, QString>> vereine;
    while (sql.Fetch())
        vereine.append({sql[0].toInt(), sql[1].toString()});
    return vereine;
}

} // namespace LocalUsers
