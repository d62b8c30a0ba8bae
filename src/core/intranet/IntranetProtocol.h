#pragma once

#include <QByteArray>
#include <QString>

// The intranet's endpoints, appended to the configured base address ("BaseIntranetURL").
namespace IntranetPath {
inline constexpr char Auth[] = "/zelvor_auth.osp";            // login page, login post
inline constexpr char Verein[] = "/zelvor_verein.osp";        // login document
inline constexpr char Be[] = "/zelvor_be.osp";                // census of the user's clubs
inline constexpr char PutVerein[] = "/zelvor_put_verein.osp"; // club-data upload
inline constexpr char PutBe[] = "/zelvor_put_be.osp";         // census upload
inline constexpr char Saktiv[] = "/zelvor_saktiv.osp";        // sports-activity actions
inline constexpr char Abschluss[] = "/zelvor_abschluss.osp";  // census close
} // namespace IntranetPath

// Time-outs of the intranet requests (milliseconds).
inline constexpr int LoginTimeoutMs = 10000;
inline constexpr int DefaultTimeoutMs = 120000;

// The SID value of an answer's header text: the rest of the first "Set-Cookie:" line that
// carries "SID=", after "SID=" (the cookie's attributes stay part of it). Empty when no line
// qualifies; a last line without line end is not examined.
QString GetSID(const QByteArray& headerText);

// The session-cookie header line for a SID value: Cookie: SID="<sid>"; and a line feed.
QString MakeCookieHeader(const QString& sid);

// The success text of the login post and the word of a page for a session already logged in.
inline constexpr char LoginSuccessText[] = "Sie sind erfolgreich angemeldet";
inline constexpr char AlreadyLoggedInWord[] = "angemeldet";
