/*
 * Shows the § 26 BGB assignment as a page of its own that reads the selected club through a
 * callback and rereads the other officials pages through personenLesen. Setup adds the grid
 * columns and wires the buttons; LeseFunktionenListe refills both grids. AddFunktion and
 * DelFunktion share Bgb26Aendern, which writes one change and refreshes the pages only when the
 * write succeeds.
 */
#include "club/VorstandBGBZuordnungSeite.h"

#include "app/layouts/WithVorstandBGBZuordnungLayout.h"
#include "core/club/Bgb26Vorstand.h"
#include "core/club/Funktionstraeger.h"
#include "ui/Button.h"
#include "ui/ChosenRow.h"
#include "ui/EditGrid.h"
#include "ui/SqlFailure.h"

namespace {
// The club as the readers take it: Null for none.
QVariant schluessel(const std::optional<int>& verein) {
    // With a club of 12 this yields QVariant(12); with none, a null QVariant.
    return verein ? QVariant(*verein) : QVariant();
}

} // namespace

VorstandBGBZuordnungSeite::VorstandBGBZuordnungSeite(QWidget* window,
                                                     std::function<std::optional<int>()> gewaehlt,
                                                     PersonenLesen personenLesen)
    : verein(std::move(gewaehlt)), personenLesen(std::move(personenLesen)),
      layout(new WithVorstandBGBZuordnungLayout(window)) {
    // Kept hidden until the window places the layout on its tab control.
    layout->hide();
}

void VorstandBGBZuordnungSeite::Setup() {
    WithVorstandBGBZuordnungLayout* l = layout;
    l->VerguegbareFktListe->AddIndex();
    l->VerguegbareFktListe->AddColumn("Funktion", "Verfügbare Funktionen", 19);
    l->VereinFktListe->AddIndex();
    l->VereinFktListe->AddColumn("Funktion", "Funktionen nach § 26 BGB", 19);
    // The layout is the connection's context object, so the connection ends when the layout is
    // destroyed.
    QObject::connect(l->AddFkt, &Button::action, l, [this] { AddFunktion(); });
    QObject::connect(l->DelFkt, &Button::action, l, [this] { DelFunktion(); });
}

void VorstandBGBZuordnungSeite::LeseFunktionenListe() {
    const QVariant club = schluessel(verein());
    for (auto [grid, rows] :
         {std::pair{layout->VerguegbareFktListe, LeseVerfuegbareFunktionen(club)},
          std::pair{layout->VereinFktListe, LeseBgb26Funktionen(club)}}) {
        // Each grid is emptied before it is refilled, so no rows from a previously selected club
        // remain.
        grid->Clear();
        for (const QVariantList& r : rows)
            grid->Add(r);
    }
}

void VorstandBGBZuordnungSeite::Bgb26Aendern(const EditGrid& liste, const QString& tag,
                                             void (*schreibe)(int verein, int art)) {
    const std::optional<int> club = verein();
    // The hint is passed for the case where no row is chosen; with no club or no chosen kind
    // nothing is written.
    const std::optional<int> art =
        ChosenRowOrHint(liste, QStringLiteral("Wählen Sie bitte eine Funktion aus"));
    if (!club || !art)
        return;
    // Not stored: the pages show what is stored and are not read again.
    if (!TrySql(tag, [&] { schreibe(*club, *art); }))
        return;
    // Rereads the board, the former officials, both § 26 lists and then Sonstige; the intranet
    // users' list is not reread.
    personenLesen(FunktionstraegerSeite::Vorstand);
    personenLesen(FunktionstraegerSeite::Ehemalige);
    LeseFunktionenListe();
    personenLesen(FunktionstraegerSeite::Sonstige);
}

void VorstandBGBZuordnungSeite::AddFunktion() {
    Bgb26Aendern(*layout->VerguegbareFktListe, QStringLiteral("ZelvorMain::AddFunktion()"),
                 &NeueBgb26Funktion);
}

void VorstandBGBZuordnungSeite::DelFunktion() {
    Bgb26Aendern(*layout->VereinFktListe, QStringLiteral("ZelvorMain::DelFunktion()"),
                 &LoescheBgb26Funktion);
}
