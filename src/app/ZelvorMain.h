#pragma once

#include <QMainWindow>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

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
