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

    // Database (db/)
    void InitDatabase();
    QString getConfigVal(const QString& key) const;
    void DB_Version();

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
