#pragma once

#include "core/census/VerbandZuordnung.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class WithVerbaendeZuordnungLayout;

// The sub-page "Zuordnung zu den Fachverbänden": one club's departments assigned to state
// sport associations. The association list chooses an association; the left grid lists the
// club's departments without any assignment, the right one those assigned to the chosen
// association; the four buttons write at once and then rebuild both grids.
//
// The page of the main window works for the selected club; it owns its layout, which the
// window puts on the departments page's tab control, runs Setup() in its start-up body, Bind()
// after the switch to German and LoadVerbaende in the page reload. The assignment dialog shows
// the same layout with the same work for a club of its own: it holds an object of this class
// too. Failed writes are shown with the tag "[<class>::<method>()" of the window or the dialog;
// an operation ends with ChangeVerband when it succeeds.
class VerbaendeZuordnungSeite {
public:
    // The layout is made hidden under `parent`; `gewaehlt` tells the club whose departments are
    // assigned (none when none is selected: nothing is assigned), `klasse` names the class in
    // the failure tags.
    VerbaendeZuordnungSeite(QWidget* parent, std::function<std::optional<int>()> gewaehlt,
                            QString klasse);
    VerbaendeZuordnungSeite(const VerbaendeZuordnungSeite&) = delete;
    VerbaendeZuordnungSeite& operator=(const VerbaendeZuordnungSeite&) = delete;

    WithVerbaendeZuordnungLayout& Layout() const { return *layout; }

    // Start-up: both department grids get the hidden index "ID" and the column NAME
    // "Abteilung"; read-only, no tool bar.
    void Setup();
    // The window's page: the association list and the four buttons bound to the handlers below.
    void Bind();

    // The window's page: the club's associations into the list, then both grids.
    void LoadVerbaende();
    // Refills the association list and chooses its first entry.
    void FillVerbandListe(const QList<VerbandEintrag>& verbaende);
    // The chosen association: the key of the selected entry, none without one.
    std::optional<int> GewaehlterVerband() const;
    // The list of departments without an association is not empty.
    bool HatFreieAbteilungen() const;

    // Rebuilds both department lists for the chosen association. A department the user chose
    // in a list stays chosen while the list still holds it; otherwise no row is chosen.
    void ChangeVerband();
    // The window page's buttons ">", "<", ">>", "<<"; ">" and "<" act on the department the
    // user chose and do nothing while none is chosen.
    void AddAbteilung();
    void RemoveAbteilungZuordn();
    void AddAllAbteilungen();
    void RemoveAllAbteilungen();

    // The operations behind the buttons; `methode` names the handler in the failure tag.
    void Zuordnen(const char* methode);          // the current free department
    void ZuordnungLoeschen(const char* methode); // the current assigned department
    void AlleZuordnen(const char* methode);      // every free department
    void AlleLoeschen(const char* methode);      // every department listed under the association

    // Runs the assignment dialog for the club over the window (the page's parent), then
    // reloads the page's association list (LoadVerbaende).
    void RunVerbaendeZuordnungDlg(int vereinId);

private:
    QString tag(const char* methode) const;
    int verein() const; // the selected club, 0 when none is

    QWidget* parent;
    std::function<std::optional<int>()> gewaehlt;
    QString klasse;
    WithVerbaendeZuordnungLayout* layout = nullptr;
};
