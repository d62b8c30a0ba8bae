#pragma once

#include "club/VorstandSeite.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class fktinhDlg;
class VorstandBGBZuordnungSeite;
class WithVorstandLayout;

// The officials page "Vorstand": its tab control with the board ("Funktionsträger"), the former
// officials, the intranet users and the § 26 BGB page, the page of the other officials (on no
// tab), the kind lists they share and "Person Anlegen", the new official of the selected club
// through the dialog fktinhDlg.
//
// The object owns the page's layout and the four officials pages. The window creates it after
// the § 26 BGB page, puts the page on its tab control, runs SeitenAufReiter() with the other
// pages' tabs, SetupSeiten() and Setup() in its start-up body and VorstandNeuLaden in the page
// reload.
class FunktionstraegerSeiten {
public:
    // The layouts are made hidden under `window`; `gewaehlt` tells the selected club (none when
    // the club selector has no selection); `bgb` is the § 26 BGB page, whose lists the reload
    // reads too; `vereinsdatenLaden` reloads every page of the program for the selected club;
    // `verwerfen` asks before typed input on the pages would be lost.
    FunktionstraegerSeiten(QWidget* window, std::function<std::optional<int>()> gewaehlt,
                           VorstandBGBZuordnungSeite& bgb, std::function<void()> vereinsdatenLaden,
                           UnsavedInput::Check verwerfen = {});
    ~FunktionstraegerSeiten();
    FunktionstraegerSeiten(const FunktionstraegerSeiten&) = delete;
    FunktionstraegerSeiten& operator=(const FunktionstraegerSeiten&) = delete;

    WithVorstandLayout& Layout() const { return *layout; }
    VorstandSeite& Seite(FunktionstraegerSeite seite) const;

    // Start-up: the pages on the tab control ("Funktionsträger", "Ehemalige Funktionsträger",
    // "Intranet Nutzer", "§ 26 BGB Zuordnung"); the grids of the four officials pages; then the
    // button and the tab control's action.
    void SeitenAufReiter();
    void SetupSeiten();
    void Setup();

    // The page reload: every officials list, then the kind lists and the § 26 BGB lists.
    void VorstandNeuLaden();

    // "Person Anlegen"
    void NeuenFunktionstraegerAnlegen();

    const QMap<QString, int>& FunktionArten() const { return arten.FunktionArten; }
    const QMap<QString, int>& AdrArten() const { return arten.AdrArten; }
    const QMap<QString, int>& VorstandKommArten() const { return arten.VorstandKommArten; }

private:
    void LeseAlleFunktionstraeger();
    // The lists reloaded when another tab of VorstandTab is shown.
    void VorstandTabWechsel();
    // The officials pages VorstandTabWechsel reads again when the tab `reiter` is shown.
    QList<VorstandSeite*> NeuZuLesen(int reiter) const;
    void LadeFunktionsArten();
    void HoleFunktionArten();
    void HoleVereinVorstandKommArten();
    void HoleVereinVorstandAdrArten();
    QVariant Verein() const;
    // Stores the new official the dialog holds, whole or not at all; false: said, nothing stored.
    bool Anlegen(const fktinhDlg& dlg, const QVariant& club);

    QWidget* window;
    std::function<std::optional<int>()> verein;
    VorstandBGBZuordnungSeite& bgb;
    std::function<void()> vereinsdatenLaden;
    UnsavedInput::Check eingabenVerwerfen;
    VorstandArten arten;
    // The tab of VorstandTab shown (also one the question about typed input showed without the
    // tab's action), and whether the tab left is being shown again after the user kept typed
    // input on a page the switch would have read again.
    int gezeigterReiter = 0;
    bool reiterZurueck = false;
    // In the order their layouts are made: the board before the page, the others after it.
    std::unique_ptr<VorstandSeite> vorstand;
    WithVorstandLayout* layout = nullptr;
    std::unique_ptr<VorstandSeite> intranetNutzer;
    std::unique_ptr<VorstandSeite> ehemalige;
    std::unique_ptr<VorstandSeite> sonstige;
};
