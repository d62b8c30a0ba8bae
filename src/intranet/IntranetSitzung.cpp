/*
 * Builds the session and checks a sent cookie against the last confirmed login's cookie.
 */
#include "intranet/IntranetSitzung.h"

#include <utility>

IntranetSitzung::IntranetSitzung(QString userAgentHeader) : userAgent(std::move(userAgentHeader)) {}

// The empty check matters: verifiedCookie starts empty.
bool IntranetSitzung::IstBestaetigt(const QString& sentCookie) const {
    return !sentCookie.isEmpty() && sentCookie == verifiedCookie;
}
