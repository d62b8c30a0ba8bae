#include "core/intranet/LocalUsers.h"
#include "app/ZelvorMain.h"
#include "intranet/IntranetSitzung.h"

// The local user list (core/intranet/LocalUsers) for the current user.

bool ZelvorMain::CheckUser(const QString& user, const QString& password) {
    return LocalUsers::CheckUser(user, password);
}

QString ZelvorMain::GetUserMD5() {
    return LocalUsers::GetUserMD5(Sitzung().AktuellerBenutzer());
}
