#pragma once

#include "ui/UnsavedInput.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class DropDate;
class DropGrid;
class EditString;
class QWidget;
class WithMitgliedImportDatenLayout;
struct MitgliederZeilen;

// The member list page "Mitglieder Liste": the selected club's members in MitgliederListe,
// kept by hand (each grid edit goes straight to the database, and the member's department text
// becomes its departments and links), the department filter AbtList and the name filter; its
// two import buttons start the import driver's imports, and BeBerechnBtn is bound with the census
// computation.
//
// The page owns its layout, the editors of its grid and what it remembers of the list it last
// filled: the imports and the census computation ask it whether that list is still the club's
// whole list as stored. The window puts the layout on its tab, runs Setup() in its start-up
// body and LoadMitglieder in the page reload for the selected club.
class MitgliederSeite {
public:
    // What the page starts in the window: the department page's member lists read again after
    // a member was stored or removed, and the two imports of the page's buttons.
    struct Fenster {
        std::function<void()> abteilMitgliederLaden;
        std::function<void()> excelImport;
        std::function<void()> openOfficeImport;
        // Asks before the filters reload the list and would lose a member row being edited.
        UnsavedInput::Check eingabenVerwerfen;
    };

    // The layout and the grid's editors are made hidden under `window`; `gewaehlt` tells the
    // selected club (none when the club selector has no selection), `erfassungsJahr` the census
    // year in force.
    MitgliederSeite(QWidget* window, std::function<std::optional<int>()> gewaehlt,
                    std::function<int()> erfassungsJahr, Fenster aufrufe);
    MitgliederSeite(const MitgliederSeite&) = delete;
    MitgliederSeite& operator=(const MitgliederSeite&) = delete;

    WithMitgliedImportDatenLayout& Layout() const { return *layout; }
    // The editors of the grid's columns
    DropDate& MitglGeburtsDatumEdit() const { return *geburtsDatumEdit; }
    EditString& MitglNachNameEdit() const { return *nachNameEdit; }
    EditString& MitglVorNameEdit() const { return *vorNameEdit; }
    DropGrid& MitglGeschlechtEdit() const { return *geschlechtEdit; }

    // Start-up: the editors' ranges and choices, the grid's columns and events, the filters and
    // buttons. Birth dates go up to the end of the year before the census year as it stands now.
    void Setup();

    // The list of the selected club's members, of the department chosen in the filter; the name
    // filters are emptied.
    void LoadMitglieder();
    // The club's whole list: the department filter on "Alle", the list loaded unless it shows
    // every member as stored already (MitgliederListeVollstaendig).
    void AlleZeigen();
    // The list with the name filters applied (action of NameEdit and VorNameEdit).
    void FilterMitglieder();
    // The member list shows every member of the selected club as the database holds them now
    // (filled so by LoadMitglieder, nothing changed since, no row being edited).
    bool MitgliederListeVollstaendig() const;
    // The members LoadMitglieder read for the club's whole list, while the database holds them
    // unchanged; null otherwise.
    const MitgliederZeilen* MitgliederListeAktuell(int verein) const;
    // An import deleted the club's members: the list is emptied and no longer counts as the
    // club's list.
    void MitgliederGeloescht();
    // Only the census was written since the list was filled: a list that showed every member
    // as stored still does.
    void NurBestandGeaendert();

    // Events of MitgliederListe
    void InsertMitglied();
    void UpdateMitglied();
    void RemoveMitglied();
    // The member's department links, removed before its department text is parsed again.
    void ClearPersAbteilungen(int Person_ID);
    // The department text of a member into departments and links of the selected club.
    void parseAbteilungen(int Person_ID, const QString& Abteilungen);
    // Action of EditAbteilungenButton: the departments of the row's member chosen in a dialog.
    void EditPersAbteilungen();

private:
    int Verein() const;
    // The filters' actions: the list reloaded for them, or, when the user keeps a row being
    // edited, the filter shows again what the list was filled with.
    void AbteilungGewaehlt();
    void NameGeaendert();

    std::function<std::optional<int>()> verein;
    std::function<int()> jahr;
    Fenster fenster;
    QWidget* window = nullptr;
    WithMitgliedImportDatenLayout* layout = nullptr;
    DropDate* geburtsDatumEdit = nullptr;
    EditString* nachNameEdit = nullptr;
    EditString* vorNameEdit = nullptr;
    DropGrid* geschlechtEdit = nullptr;

    // The club and the database's state (Sql::Stand) with which LoadMitglieder filled the
    // list with every member of the club; none while the list shows only some, or may show
    // what the database no longer holds.
    std::optional<std::pair<int, QPair<qint64, qint64>>> stand;
    // The members LoadMitglieder read for that list; read with `stand` only.
    std::shared_ptr<const MitgliederZeilen> zeilen;
    // What the filters held when the list was last filled.
    QVariant gefilterteAbteilung;
    QString filterName;
    QString filterVorname;
};
