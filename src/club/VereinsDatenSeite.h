#pragma once

#include "core/club/VereinAdresse.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DropList;
class EditString;
class QWidget;
class WithVereinsDatenLayout;

// The club-data page "Aktuelle Vereinsdaten": the selected club's general data, bank account
// and tax exemption as downloaded, its address (the office address, which the user keeps, or
// else the postal address of the current holder of function 20, read-only) and its
// communication links, whose grid edits go straight to the database.
//
// The page owns its layout, the editors of its communication grid and what it remembers
// between its readers and handlers. The window puts the layout on its tab, runs Setup() in its
// start-up body and the readers in the page reload for the selected club.
class VereinsDatenSeite {
public:
    // The layout and the grid's editors are made hidden under `window`; `gewaehlt` tells the
    // selected club (none when the club selector has no selection).
    VereinsDatenSeite(QWidget* window, std::function<std::optional<int>()> gewaehlt);
    VereinsDatenSeite(const VereinsDatenSeite&) = delete;
    VereinsDatenSeite& operator=(const VereinsDatenSeite&) = delete;

    WithVereinsDatenLayout& Layout() const { return *layout; }

    // Start-up: the communication grid's columns, editors and events, the address buttons.
    void Setup();

    // The readers of the page reload, in its order.
    void HoleVereinKommArten();
    void LeseVereinAllgemeineDaten();
    void LeseVereinAdresse();
    void LeseVereinKommunikation();
    void LeseVereinFreistellung();
    void LeseVereinBankVerbindung();

    // Buttons and grid events
    void SpeichernVereinAdresse();
    void VereinAdresseAbbruch();
    void InsertVereinKommunikation();
    void UpdateVereinKommunikation();
    void RemoveVereinKommunikation();

    // For the club-data upload: the club has an e-mail link, or its postal-address holder has.
    bool VereinEmailVorhandenGeschaeftsstelle() const;
    bool VereinEmailVorhandenPostanschrift() const;

    // The communication kinds by name, as HoleVereinKommArten read them.
    const QMap<QString, int>& VereinKommArten() const { return kommArten; }
    // The office address row shown on the page; 0 in the postal-address mode.
    int VereinAdresseID() const { return adresseId; }

private:
    // The postal address as read, shown read-only.
    void LeseVereinAdressePoastAnschrift(const std::optional<VereinAdresse::Postanschrift>& post);
    // The office address holds typed changes that "Speichern" has not stored yet (the page's
    // form of unsaved input, ui/UnsavedInput).
    bool AdresseGeaendert() const;
    // The address fields as the user sees them, to tell typed changes.
    QStringList AdressFelder() const;

    std::function<std::optional<int>()> verein;
    WithVereinsDatenLayout* layout = nullptr;
    // Editors of the communication grid
    DropList* kommArtEdit = nullptr;
    EditString* kommVerbindungEdit = nullptr;
    DropList* kommFreigabeEdit = nullptr;

    QMap<QString, int> kommArten;
    int adresseId = 0;
    QStringList adresseGespeichert; // the address fields as read or stored last
};
