#pragma once

#include "ui/UnsavedInput.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class WithBeitragLayout;

// The fee page "Beitrag": the selected club's fees of the census year in a read-only list; a
// row chosen is loaded into the fields below (a read that fails says so, and "Speichern" reads
// the fee again before it stores: the empty fields are never stored over it), "Speichern" stores
// the fields as the fee of the chosen member group (a yearly amount as a twelfth per month),
// "Löschen" deletes the row.
//
// The page owns its layout. The window puts it on its tab, runs Setup() in its start-up body
// and the page's part of the page reload for the selected club (BeitragJahrSetzen and the three
// readers).
class BeitragSeite {
public:
    // The layout is made hidden under `window`; `gewaehlt` tells the selected club (none when
    // the club selector has no selection), `erfassungsJahr` the census year in force;
    // `verwerfen` asks before a fee chosen in the list or the list read again replaces typed
    // fields.
    BeitragSeite(QWidget* window, std::function<std::optional<int>()> gewaehlt,
                 std::function<int()> erfassungsJahr, UnsavedInput::Check verwerfen = {});
    BeitragSeite(const BeitragSeite&) = delete;
    BeitragSeite& operator=(const BeitragSeite&) = delete;

    WithBeitragLayout& Layout() const { return *layout; }

    // Start-up: the fee list's columns and row event, the two buttons.
    void Setup();

    // The page reload: the year label shows the census year, amount and internal name are
    // emptied; then the fee list and the two kind lists are read.
    void BeitragJahrSetzen();
    void HoleVereinBeitrag();
    void HoleVereinsbeitragTyp();
    void HoleVereinsbeitragZahlArt();

    // Row change of the fee list and the buttons "Speichern" and "Löschen"
    void BeitragsDatenAendern();
    void BeitragSpeichern();
    void LoescheBeitrag();

    // The fields hold typed changes that "Speichern" has not stored (compared with what the
    // page last loaded into them); EingabenVerwerfen puts those values back. The page's form of
    // unsaved input (ui/UnsavedInput).
    bool HatUngespeicherteEingaben() const;
    void EingabenVerwerfen();

private:
    QStringList Felder() const;
    void FelderGeladen(); // what the fields show now counts as stored

    // The writers of BeitragSpeichern; each shows its own failure (false).
    bool BeitragUpdate(int id, int zahlArt, const QString& betrag, const QString& iBezeichnung);
    bool BeitragInsert(int club, int typ, int zahlArt, const QString& betrag,
                       const QString& iBezeichnung);
    // Reads the fee whose fields a failed read left empty again: false when it still cannot
    // be read (said) or when it now shows stored values in fields the user had not changed,
    // for him to check (said); nothing is stored then.
    bool BeitragNachlesen();
    // After a stored save or delete: the fields emptied, the fee list and both kind lists read
    // again.
    void NeuLaden();

    std::function<std::optional<int>()> verein;
    std::function<int()> jahr;
    UnsavedInput::Check eingabenVerwerfen;
    WithBeitragLayout* layout = nullptr;
    QStringList geladen; // the fields as loaded last
    // The fee chosen in the list whose read failed: its fields are empty, not stored values.
    std::optional<int> nichtGelesen;
};
