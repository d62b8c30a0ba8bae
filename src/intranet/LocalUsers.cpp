#include "core/intranet/LocalUsers.h"
#include "app/ZelvorMain.h"
#include "core/intranet/LoginDocument.h"
#include "intranet/IntranetSitzung.h"

// The local user list (core/intranet/LocalUsers) for the current user.

bool ZelvorMain::CheckUser(const QString& user, const QString& password) {
    return LocalUsers::CheckUser(user, password);
}

QString ZelvorMain::GetUserMD5() {
    return LocalUsers::GetUserMD5(Sitzung().AktuellerBenutzer());
}

// The stored user becomes the current user.
void ZelvorMain::SaveUser(const QString& user, const QString& md5,
                          const QString& defaultPerspective, const QList<int>& vereine) {
    LoginDoc->SaveUser(user, md5, defaultPerspective, vereine);
}
