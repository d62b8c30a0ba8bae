#pragma once

#include <QWidget>

class Button;
class EditGrid;
class StaticText;

// Sub-page "§ 26 BGB Zuordnung" of the officials page: the function kinds still available and
// the club's board functions under § 26 BGB, with the buttons that move a kind between them.
class WithVorstandBGBZuordnungLayout : public QWidget {
public:
    explicit WithVorstandBGBZuordnungLayout(QWidget* parent = nullptr);
    static constexpr int DesignWidth = 728, DesignHeight = 300;

    EditGrid* VerguegbareFktListe = nullptr;
    Button* AddFkt = nullptr;
    Button* DelFkt = nullptr;
    EditGrid* VereinFktListe = nullptr;
    StaticText* dv___4 = nullptr;
};
