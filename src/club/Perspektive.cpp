#include "app/ZelvorMain.h"
#include "db/Sql.h"
#include "ui/DropList.h"
#include "ui/SqlFailure.h"

// The club selector lists the clubs that the current user may see: those whose federation id
// is one of the user's perspectives. The first is selected and every page loaded for it.
void ZelvorMain::LoadPerspektive() {
    TrySql("[ZelvorMain::LoadPerspektive", [&] {
        PersDropList->Clear();
        Sql sql;
        int n = 0;
        if (sql.Execute(
                QStringLiteral("select VEREIN.ID, VEREIN.KURZNAME from VEREIN "
                               "inner join PERSPECTIVES on PERSPECTIVES.idobject = VEREIN.idobject "
                               "inner join USERS on USERS.ID = PERSPECTIVES.user_ID and "
                               "USERS.username = ?"),
                {AktuellerBenutzer}))
            while (sql.Fetch()) {
                PersDropList->Add(sql[0].toInt(), sql[1].toString());
                ++n;
            }
        if (n > 0)
            PersDropList->SetIndex(0); // no action: the reload follows below
        VereinsdatenLaden();
    });
}

std::optional<int> ZelvorMain::SelectedVerein() const {
    const QVariant key = PersDropList->GetKey();
    if (key.isNull())
        return std::nullopt;
    return key.toInt();
}
