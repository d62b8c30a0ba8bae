#pragma once

#include "census/BeKontext.h"
#include "core/census/Bestand.h"

#include <functional>

class BeSeiteA;
class BeSeiteB;
class BeSeiteC;
class BeZusammenfassungSeite;
class QWidget;
class WithBEDatenLayout;

// The census page "Bestandserhebung": the census year, the buttons that delete the census and
// copy last year's, and the tab of the sub-pages A, B, C and the summary, which LoadBestand fills
// from the stored census. Besides typing it on pages A and B, a census is computed from the
// member list (the member page's button, the imports) or copied from last year. Both replace the
// selected club's census of the census year in one transaction and work on the club and year in
// force when they start; neither can be started again while it runs.
//
// The page owns its layout, the state the census pages share (BeKontext) and the tally of a
// computation. The window puts the layout on its tab, runs Setup() in its start-up body and
// LoadBestand in the page reload.
class BEDatenSeite {
public:
    // What the computation needs of the member pages.
    struct Mitgliederseiten {
        // The member page shows every member of the selected club.
        std::function<void()> alleZeigen;
        // The census was stored: the member list still shows every member as stored.
        std::function<void()> bestandGespeichert;
        // The census has been computed: the warning that it must be computed anew goes.
        std::function<void()> berechnet;
    };

    // The layout is made hidden under `window`; `kontext` gives the callbacks of the shared
    // state (its list starts empty).
    BEDatenSeite(QWidget* window, BeKontext kontext, Mitgliederseiten mitglieder);
    BEDatenSeite(const BEDatenSeite&) = delete;
    BEDatenSeite& operator=(const BEDatenSeite&) = delete;

    // The sub-pages that LoadBestand fills; set once, right after they are made.
    void Unterseiten(BeSeiteA& a, BeSeiteB& b, BeSeiteC& c, BeZusammenfassungSeite& z);

    WithBEDatenLayout& Layout() const { return *layout; }
    BeKontext& Kontext() { return kontext; }

    // Start-up: the two buttons of the page.
    void Setup();

    // The selected club's census of the year in force is deleted, and the tally; a failure is
    // passed on to the command that called it.
    void ClearBestand();
    void RemoveBE(); // action of BeDelBtn
    // Reloads the census pages A, B, C and the summary from the stored census.
    void LoadBestand();
    // Computing the census from the members: the member page's button (after CalcBestandFragen)
    // and, as their last step, the imports, which ask nothing.
    void CalcBestand();
    void CopyVorjahr(); // action of BeVorjahrBtn
    // The member page's button asks first whether a census stored for the year is to be
    // replaced by the computed one; true when it may go on (nothing stored, no members to
    // compute from, or "Ja").
    bool CalcBestandFragen();
    // The census pages, whose typed input LoadBestand would lose: a census page that stores a
    // change and reloads them asks about these (another grid's edit, page B's new counts) first.
    UnsavedInput::Areas Bereiche() const;

    // The tally of the running computation; empty otherwise.
    BestandMap& BestandZaehlung() { return zaehlung; }
    // A computation or copy of the census is running.
    bool BestandLaeuft() const { return laeuft; }

private:
    // What a command does to the stored census of the year.
    enum class Aufgabe { Loeschen, Vorjahr, Berechnen };
    // Whether the command may delete or replace the selected club's census of the year: when
    // the club holds one, the question names the club, the year and what is lost, "Nein" the
    // default. False after "Nein" and when the census cannot be read (said with `tag`).
    bool BestandAufgebenFragen(Aufgabe aufgabe, const QString& tag);

    BeKontext kontext;
    Mitgliederseiten mitgliederSeiten;
    WithBEDatenLayout* layout = nullptr;
    BeSeiteA* seiteA = nullptr;
    BeSeiteB* seiteB = nullptr;
    BeSeiteC* seiteC = nullptr;
    BeZusammenfassungSeite* zusammenfassung = nullptr;
    BestandMap zaehlung;
    bool laeuft = false;
};
