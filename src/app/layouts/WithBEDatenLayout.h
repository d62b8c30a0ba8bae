#pragma once

#include <QWidget>

class Button;
class Label;
class TabCtrl;

// The census page: the census year with the delete and copy buttons at the top, the tab
// control of the four census sub-pages below.
class WithBEDatenLayout : public QWidget {
public:
    explicit WithBEDatenLayout(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 792, DesignHeight = 548;

    TabCtrl* BETab = nullptr; // sub-pages A, B, C and "BE Zusammenfassung"
    Label* dv___1 = nullptr;
    Label* ErfassungsJahrLabel = nullptr; // the census year
    Button* BeDelBtn = nullptr;           // deletes the census of the year
    Button* BeVorjahrBtn = nullptr;       // copies last year's census
};
