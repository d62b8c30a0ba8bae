#pragma once

#include <QString>

// What the program holds of its exchange with the intranet in this run: the header lines of
// every request, the session cookie and whether the intranet confirmed its login, the user
// logged in, and how the uploads of the census close went.
class IntranetSitzung {
public:
    explicit IntranetSitzung(QString userAgentHeader);

    // The User-Agent line of every request ("User-Agent: ..." and a line feed).
    const QString& UserAgentHeader() const { return userAgent; }

    // The session cookie line of the last login page that gave a session id; empty before.
    const QString& CookieHeader() const { return cookie; }
    void SetCookieHeader(const QString& line) { cookie = line; }
    // The intranet accepted the login of this user made with the current cookie.
    void LoginBestaetigt(const QString& user) {
        verifiedCookie = cookie;
        angemeldet = user;
    }
    // The user of the login the intranet confirmed last: the downloads are that user's.
    const QString& AngemeldeterBenutzer() const { return angemeldet; }
    // `sentCookie` is the session of a login that the intranet confirmed in this run (never
    // an empty one).
    bool IstBestaetigt(const QString& sentCookie) const;

    // The user whose login or local check succeeded last.
    const QString& AktuellerBenutzer() const { return benutzer; }
    void SetAktuellerBenutzer(const QString& user) { benutzer = user; }

    // The last login attempt showed its own failure box already.
    bool LoginMeldungGezeigt() const { return loginMeldung; }
    void SetLoginMeldungGezeigt(bool shown) { loginMeldung = shown; }

    // The census close: the census upload and the club-data upload went through, the
    // intranet said the census was closed already, the close is running.
    bool BeDatenGesendet() const { return beGesendet; }
    void SetBeDatenGesendet(bool sent) { beGesendet = sent; }
    bool VereinsdatenGesendet() const { return vereinGesendet; }
    void SetVereinsdatenGesendet(bool sent) { vereinGesendet = sent; }
    bool BeBereitsAbgeschlossen() const { return beAbgeschlossen; }
    void SetBeBereitsAbgeschlossen(bool closed) { beAbgeschlossen = closed; }
    bool ImBeAbschluss() const { return imAbschluss; }
    void SetImBeAbschluss(bool running) { imAbschluss = running; }

private:
    QString userAgent;
    QString cookie;
    QString verifiedCookie;
    QString angemeldet;
    QString benutzer;
    bool loginMeldung = false;
    bool beGesendet = false;
    bool vereinGesendet = false;
    bool beAbgeschlossen = false;
    bool imAbschluss = false;
};
