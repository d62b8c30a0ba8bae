#pragma once

#include "core/club/Funktionstraeger.h"

#include <QMap>
#include <QString>
#include <QStringList>

class DropList;
class EditGrid;
class QWidget;
class ZelvorMain;

// One of the four officials pages (board, former officials, intranet users, other officials)
// and what it does. The pages differ only in their grids and editors, in the rows that put a
// person on their list and in two rules of the board page; the named readers and handlers of
// ZelvorMain build the page's description with ZelvorMain::Seite and forward here.
struct VorstandSeite {
    using Handler = void (ZelvorMain::*)();

    ZelvorMain* w = nullptr;
    FunktionstraegerSeite seite{};

    // Grids
    EditGrid* Personen = nullptr;
    EditGrid* Funktionen = nullptr;
    EditGrid* Komm = nullptr;
    EditGrid* Adr = nullptr;

    // Column editors, in the grids' column order
    DropList* Anrede = nullptr;
    QWidget* Titel = nullptr;
    QWidget* VorName = nullptr;
    QWidget* NachName = nullptr;
    QWidget* GeburtsName = nullptr;
    QWidget* GeburtsDatum = nullptr;
    QWidget* SterbeDatum = nullptr;
    DropList* FktArt = nullptr;
    QWidget* IBez = nullptr;
    QWidget* Anfang = nullptr;
    QWidget* Ende = nullptr;
    DropList* KommArt = nullptr;
    QWidget* KommVerbindung = nullptr;
    DropList* KommFreigabe = nullptr;
    DropList* AdrArt = nullptr;
    QWidget* Strasse = nullptr;
    QWidget* HausNr = nullptr;
    QWidget* Plz = nullptr;
    QWidget* Ort = nullptr;
    DropList* AdrFreigabe = nullptr;

    // The named handlers the grids' events are bound to
    struct Handlers {
        Handler updatePerson, removePerson, changePerson;
        Handler insertFunktion, updateFunktion;
        Handler insertKomm, updateKomm, removeKomm;
        Handler insertAdr, updateAdr, removeAdr;
    } handlers{};

    bool IstVorstand() const { return seite == FunktionstraegerSeite::Vorstand; }

    // Start-up: columns, editors, options, tool bars and event bindings of the four grids.
    void Setup() const;

    // Lists and details
    void LesePersonen() const;
    void ClearDetails() const;
    void ChangePerson() const;
    void LeseFunktionen() const;
    void LeseKomm() const;
    void LeseAdr() const;

    // Grid events
    void UpdatePerson() const;
    void RemovePerson() const;
    void InsertFunktion() const;
    void UpdateFunktion() const;
    void InsertKomm() const;
    void UpdateKomm() const;
    void RemoveKomm() const;
    void InsertAdr() const;
    void UpdateAdr() const;
    void RemoveAdr() const;

    // The person of the detail grids: the ID of the person grid's current row (0 for none).
    int Person() const;
};

// Empties a drop list and offers the texts, each its own key.
void FuelleListe(DropList& list, const QStringList& texts);

// The text of the refusal to change a person with an EDV number, ending in the federation's
// address for written changes.
QString EdvNrAenderungText(const QString& email);
