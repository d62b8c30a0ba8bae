#pragma once

#include "core/club/Funktionstraeger.h"
#include "ui/UnsavedInput.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DropList;
class EditGrid;
class QWidget;

// The kind lists of the officials pages: kind name to kind number, refilled on every reload
// of the pages, never emptied.
struct VorstandArten {
    QMap<QString, int> FunktionArten;
    QMap<QString, int> AdrArten;
    QMap<QString, int> VorstandKommArten;
};

// One of the four officials pages (board, former officials, intranet users, other officials)
// and what it does. The pages differ only in their layout, in the rows that put a person on
// their list and in two rules of the board page.
//
// The page owns its layout and the editors of its grids: the board page's editors are controls
// of their own (kept hidden under the window until a grid takes them in), the other pages use
// the controls of their layouts. FunktionstraegerSeiten creates the four pages and reads them.
class VorstandSeite {
public:
    // The layout is made hidden under `window`; `gewaehlt` tells the selected club (none when
    // the club selector has no selection); `arten` are the kind lists the edits store by;
    // `verwerfen` asks before another official's details replace typed ones.
    VorstandSeite(FunktionstraegerSeite seite, QWidget* window,
                  std::function<std::optional<int>()> gewaehlt, const VorstandArten& arten,
                  UnsavedInput::Check verwerfen = {});
    VorstandSeite(const VorstandSeite&) = delete;
    VorstandSeite& operator=(const VorstandSeite&) = delete;

    FunktionstraegerSeite Art() const { return seite; }
    QWidget& Layout() const { return *layout; }

    // Grids
    EditGrid& Personen() const { return *personen; }
    EditGrid& Funktionen() const { return *funktionen; }
    EditGrid& Komm() const { return *komm; }
    EditGrid& Adr() const { return *adr; }
    // The drop lists among the grids' editors
    DropList& Anrede() const { return *anrede; }
    DropList& FktArt() const { return *fktArt; }
    DropList& KommArt() const { return *kommArt; }
    DropList& KommFreigabe() const { return *kommFreigabe; }
    DropList& AdrArt() const { return *adrArt; }
    DropList& AdrFreigabe() const { return *adrFreigabe; }

    // Start-up: columns, editors, options, tool bars and event bindings of the four grids.
    void Setup();

    // The officials of the selected club read again; the first one's details are loaded.
    void LesePersonen();

private:
    template <class L> void eigeneEditoren(L* l);
    bool IstVorstand() const { return seite == FunktionstraegerSeite::Vorstand; }
    QVariant Verein() const;
    // The person of the detail grids: the ID of the person grid's current row (0 for none).
    int Person() const;

    // Details
    void ClearDetails();
    void ChangePerson();
    void LeseFunktionen();
    void LeseKomm();
    void LeseAdr();

    // Grid events
    void UpdatePerson();
    void RemovePerson();
    void InsertFunktion();
    void UpdateFunktion();
    void InsertKomm();
    void UpdateKomm();
    void RemoveKomm();
    void InsertAdr();
    void UpdateAdr();
    void RemoveAdr();

    FunktionstraegerSeite seite;
    std::function<std::optional<int>()> verein;
    const VorstandArten& arten;
    UnsavedInput::Check eingabenVerwerfen;
    QWidget* layout = nullptr;

    EditGrid* personen = nullptr;
    EditGrid* funktionen = nullptr;
    EditGrid* komm = nullptr;
    EditGrid* adr = nullptr;

    // Column editors, in the grids' column order
    DropList* anrede = nullptr;
    QWidget* titel = nullptr;
    QWidget* vorName = nullptr;
    QWidget* nachName = nullptr;
    QWidget* geburtsName = nullptr;
    QWidget* geburtsDatum = nullptr;
    QWidget* sterbeDatum = nullptr;
    DropList* fktArt = nullptr;
    QWidget* iBez = nullptr;
    QWidget* anfang = nullptr;
    QWidget* ende = nullptr;
    DropList* kommArt = nullptr;
    QWidget* kommVerbindung = nullptr;
    DropList* kommFreigabe = nullptr;
    DropList* adrArt = nullptr;
    QWidget* strasse = nullptr;
    QWidget* hausNr = nullptr;
    QWidget* plz = nullptr;
    QWidget* ort = nullptr;
    DropList* adrFreigabe = nullptr;
    // The board page's release list, attached to no grid column
    DropList* freigabeListe = nullptr;
    // Whether the details of the person shown could be read (ChangePerson).
    bool detailsGelesen = true;
};

// The drop list offers the texts, each its own key, and selects nothing (DropList::Fill).
void FuelleListe(DropList& list, const QStringList& texts);

// The text of the refusal to change a person with an EDV number, ending in the federation's
// address for written changes.
QString EdvNrAenderungText(const QString& email);
