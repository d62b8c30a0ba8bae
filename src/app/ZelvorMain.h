#pragma once

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

class HttpClient;

// The program's main window and its one big object: it owns the pages, the connection to the
// club database and all state that more than one page needs. Construction builds the members;
// Init() runs the start-up body (tests construct the window without it).
class ZelvorMain : public QMainWindow {
    Q_OBJECT
public:
    ZelvorMain();
    ~ZelvorMain() override;

    bool Init();

    // Database (db/, db/upgrade/)
    void InitDatabase();
    void CloseDatabase(); // closes the connection that InitDatabase opened
    QString getConfigVal(const QString& key) const;
    void DB_Version();
    void NeueVersion3_9();
    void Tbl_KvqDosbZuordnung_anl();
    void Tbl_DosbFACHVERBAND_anl();
    void Tbl_DosbSportarten_anl();
    void Tbl_Vereinsbeitrag_anl();
    void VereinsbeitragTyp_anl();
    void VereinsbeitragZahlArt_anl();
    void VereinFachverbandZuordnung_anl();
    void BankVerbindungNeueSpalten();
    void NeueVersion4();
    int SplashWaitMs = 3000;   // pause after the splash opens (tests set 0)
    bool CreateDatabase();     // schema, defaults and reference lists in one transaction
    bool SessionOwned = false; // InitDatabase added the default connection

    // Intranet (intranet/)
    struct VereinInfo {
        qint32 op_id = 0;
        qint32 idobject = 0; // the federation's id of the club
    };
    VereinInfo getVereinInfo(int vereinId);
    // A client for one request to the intranet: base address + path, the User-Agent line and,
    // after a login, the session cookie.
    std::unique_ptr<HttpClient> IntranetRequest(const char* path) const;
    bool HttpLogin(const QString& user, const QString& secret, bool secretIsHash);
    bool LoginVorUpload(); // the login that precedes an upload
    bool CheckUser(const QString& user, const QString& password);
    QString GetUserMD5();
    void SaveUser(const QString& user, const QString& md5, const QString& defaultPerspective,
                  const QList<int>& vereine);
    bool StartLogin();
    void VereinsdatenNeuLaden();
    void DownloadVerein();  // login document into the database
    void DownloadBe();      // census of the user's clubs into the database
    void LoadPerspektive(); // club selector refilled, first club loaded
    // The session cookie of the last login that the intranet confirmed in this run.
    QString VerifiedCookieHeader;
    // Ends the program after a failed start-up login: windows closed, half a second later the
    // process ends with exit code 0, without backup. Tests replace the ending.
    void EndProcessAfterFailedLogin();
    static void setProcessEnder(std::function<void()> ender); // empty: the real ending

    // Shared state
    QSqlDatabase session;
    QMap<QString, int> VereinKommArten;
    QMap<QString, int> FunktionArten;
    QMap<QString, int> AdrArten;
    QMap<QString, int> VorstandKommArten;
    QMap<int, int> AlteVereinIDs;
    int AktuellesErfassungsJahr = 0;
    int GesamtVerbandID = -1; // matches no association row until the whole-club row is read
    QString UserAgentHeader;
    QString CookieHeader;
    QString AktuellerBenutzer;
    bool BeDatenGesendet = false;
    bool VereinsdatenGesendet = false;
    bool BeBereitsAbgeschlossen = false;
    bool ImBeAbschluss = false;
    bool LoginMeldungGezeigt = false;
};
