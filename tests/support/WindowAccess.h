#pragma once

#include "app/ZelvorMain.h"

// What a test of the whole window reaches inside it: the pages' controllers, the main layout
// with the club selector, the connection, the state the start-up body sets, the import driver
// and the window's forwards to the pages. The window keeps
// these to itself; a test that needs no window builds the page alone (support/PageHost.h).
//   WindowAccess(w).MitgliederPage().LoadMitglieder();
class WindowAccess {
public:
    explicit WindowAccess(ZelvorMain& window) : w(window) {}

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
