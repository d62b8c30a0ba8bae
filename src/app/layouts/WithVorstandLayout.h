#pragma once

#include <QWidget>

class Button;
class TabCtrl;

// The officials page "Vorstand": the tab control of the officials' sub-pages and the button
// that enters a new official.
class WithVorstandLayout : public QWidget {
public:
    explicit WithVorstandLayout(QWidget* parent = nullptr);
    static constexpr int DesignWidth = 772, DesignHeight = 528;

    TabCtrl* VorstandTab = nullptr;
    Button* PersonAnlegenBtn = nullptr;
};
