#pragma once

#include <QList>
#include <QStringList>

class BEDatenSeite;
class QVariant;
class QWidget;
class WithSeiteBLayout;
struct BeKontext;
struct BestandJahrgang;

// Census page B "Seite B (Zuordnung zu den Fachverbänden)": the members of each birth year in the
// state sport associations of the club, for the birth year chosen in the whole club's list, with
// the difference to the whole club. No association count may exceed the whole club's count of
// its birth year. Its edits go straight to the database; the census page reloads after each.
//
// The page owns its layout; the census page (BEDatenSeite) fills it in LoadBestand.
class BeSeiteB {
public:
    // The layout is made hidden under `window`.
    BeSeiteB(QWidget* window, const BeKontext& kontext, BEDatenSeite& daten);
    BeSeiteB(const BeSeiteB&) = delete;
    BeSeiteB& operator=(const BeSeiteB&) = delete;

    WithSeiteBLayout& Layout() const { return *layout; }

    // Start-up: the notice, the editors' ranges, both grids' columns and events, the insert
    // button.
    void Setup();

    // LoadBestand's parts: both grids emptied; the whole club's birth years shown; the first
    // birth year chosen as by the user.
    void Leeren();
    void GesamtZeigen(const QList<BestandJahrgang>& jahrgaenge);
    void ErsteZeile();

    // Row change of the whole club's list: the associations' rows of its birth year.
    void ChangeBJahrgang();
    // The associations of the club that have no row for the birth year yet.
    void LoadJgFV();
    // Events of the association grid and the insert button
    void ChangeFV();
    void InsertFV();
    void UpdateFV();
    void RemoveFV();

    // The counts typed under "Landesfachverband hinzufügen" and not added yet: the fields differ
    // from what the page put there; EingabenVerwerfen puts that back. The page's form of unsaved
    // input (ui/UnsavedInput).
    bool HatUngespeicherteEingaben() const;
    void EingabenVerwerfen();

private:
    QStringList InsertFelder() const;
    void InsertFelderSetzen(const QVariant& wert);

    const BeKontext& kontext;
    BEDatenSeite& daten;
    WithSeiteBLayout* layout = nullptr;
    bool einfuegen = false;    // InsertFV is storing the new counts
    QStringList insertGesetzt; // the texts the page put into MannInsert and FrauInsert
};
