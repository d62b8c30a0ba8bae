#pragma once

#include <QDialog>
#include <QSize>

class Button;
class RichTextView;

// Layout AboutLayout: the About page in a framed view above the button that closes it.
class WithAboutLayout : public QDialog {
    Q_OBJECT
public:
    explicit WithAboutLayout(QWidget* parent = nullptr);

    RichTextView* info = nullptr;
    Button* cancel = nullptr;

    static QSize layoutSize() { return QSize(424, 340); } // layout units
};

// The About dialog ("Über Zelvor", F1): the help topic "Zelvor/app/About$de-de".
class AboutDlg : public WithAboutLayout {
    Q_OBJECT
public:
    explicit AboutDlg(QWidget* parent = nullptr);

    // Runs the dialog modally over `parent` and destroys it when it ends.
    static void ShowAbout(QWidget* parent);
};
