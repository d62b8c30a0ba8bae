#pragma once

#include "db/InstanceLock.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class DialogFeedback;
class IntranetClient;
class QCloseEvent;
class QMenu;
class QMenuBar;

class DropList;
class TabCtrl;
class UnsavedInput;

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
    // Shows the window and runs its event loop; 9999 after "Beenden".
    int Run();

    // Intranet (intranet/IntranetClient): login, downloads, uploads and the census close; the
    // menu commands and the start-up login are wired to it. The intranet's commands are the
    // client's, reached through it.
    IntranetClient& Intranet() const;

protected:
    // Closing the window asks about typed input first, as "Beenden" does.
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab: one cycle through the window in reading order (ui/ReadingOrder).
    bool focusNextPrevChild(bool next) override;

private:
    // The tests reach the pages and the window's parts through it (tests/support).
    friend class WindowAccess;

    // Shell (app/)
    // The start-up body up to the login: database behind the splash, title, pages and tabs,
    // census year, icons, menu bar, page set-up and bindings, German language, splash closed.
    // False when the database could not be opened.
    bool InitWindow();
    // The part of Run() before the event loop: the window's frame, then the window shown.
    void ShowWindow();
    // The menus' handlers
    void PrintBE();
    void SetErfassungsjahr();
    void Beenden();
    void ShowAbout();
    void ShowSysInfo();
    static constexpr int BeendenCode = 9999; // result of the event loop after "Beenden"

    void VereinsdatenLaden(); // reloads every page for the selected club (club/)
    // The user chose a club in the selector: the pages are reloaded for it, unless the user
    // keeps typed input that is not stored (the selector then shows the previous club again).
    void VereinGewaehlt();
    // A grid row is being edited or a page holds changed fields not stored.
    bool HatUngespeicherteEingaben() const;
    // Before a command that would lose typed input: asks once whether to discard it. True when
    // nothing was open or the user discarded it (the edits are then cancelled); false for
    // "Nein", with everything left as it was. `bereiche`: the pages or grids the command clears
    // or reloads, only whose input counts; none: every page.
    bool UngespeichertesVerwerfen(const QList<const QWidget*>& bereiche = {});
    // "Vereinsdaten vom KVQ neu Laden": the intranet client's reload, once typed input that is
    // not stored was discarded or there was none.
    void VereinsdatenNeuLaden();

    // Club selector and page reload
    // Tests watch the reload: called with each step's name before the step runs.
    static void setReloadObserver(std::function<void(const char*)> observer);
    // The selected club (key of PersDropList); none when the selector has no selection.
    std::optional<int> SelectedVerein() const;

    // Database (db/)
    void InitDatabase();
    void ReadGesamtVerbandID(); // the whole-club association row, when there is one
    QString getConfigVal(const QString& key) const;
    // Start-up option: the pause after the splash opens (3 seconds; tests set 0).
    void SetSplashWaitMs(int ms);

    // Club selector refilled, first club loaded. `verloren`: row ids that name no club since
    // the login document (it gave the clubs new rows, or rolled back the ones it gave); a
    // selector that cannot be refilled and holds one of them is emptied.
    void LoadPerspektive(const QSet<int>& verloren = {});
    // The selector emptied and the pages showing no club, without reading a club.
    void KeinenVereinZeigen();
    // Ends the program after a failed start-up login: windows closed, half a second later the
    // process ends with exit code 0, without backup. Tests replace the ending.
    void EndProcessAfterFailedLogin();
    static void setProcessEnder(std::function<void()> ender); // empty: the real ending

    // The tab control of the main pages.
    TabCtrl& Tabs() const;

    void PutPagesOnTabs();
    void MainMenu(QMenuBar& bar);
    void DateiMenu(QMenu& bar);
    void ImportExportMenu(QMenu& bar);
    void HilfeMenu(QMenu& bar);
    // The census year stored in the configuration, and the census year in force: read at
    // start, chosen by "Erfassungsjahr setzen".
    int GetErfassungsJahr();
    int GetAktuellesErfassungsJahr() const;
    void SetAktuellesErfassungsJahr(int jahr);
    void CloseDatabase(); // closes the connection that InitDatabase opened

    // The imports of the menus and the member page's buttons (import/ImportDriver).
    ImportDriver& Importe() const;

    // Forwards to the pages: the loaders of the reload's steps; the census computed from the
    // members (the member page's BeBerechnBtn, the imports); the assignment dialog
    // VerbaendeZuordnungDlg for a club, after which the page's association list is read again.
    void LoadMitglieder();
    void LoadVerbaende();
    void LoadAbteilungen();
    void LoadAbteilMitglieder();
    void LoadBestand();
    void CalcBestand();
    void RunVerbaendeZuordnungDlg(int vereinId);

    // The pages a member-list import or the census computation reads again: members,
    // departments with their sub-pages, census pages.
    QList<const QWidget*> MitgliederUndBestandSeiten() const;

    // Each page's controller owns its layout, grids and state.
    MitgliederSeite& MitgliederPage() const;
    VereinsDatenSeite& VereinsDatenPage() const;
    BeitragSeite& BeitragPage() const;
    VorstandBGBZuordnungSeite& VorstandBGBZuordnungPage() const;
    // The officials page "Vorstand" with its four officials pages and "Person Anlegen".
    FunktionstraegerSeiten& FunktionstraegerPages() const;
    // The departments page and its two sub-pages.
    AbteilungenSeite& AbteilungenPage() const;
    MitgliederZuordnungSeite& MitgliederZuordnungPage() const;
    VerbaendeZuordnungSeite& VerbaendeZuordnungPage() const;
    // The census pages.
    BEDatenSeite& BEDatenPage() const;
    BeSeiteA& SeiteAPage() const;
    BeSeiteB& SeiteBPage() const;
    BeSeiteC& SeiteCPage() const;
    BeZusammenfassungSeite& BeZusammenfassungPage() const;

    // The main layout (the central widget) and its club selector (key VEREIN.ID).
    WithZelvorMainLayout& Layout() const;
    DropList& VereinAuswahl() const;
    // The connection that InitDatabase opened (the default connection); closed without one.
    const QSqlDatabase& Session() const;
    // The id of the whole-club association row (ReadGesamtVerbandID); -1 before it is read.
    int GetGesamtVerbandID() const;
    void SetGesamtVerbandID(int id);

    // Main layout and the controls of it that the window's handlers use
    WithZelvorMainLayout* mainLayout = nullptr;
    TabCtrl* tabs = nullptr;
    DropList* PersDropList = nullptr; // the club selector: key VEREIN.ID
    QMenuBar* menu = nullptr;

    InstanceLock instance; // held from InitDatabase until the window is destroyed
    QSqlDatabase session;
    bool sessionOwned = false; // InitDatabase added the default connection
    int splashWaitMs = 3000;   // pause after the splash opens
    int AktuellesErfassungsJahr = 0;
    int GesamtVerbandID = -1; // matches no association row until the whole-club row is read
    std::optional<int> geladenerVerein; // the club whose data the pages show
    std::unique_ptr<DialogFeedback> windowFeedback;
    std::unique_ptr<IntranetClient> intranet;
    std::unique_ptr<ImportDriver> importe;
    // Typed input not stored on any page; made before the pages, which ask through it.
    std::unique_ptr<UnsavedInput> eingaben;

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
