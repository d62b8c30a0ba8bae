#pragma once

#include <QElapsedTimer>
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
    // Lays the window out with `title`, names the file, shows the window drawn and says that
    // the file is being opened. A path too long for its line is shortened in the middle, with
    // the whole path as tool tip.
    void Oeffne(const QString& title, const QString& path);
    // Shows a step or a line number and lets pending window events run (not user input).
    void Zeige(const QString& zeile);
    // The line or row number after each one: shown, and pending window events run, at most
    // every 50 ms, so that a long file spends its time on the rows, not on drawing numbers
    // nobody can read.
    void Zeile(int nummer);

private:
    static constexpr int RedrawMs = 50;
    QElapsedTimer m_lastRedraw;
};
