#pragma once

#include "app/ZelvorMain.h"

#include <utility>

// What a test of the whole window reaches inside it: the start-up up to the login, the menus'
// handlers, the club selector and the reload, the pages' controllers, the main layout with the
// club selector and the tabs, the connection, the state the start-up body sets, the import
// driver, the window's forwards to the pages and the seams of the reload and the process
// ending. The window keeps these to itself; a test that needs no window builds the page alone
// (support/PageHost.h).
//   WindowAccess(w).MitgliederPage().LoadMitglieder();
class WindowAccess {
public:
    explicit WindowAccess(ZelvorMain& window) : w(window) {}

    // The start-up body up to the login, and its pause after the splash opens.
    bool InitWindow() const { return w.InitWindow(); }
    // Run() without its event loop: the window shown as the start leaves it.
    void ShowWindow() const { w.ShowWindow(); }
    void SetSplashWaitMs(int ms) const { w.SetSplashWaitMs(ms); }
    void InitDatabase() const { w.InitDatabase(); }
    void ReadGesamtVerbandID() const { w.ReadGesamtVerbandID(); }
    QString getConfigVal(const QString& key) const { return w.getConfigVal(key); }

    // The menus' handlers; Run() returns BeendenCode after "Beenden".
    void PrintBE() const { w.PrintBE(); }
    void SetErfassungsjahr() const { w.SetErfassungsjahr(); }
    void Beenden() const { w.Beenden(); }
    static constexpr int BeendenCode = ZelvorMain::BeendenCode;

    // The club selector, the reload and typed input not stored.
    void LoadPerspektive() const { w.LoadPerspektive(); }
    void VereinsdatenLaden() const { w.VereinsdatenLaden(); }
    void VereinsdatenNeuLaden() const { w.VereinsdatenNeuLaden(); }
    std::optional<int> SelectedVerein() const { return w.SelectedVerein(); }
    bool HatUngespeicherteEingaben() const { return w.HatUngespeicherteEingaben(); }
    TabCtrl& Tabs() const { return w.Tabs(); }

    // Seams: the reload's steps, the ending of the process after a failed start-up login.
    static void setReloadObserver(std::function<void(const char*)> observer) {
        ZelvorMain::setReloadObserver(std::move(observer));
    }
    static void setProcessEnder(std::function<void()> ender) {
        ZelvorMain::setProcessEnder(std::move(ender));
    }

    MitgliederSeite& MitgliederPage() const { return w.MitgliederPage(); }
    VereinsDatenSeite& VereinsDatenPage() const { return w.VereinsDatenPage(); }
    BeitragSeite& BeitragPage() const { return w.BeitragPage(); }
    VorstandBGBZuordnungSeite& VorstandBGBZuordnungPage() const {
        return w.VorstandBGBZuordnungPage();
    }
    FunktionstraegerSeiten& FunktionstraegerPages() const { return w.FunktionstraegerPages(); }
    AbteilungenSeite& AbteilungenPage() const { return w.AbteilungenPage(); }
    MitgliederZuordnungSeite& MitgliederZuordnungPage() const {
        return w.MitgliederZuordnungPage();
    }
    VerbaendeZuordnungSeite& VerbaendeZuordnungPage() const { return w.VerbaendeZuordnungPage(); }
    BEDatenSeite& BEDatenPage() const { return w.BEDatenPage(); }
    BeSeiteA& SeiteAPage() const { return w.SeiteAPage(); }
    BeSeiteB& SeiteBPage() const { return w.SeiteBPage(); }
    BeSeiteC& SeiteCPage() const { return w.SeiteCPage(); }
    BeZusammenfassungSeite& BeZusammenfassungPage() const { return w.BeZusammenfassungPage(); }

    WithZelvorMainLayout& Layout() const { return w.Layout(); }
    DropList& VereinAuswahl() const { return w.VereinAuswahl(); }
    const QSqlDatabase& Session() const { return w.Session(); }
    int GetGesamtVerbandID() const { return w.GetGesamtVerbandID(); }
    void SetGesamtVerbandID(int id) const { w.SetGesamtVerbandID(id); }
    void SetAktuellesErfassungsJahr(int jahr) const { w.SetAktuellesErfassungsJahr(jahr); }
    int GetErfassungsJahr() const { return w.GetErfassungsJahr(); }
    int GetAktuellesErfassungsJahr() const { return w.GetAktuellesErfassungsJahr(); }
    void CloseDatabase() const { w.CloseDatabase(); }
    ImportDriver& Importe() const { return w.Importe(); }

    void LoadMitglieder() const { w.LoadMitglieder(); }
    void LoadVerbaende() const { w.LoadVerbaende(); }
    void LoadAbteilungen() const { w.LoadAbteilungen(); }
    void LoadAbteilMitglieder() const { w.LoadAbteilMitglieder(); }
    void LoadBestand() const { w.LoadBestand(); }
    void CalcBestand() const { w.CalcBestand(); }
    void RunVerbaendeZuordnungDlg(int vereinId) const { w.RunVerbaendeZuordnungDlg(vereinId); }

private:
    ZelvorMain& w;
};
