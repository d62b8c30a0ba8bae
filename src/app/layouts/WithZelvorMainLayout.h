#pragma once

#include <QWidget>

class DropList;
class Label;
class TabCtrl;

// The main window's controls: a row at the top with the club selector, and the tab
// control of the six main pages, which fills the rest of the window and grows with it.
class WithZelvorMainLayout : public QWidget {
public:
    explicit WithZelvorMainLayout(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 800, DesignHeight = 600;

    TabCtrl* tabs = nullptr; // the six pages
    Label* dv___1 = nullptr;
    DropList* PersDropList = nullptr; // club selector: key VEREIN.ID, text the short name
    Label* SchulLabel = nullptr;      // no code sets its text: it stays empty
};
