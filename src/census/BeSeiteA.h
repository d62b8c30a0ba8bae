#pragma once

class BEDatenSeite;
class QWidget;
class WithSeiteALayout;
struct BeKontext;
struct BestandSeiteA;

// Census page A "Seite A (Gesamtmitglieder)": the whole club's members per birth year, the
// whole-club and association totals, and the warning sign on birth years whose members are not
// all in associations. Its grid's edits go straight to the database; the census page reloads
// after each.
//
// The page owns its layout; the census page (BEDatenSeite) fills it in LoadBestand.
class BeSeiteA {
public:
    // The layout is made hidden under `window`.
    BeSeiteA(QWidget* window, const BeKontext& kontext, BEDatenSeite& daten);
    BeSeiteA(const BeSeiteA&) = delete;
    BeSeiteA& operator=(const BeSeiteA&) = delete;

    WithSeiteALayout& Layout() const { return *layout; }

    // Start-up: the editors' ranges, the grid's columns and events.
    void Setup();

    // LoadBestand's parts: the grid emptied; the birth years and totals shown; the first birth
    // year chosen as by the user.
    void Leeren();
    void Zeigen(const BestandSeiteA& seite);
    void ErsteZeile();
    // The warning that members are carried over to page C.
    void AchtungZeigen(bool achtung);

    // Grid events
    void EnableJgEdit();
    void InsertGesamt();
    void UpdateGesamt();
    void RemoveGesamt();

private:
    const BeKontext& kontext;
    BEDatenSeite& daten;
    WithSeiteALayout* layout = nullptr;
};
