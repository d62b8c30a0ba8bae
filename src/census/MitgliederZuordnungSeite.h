#pragma once

#include "ui/UnsavedInput.h"

#include <QString>
#include <functional>
#include <optional>

class AbteilungenSeite;
class QWidget;
class WithMitgliederZuordnungLayout;
struct MitgliederZeilen;

// The sub-page "Abteilung Mitglieder": the members of the department in the current row of
// the departments page (AbtMitglieder, left) and the club's other members (NichtMitgl, right),
// with the four buttons that move members between them. A move sets the warning that the
// census must be computed again.
//
// The page owns its layout. The window puts it on the departments page's tab control, runs
// Setup() in its start-up body and AbtMitgliederNachladen in the page reload.
class MitgliederZuordnungSeite {
public:
    // What the page reaches on the member page: the member list read again, and the members
    // it read for the club's whole list while the database still holds them (null otherwise).
    struct Mitgliederliste {
        std::function<void()> laden;
        std::function<const MitgliederZeilen*(int verein)> aktuell;
        // The list `laden` reads again: before that, typed input there is asked about,
        // discarded or (false) kept, and then the move is not made. No check: nothing to ask.
        UnsavedInput::Areas liste;
        UnsavedInput::Check eingabenVerwerfen;
    };

    // The layout is made hidden under `window`; `gewaehlt` tells the selected club (none when
    // the club selector has no selection), `abteilungen` the department shown.
    MitgliederZuordnungSeite(QWidget* window, std::function<std::optional<int>()> gewaehlt,
                             const AbteilungenSeite& abteilungen, Mitgliederliste mitglieder);
    MitgliederZuordnungSeite(const MitgliederZuordnungSeite&) = delete;
    MitgliederZuordnungSeite& operator=(const MitgliederZuordnungSeite&) = delete;

    WithMitgliederZuordnungLayout& Layout() const { return *layout; }

    // Start-up: the columns of both grids and the four buttons.
    void Setup();

    // Both lists refilled for the current department (emptied without one). No member is
    // chosen in them afterwards, except one the user chose that is still listed while the same
    // department is shown.
    void LoadAbteilMitglieder();
    // The department list was rebuilt: the lists shown belong to no row of it any more.
    void AbteilungenNeuGeladen();
    // The reload's step for both lists: LoadAbteilungen, the step before, has loaded them
    // already when it placed the cursor on a first department; with no department they are
    // loaded here, and so emptied.
    void AbtMitgliederNachladen();

    // Buttons "<", ">", "<<", ">>"
    void InsertAbteilMitglied();
    void RemoveAbteilMitglied();
    void InsertAllAbteilMitglied();
    void RemoveAllAbteilMitglied();

    // The warning that the census must be computed again, shown and taken back.
    void SetBestandOutdated();
    void ClearBestandOutdated();

private:
    // One person from the source list into the department (or out of it); the moved person
    // is selected in the other list.
    void moveOne(bool hinein, const QString& tag);
    // Every person of the source list, in one transaction, behind the progress window.
    void moveAll(bool hinein, const QString& tag);

    std::function<std::optional<int>()> verein;
    const AbteilungenSeite& abteilungen;
    Mitgliederliste mitglieder;
    WithMitgliederZuordnungLayout* layout = nullptr;
    // The lists were loaded for the department list's current row since LoadAbteilungen last
    // rebuilt that list.
    bool geladen = false;
    // The department whose members the lists show (none while they are empty for lack of one).
    std::optional<qint64> gezeigteAbteilung;
};
