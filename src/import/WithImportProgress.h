#pragma once

#include <QWidget>

class LabelBox;
class StaticText;

// The progress window of the member-list imports: the file being read and the current step
// or line. It is not modal: the main window stays usable while an import runs.
class WithImportProgress : public QWidget {
public:
    WithImportProgress();

    static constexpr int DesignWidth = 400, DesignHeight = 184;

    LabelBox* Aktuelledatei = nullptr;
    StaticText* DateiName = nullptr;
    LabelBox* AktZeile = nullptr;
    StaticText* ZeileNr = nullptr;
    StaticText* dv___4 = nullptr;

    // Lays the controls out, makes the layout size the window's size and minimum size, and
    // sets the title.
    void Layout(const QString& title);
    // Shows a step or a line number and lets pending window events run (not user input).
    void Zeige(const QString& zeile);
};
