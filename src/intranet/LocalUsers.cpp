#include "core/intranet/LocalUsers.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"

// The local user list (core/intranet/LocalUsers) for the current user.

bool IntranetClient::CheckUser(const QString& user, const QString& password) {
    return LocalUsers::CheckUser(user, password);
}

QString IntranetClient::GetUserMD5() {
    return LocalUsers::GetUserMD5(Sitzung().AktuellerBenutzer());
}
