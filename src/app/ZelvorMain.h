#pragma once

#include "db/InstanceLock.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class DialogFeedback;
class IntranetClient;
class QMenu;
class QMenuBar;

class DropList;
class TabCtrl;

class WithZelvorMainLayout;
class ImportDriver;
class MitgliederSeite;
class VereinsDatenSeite;
class BeitragSeite;
class VorstandBGBZuordnungSeite;
class FunktionstraegerSeiten;
class AbteilungenSeite;
class MitgliederZuordnungSeite;
class VerbaendeZuordnungSeite;
class BEDatenSeite;
class BeSeiteA;
class BeSeiteB;
class BeSeiteC;
class BeZusammenfassungSeite;

// The program's main window and its one big object: it owns the pages, the connection to the
// club database and all state that more than one page needs. Construction builds the members;
// Init() runs the start-up body (tests construct the window without it, or run only
// InitWindow(), the part of the start-up body before the login).
class ZelvorMain : public QMainWindow {
    Q_OBJECT
public:
    ZelvorMain();
    ~ZelvorMain() override;

    // The start-up body; false when the program must end (no database, or, with a replaced
    // process ending, a failed login).
    bool Init();

    // Shell (app/)
    // The start-up body up to the login: database behind the splash, title, pages and tabs,
    // census year, icons, menu bar, page set-up and bindings, German language, splash closed.
    // False when the database could not be opened.
    bool InitWindow();
    // Shows the window and runs its event loop; 9999 after "Beenden".
    int Run();
    void PutPagesOnTabs();
    // The set-up of each page: grid columns, editors, options, control settings and event
    // bindings (census/ and club/), in the order of the start-up body.
    // Menus and their handlers
    void MainMenu(QMenuBar& bar);
    void DateiMenu(QMenu& bar);
    void ImportExportMenu(QMenu& bar);
    void HilfeMenu(QMenu& bar);
    void PrintBE();
    void SetErfassungsjahr();
    void Beenden();
    void ShowAbout();
    void ShowSysInfo();
    static constexpr int BeendenCode = 9999; // result of the event loop after "Beenden"

    // Census (census/): the census pages' controllers own their layouts, grids and state.
    int GetErfassungsJahr();
    BEDatenSeite& BEDatenPage() const;
    BeSeiteA& SeiteAPage() const;
    BeSeiteB& SeiteBPage() const;
    BeSeiteC& SeiteCPage() const;
    BeZusammenfassungSeite& BeZusammenfassungPage() const;
    // Forwards to the census page: its reload (the imports), and the computation of the census
    // from the members (the member page's BeBerechnBtn, the imports).
    void LoadBestand();
    void CalcBestand();
    // Runs the assignment dialog VerbaendeZuordnungDlg for the club, then reloads the page's
    // association list (VerbaendeZuordnungSeite; for the imports).
    void RunVerbaendeZuordnungDlg(int vereinId);
    void VereinsdatenLaden(); // reloads every page for the selected club (club/)

    // The member list page (census/MitgliederSeite) owns its layout, grid editors and state.
    MitgliederSeite& MitgliederPage() const;
    // The imports of the menus and the member page's buttons (import/ImportDriver).
    ImportDriver& Importe() const;

    // Club selector and page reload (club/)
    // The page loaders that VereinsdatenLaden calls, in its order, besides those of the club
    // pages' controllers.
    void LoadMitglieder(); // the member page's list
    // The department pages' loaders, for the imports and the member page (forwards).
    void LoadVerbaende();
    void LoadAbteilungen();
    void LoadAbteilMitglieder();
    // Tests watch the reload: called with each step's name before the step runs.
    static void setReloadObserver(std::function<void(const char*)> observer);
    // The selected club (key of PersDropList); none when the selector has no selection.
    std::optional<int> SelectedVerein() const;

