#pragma once

#include "core/census/Abteilungen.h"
#include "ui/UnsavedInput.h"

#include <functional>
#include <optional>

class DropList;
class MitgliederZuordnungSeite;
class QWidget;
class VerbaendeZuordnungSeite;
class WithAbteilungenLayout;

// The departments page "Abteilungen": the selected club's departments in AbteilungenGrid,
// added, renamed and removed there; it also fills the department filter of the member page.
// The grid's current row is the department that the sub-page "Abteilung Mitglieder" shows.
//
// The page owns its layout. The window puts it on its tab, runs Setup() in its start-up body
// and LoadAbteilungen in the page reload for the selected club.
class AbteilungenSeite {
public:
    // What the page reaches on other pages of the window. The two sub-pages are made after
    // this page (their layouts come after its layout in the focus order), so they are asked
    // for when needed.
    struct Nachbarn {
        std::function<DropList&()> abteilungsFilter; // the member page's department filter
        std::function<void()> loadMitglieder;        // the member list read again
        std::function<MitgliederZuordnungSeite&()> mitglieder;
        std::function<VerbaendeZuordnungSeite&()> verbaende;
        // The member page's list, which loadMitglieder reads again: before that, typed input
        // there is asked about, discarded or (false) kept, and then the command does nothing.
        // No check: nothing to ask.
        UnsavedInput::Areas mitgliederListe;
        UnsavedInput::Check eingabenVerwerfen;
    };

    // The layout is made hidden under `window`; `gewaehlt` tells the selected club (none when
    // the club selector has no selection).
    AbteilungenSeite(QWidget* window, std::function<std::optional<int>()> gewaehlt,
                     Nachbarn nachbarn);
    AbteilungenSeite(const AbteilungenSeite&) = delete;
    AbteilungenSeite& operator=(const AbteilungenSeite&) = delete;

    WithAbteilungenLayout& Layout() const { return *layout; }

    // Start-up: the grid's column, its editor, options and events.
    void Setup();

    // The grid and the member page's filter refilled for the selected club; the cursor on the
    // first department shows its members.
    void LoadAbteilungen();
    // The department of the grid's current row, none when the grid is empty.
    std::optional<census::Abteilung> AktuelleAbteilung() const;

    // Events of AbteilungenGrid
    void InsertAbteilung();
    void UpdateAbteilung();
    void RemoveAbteilung();

private:
    int club() const;
    // The department stored last becomes the chosen one: the cursor on its row, its member
    // lists shown.
    void Waehle(qint64 id);

    std::function<std::optional<int>()> verein;
    Nachbarn nachbarn;
    WithAbteilungenLayout* layout = nullptr;
};
