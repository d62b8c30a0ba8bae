#pragma once

#include "core/census/VerbandZuordnung.h"

#include <QString>
#include <optional>

class WithVerbaendeZuordnungLayout;

// The work of the association-assignment layout for one club, shared by the page of the main
// window and the dialog VerbaendeZuordnungDlg: both read their controls through it and write
// through the core functions. The club is given by the caller (the selected club, or the
// dialog's club). Failed writes are shown with the tag "[<Class>::<Method>()"; the button
// operations end with ChangeVerband when they succeed.
class VerbaendeZuordnungFront {
public:
    VerbaendeZuordnungFront(WithVerbaendeZuordnungLayout& layout, int verein, QString klasse);

    // Both department grids: the hidden index "ID" and the column NAME "Abteilung";
    // read-only, no tool bar.
    static void SetupGrids(WithVerbaendeZuordnungLayout& layout);

    // Refills the association list and chooses its first entry.
    void FillVerbandListe(const QList<VerbandEintrag>& verbaende);
    // The chosen association: the key of the selected entry, none without one.
    std::optional<int> GewaehlterVerband() const;

    // Rebuilds both department lists for the chosen association.
    void ChangeVerband();
    void AddAbteilung(const char* methode);    // the current free department
    void RemoveAbteilung(const char* methode); // the current assigned department
    void AddAll(const char* methode);          // every free department
    void RemoveAll(const char* methode);       // every department listed under the association

private:
    QString tag(const char* methode) const;

    WithVerbaendeZuordnungLayout& m_layout;
    int m_verein;
    QString m_klasse;
};