    // The club pages (club/): each page's controller owns its layout, grids and state.
    VereinsDatenSeite& VereinsDatenPage() const;
    BeitragSeite& BeitragPage() const;
    VorstandBGBZuordnungSeite& VorstandBGBZuordnungPage() const;
    // The officials page "Vorstand" with its four officials pages and "Person Anlegen".
    FunktionstraegerSeiten& FunktionstraegerPages() const;
    // The departments page and its two sub-pages (census/).
    AbteilungenSeite& AbteilungenPage() const;
    MitgliederZuordnungSeite& MitgliederZuordnungPage() const;
    VerbaendeZuordnungSeite& VerbaendeZuordnungPage() const;
    // For the club-data upload: the club has an e-mail link, or its postal-address holder has.
    bool VereinEmailVorhandenGeschaeftsstelle();
    bool VereinEmailVorhandenPostanschrift();

    // Database (db/)
    void InitDatabase();
    void CloseDatabase();       // closes the connection that InitDatabase opened
    void ReadGesamtVerbandID(); // the whole-club association row, when there is one
    QString getConfigVal(const QString& key) const;
    // The connection that InitDatabase opened (the default connection); closed without one.
    const QSqlDatabase& Session() const;
    // Start-up option: the pause after the splash opens (3 seconds; tests set 0).
    void SetSplashWaitMs(int ms);
    // The id of the whole-club association row (ReadGesamtVerbandID); -1 before it is read.
    int GetGesamtVerbandID() const;
    void SetGesamtVerbandID(int id);

    // Intranet (intranet/IntranetClient): login, downloads, uploads and the census close; the
    // menu commands and the start-up login are wired to it.
    IntranetClient& Intranet() const;
    void LoadPerspektive(); // club selector refilled, first club loaded
    // Ends the program after a failed start-up login: windows closed, half a second later the
    // process ends with exit code 0, without backup. Tests replace the ending.
    void EndProcessAfterFailedLogin();
    static void setProcessEnder(std::function<void()> ender); // empty: the real ending

    // The main layout (the central widget), its club selector (key VEREIN.ID) and its tab
    // control of the main pages.
    WithZelvorMainLayout& Layout() const;
    DropList& VereinAuswahl() const;
    TabCtrl& Tabs() const;
    // The census year in force: read at start, chosen by "Erfassungsjahr setzen".
    int GetAktuellesErfassungsJahr() const;
    void SetAktuellesErfassungsJahr(int jahr);

private:
    // Main layout and the controls of it that the window's handlers use
    WithZelvorMainLayout* MainLayout = nullptr;
    TabCtrl* tabs = nullptr;
    DropList* PersDropList = nullptr; // the club selector: key VEREIN.ID
    QMenuBar* menu = nullptr;

    InstanceLock Instance; // held from InitDatabase until the window is destroyed
    QSqlDatabase session;
    bool SessionOwned = false; // InitDatabase added the default connection
    int SplashWaitMs = 3000;   // pause after the splash opens
    int AktuellesErfassungsJahr = 0;
    int GesamtVerbandID = -1; // matches no association row until the whole-club row is read
    std::unique_ptr<DialogFeedback> WindowFeedback;
    std::unique_ptr<IntranetClient> intranet;
    std::unique_ptr<ImportDriver> importe;

    std::unique_ptr<MitgliederSeite> mitglieder;
    std::unique_ptr<VereinsDatenSeite> vereinsDaten;
    std::unique_ptr<BeitragSeite> beitrag;
    std::unique_ptr<VorstandBGBZuordnungSeite> vorstandBgb;
    std::unique_ptr<FunktionstraegerSeiten> funktionstraeger;
    std::unique_ptr<AbteilungenSeite> abteilungen;
    std::unique_ptr<MitgliederZuordnungSeite> mitgliederZuordnung;
    std::unique_ptr<VerbaendeZuordnungSeite> verbaende;
    std::unique_ptr<BEDatenSeite> bestandDaten;
    std::unique_ptr<BeSeiteA> seiteA;
    std::unique_ptr<BeSeiteB> seiteB;
    std::unique_ptr<BeSeiteC> seiteC;
    std::unique_ptr<BeZusammenfassungSeite> beZusammenfassung;
};
