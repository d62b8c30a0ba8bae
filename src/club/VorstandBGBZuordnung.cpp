#include "app/ZelvorMain.h"
#include "app/layouts/WithVorstandBGBZuordnungLayout.h"
#include "core/club/Bgb26Vorstand.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/SqlFailure.h"

// The page "§ 26 BGB Zuordnung": which function kinds form the club's board under § 26 BGB.
// Both grids hold the kind number in their hidden ID and the kind's name.

void ZelvorMain::SetupVorstandBGBZuordnungPage() {
    WithVorstandBGBZuordnungLayout* l = VorstandBGBZuordnungLayout;
    l->VerguegbareFktListe->AddIndex();
    l->VerguegbareFktListe->AddColumn("Funktion", "Verfügbare Funktionen", 19);
    l->VereinFktListe->AddIndex();
    l->VereinFktListe->AddColumn("Funktion", "Funktionen nach § 26 BGB", 19);
    connect(l->AddFkt, &Button::action, this, &ZelvorMain::AddFunktion);
    connect(l->DelFkt, &Button::action, this, &ZelvorMain::DelFunktion);
}

void ZelvorMain::LeseFunktionenListe() {
    const QVariant verein = PersDropList->GetKey();
    for (auto [grid, rows] :
         {std::pair{VorstandBGBZuordnungLayout->VerguegbareFktListe,
                    LeseVerfuegbareFunktionen(verein)},
          std::pair{VorstandBGBZuordnungLayout->VereinFktListe, LeseBgb26Funktionen(verein)}}) {
        grid->Clear();
        for (const QVariantList& r : rows)
            grid->Add(r);
    }
}

namespace {
// The kind of the grid's current row: the row chosen last, or the last row after a refill.
bool aktuelleArt(const EditGrid& grid, int& art) {
    if (grid.IsEmpty() || grid.GetCurrentRow() < 0)
        return false;
    art = grid.Get(0).toInt();
    return true;
}
} // namespace

// Moves the current kind of a list with the write, then refills the lists concerned.
void ZelvorMain::Bgb26Aendern(const EditGrid& liste, const QString& tag,
                              void (*schreibe)(int verein, int art)) {
    const QVariant verein = PersDropList->GetKey();
    int art = 0;
    if (verein.isNull() || !aktuelleArt(liste, art))
        return;
    TrySql(tag, [&] { schreibe(verein.toInt(), art); });
    LeseVorstandMitglieder();
    LeseVorstandEhem();
    LeseFunktionenListe();
    LeseVorstandSonst();
}

void ZelvorMain::AddFunktion() {
    Bgb26Aendern(*VorstandBGBZuordnungLayout->VerguegbareFktListe,
                 QStringLiteral("ZelvorMain::AddFunktion()"), &NeueBgb26Funktion);
}

void ZelvorMain::DelFunktion() {
    Bgb26Aendern(*VorstandBGBZuordnungLayout->VereinFktListe,
                 QStringLiteral("ZelvorMain::DelFunktion()"), &LoescheBgb26Funktion);
}
