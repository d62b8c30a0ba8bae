#pragma once

#include <QDialog>
#include <memory>

class Button;
class DropList;
class EditGrid;
class LabelBox;
class VerbaendeZuordnungSeite;
class WithVerbaendeZuordnungLayout;

// "Abteilungen Zuordnung zu den Landesfachverbänden": assigns the departments of one club to
// state sport associations outside the main window (the member-list imports open it). The
// layout and the operations are those of the assignment page; the association list offers
// the associations already used by the club, or all of the club's associations when none is
// used yet, and is built once. Every button writes at once; OK and the close box only close.
// The work on the layout is the page's (VerbaendeZuordnungSeite), done for the dialog's club.
class VerbaendeZuordnungDlg : public QDialog {
    Q_OBJECT
public:
    explicit VerbaendeZuordnungDlg(int VereinID, QWidget* parent = nullptr);
    ~VerbaendeZuordnungDlg() override;

    void LoadVerbaende(); // by the constructor only
    void ChangeVerband();
    void AddAbteilung();
    void DelAbteilung();
    void AddAllAbteilungen();
    void DelAllAbteilungen();

    const int VereinID; // the club whose departments are assigned

    WithVerbaendeZuordnungLayout* Layout = nullptr;
    // The layout's controls
    DropList* VerbandListe = nullptr;
    Button* DelAllAbt = nullptr;
    Button* AddAllAbt = nullptr;
    Button* DelAbt = nullptr;
    LabelBox* dv___4 = nullptr;
    LabelBox* dv___5 = nullptr;
    LabelBox* dv___6 = nullptr;
    EditGrid* FreieAbteilungen = nullptr;
    EditGrid* VerbandAbteilungen = nullptr;
    Button* ok = nullptr;
    Button* AddAbt = nullptr;

private:
    std::unique_ptr<VerbaendeZuordnungSeite> seite;
};
