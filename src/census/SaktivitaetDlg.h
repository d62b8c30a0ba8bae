#pragma once

#include <QDialog>
#include <QVariant>

class Button;
class EditGrid;
class EditString;
class Label;
class LabelBox;

// Layout SaktivitaetLayout: the available sports activities with a name filter, the chosen
// one above them, and a field for the name of a new activity below.
class WithSaktivitaetLayout : public QDialog {
    Q_OBJECT
public:
    explicit WithSaktivitaetLayout(QWidget* parent = nullptr);
    static constexpr int DesignWidth = 368, DesignHeight = 428;

    EditGrid* SAktivGrid = nullptr;
    Label* dv___1 = nullptr;
    Label* dv___2 = nullptr;
    LabelBox* dv___3 = nullptr;
    EditString* NewAktiv = nullptr;
    LabelBox* dv___5 = nullptr;
    Label* dv___6 = nullptr;
    EditString* FilterEdit = nullptr;
    Button* cancel = nullptr;
    Button* ok = nullptr;
    Label* CurrAktiv = nullptr;
    Label* dv___11 = nullptr;
};

// "Sportaktivität hinzufügen": the user chooses one of the activities that the club does not
// list for the year yet, or types the name of a new one. The dialog writes nothing; after OK
// its caller reads CurrAktivID (not 0: that activity was chosen, its name in CurrAktiv) or
// else the dialog's value, the typed name. It closes with OK only when one of the two is given.
class SaktivitaetDlg : public WithSaktivitaetLayout {
    Q_OBJECT
public:
    SaktivitaetDlg(int VereinID, int Jahr, QWidget* parent = nullptr);

    QVariant GetData() const { return NewAktivValue; }
    void SetData(const QVariant& v) { NewAktivValue = v; }

    void ChangeAktiv();    // the cursor moved in SAktivGrid
    void Filter();         // FilterEdit changed
    void ChangeNewAktiv(); // NewAktiv changed by the user
    // "Ok" and Enter: takes the choice; with neither an activity chosen nor a name typed the
    // dialog says so and stays open.
    void Uebernehmen();

    QVariant NewAktivValue; // the text last typed into NewAktiv; Null until then
    int CurrAktivID = 0;    // the chosen activity; 0 for none
    int VereinID;
    int Jahr;

private:
    void choose(int row); // the activity of the grid row, or none for -1
};
