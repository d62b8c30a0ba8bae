#pragma once

#include <QString>
#include <functional>
#include <optional>

class EditGrid;
class QWidget;
class WithVorstandBGBZuordnungLayout;
enum class FunktionstraegerSeite;

// The page "§ 26 BGB Zuordnung": which function kinds form the club's board under § 26 BGB.
// Both grids hold the kind number in their hidden ID and the kind's name; the buttons move the
// kind the user chose in a list (its cursor row) to the other through the table, and do
// nothing while no row is chosen (as after every refill).
//
// The page owns its layout. The window puts it on the officials' tab control, runs Setup() in
// its start-up body and LeseFunktionenListe in the officials reload.
class VorstandBGBZuordnungSeite {
public:
    // The officials list of one of the other officials pages read again.
    using PersonenLesen = std::function<void(FunktionstraegerSeite)>;

    // The layout is made hidden under `window`; `gewaehlt` tells the selected club (none when
    // the club selector has no selection); after a change the board's choice decides who the
    // officials pages list, which `personenLesen` reloads.
    VorstandBGBZuordnungSeite(QWidget* window, std::function<std::optional<int>()> gewaehlt,
                              PersonenLesen personenLesen);
    VorstandBGBZuordnungSeite(const VorstandBGBZuordnungSeite&) = delete;
    VorstandBGBZuordnungSeite& operator=(const VorstandBGBZuordnungSeite&) = delete;

    WithVorstandBGBZuordnungLayout& Layout() const { return *layout; }

    // Start-up: the grids' columns and the two buttons.
    void Setup();

    // Both lists refilled for the selected club.
    void LeseFunktionenListe();
    // Buttons "hinzufügen" and "löschen"
    void AddFunktion();
    void DelFunktion();

private:
    // Moves the chosen kind of a list with the write, then refills the lists concerned.
    void Bgb26Aendern(const EditGrid& liste, const QString& tag,
                      void (*schreibe)(int verein, int art));

    std::function<std::optional<int>()> verein;
    PersonenLesen personenLesen;
    WithVorstandBGBZuordnungLayout* layout = nullptr;
};
