/*
 * Finds the session id in an answer's header text and builds the cookie line that returns it.
 */
#include "core/intranet/IntranetProtocol.h"

QString GetSID(const QByteArray& headerText) {
    QByteArray line;
    for (const char ch : headerText) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 13 || c == 10) {
            const qsizetype at = line.indexOf("Set-Cookie:");
            if (at >= 0) {
                // at + 12 skips the 11 characters of "Set-Cookie:" and the one after them.
                const QByteArray rest = line.mid(at + 12);
                const qsizetype sid = rest.indexOf("SID=");
                if (sid >= 0)
                    return QString::fromLatin1(rest.mid(sid + 4));
            }
            line.clear();
        } else if (c >= 32 && c != 255) {
            line.append(ch);
        }
    }
    return QString();
}

QString MakeCookieHeader(const QString& sid) {
    return QStringLiteral("Cookie: SID=") + '"' + sid + '"' + ';' + '\n';
}
