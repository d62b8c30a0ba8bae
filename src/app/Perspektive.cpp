#include "app/ZelvorMain.h"
#include "core/intranet/LocalUsers.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "ui/DropList.h"
#include "ui/OneFailureBox.h"
#include "ui/SqlFailure.h"

// The club selector lists the clubs that the current user may see: those whose federation id
// is one of the user's perspectives. The first is selected and every page loaded for it.
// Clubs that cannot be read (another program's lock) are said once; the selector and the pages
// keep what they show, which an empty list would replace by no club at all. Not so where the
// selector holds a row id that the login document has left to no club (it moved the club to a
// new row, or rolled back the new row the selector was refilled with): a command would store
// its rows under a club that no longer exists, and nobody would see them again. The selector
// is then emptied and the pages show no club; every command that stores a club's rows says
// that no club is chosen until the clubs are read again.
void ZelvorMain::LoadPerspektive(const QSet<int>& verloren) {
    const OneFailureBox box; // said when the pages show what they can
    QList<QPair<int, QString>> vereine;
    if (!TrySql("[ZelvorMain::LoadPerspektive",
                [&] { vereine = LocalUsers::Vereine(intranet->Sitzung().AktuellerBenutzer()); })) {
        bool nichtMehr = geladenerVerein && verloren.contains(*geladenerVerein);
        for (int i = 0; i < PersDropList->GetCount() && !nichtMehr; ++i)
            nichtMehr = verloren.contains(PersDropList->GetKey(i).toInt());
        if (nichtMehr)
            KeinenVereinZeigen();
        return;
    }
    PersDropList->Clear();
    for (const auto& [id, name] : vereine)
        PersDropList->Add(id, name);
    if (!vereine.isEmpty())
        PersDropList->SetIndex(0); // no action: the reload follows below
    VereinsdatenLaden();
}

void ZelvorMain::KeinenVereinZeigen() {
    PersDropList->Clear();
    VereinsdatenLaden(); // with no club chosen every page shows none
}

std::optional<int> ZelvorMain::SelectedVerein() const {
    const QVariant key = PersDropList->GetKey();
    if (key.isNull())
        return std::nullopt;
    return key.toInt();
}
