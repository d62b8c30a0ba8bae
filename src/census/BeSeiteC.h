#pragma once

class BeSeiteA;
class QWidget;
class WithSeiteCLayout;
struct BeKontext;

// Census page C "Seite C (Mitglieder ohne Zuordnung zu den LFV)": the members of each birth year
// that belong to no state sport association and the extra cost for them (2 € per child or
// youth, 3 € per adult), and the club's sports activities of the census year. The activities'
// grid (ID is SAktivitaet.ID, Liste its name): its append asks through SaktivitaetDlg and its
// remove takes the activity off the list; each writes the table and changes the grid row in the
// same step.
//
// The page owns its layout; the census page (BEDatenSeite) fills the extra cost in LoadBestand,
// the page reload reads the activities (LoadSAktiv).
class BeSeiteC {
public:
    // The layout is made hidden under `window`, which is also the parent of the activity
    // dialog; `seiteA` shows the warning when members are carried over to this page.
    BeSeiteC(QWidget* window, const BeKontext& kontext, BeSeiteA& seiteA);
    BeSeiteC(const BeSeiteC&) = delete;
    BeSeiteC& operator=(const BeSeiteC&) = delete;

    WithSeiteCLayout& Layout() const { return *layout; }

    // Start-up: both grids of the extra cost, then the activities' grid (SetupSAktivGrid).
    void Setup();
    void SetupSAktivGrid();

    // The members without an association and their extra cost, from the birth years that the
    // census page loaded; page A's warning shown when there are any.
    void BestandCost();

    // The club's sports activities of the census year, and the grid's events.
    void LoadSAktiv();
    void AddSAktiv();   // insert event of SeiteCAktivitaeten
    void RemoveAktiv(); // remove event of SeiteCAktivitaeten

private:
    QWidget* fenster;
    const BeKontext& kontext;
    BeSeiteA& seiteA;
    WithSeiteCLayout* layout = nullptr;
};
