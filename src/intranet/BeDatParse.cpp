#include "core/intranet/CensusDocument.h"
#include "intranet/IntranetClient.h"
#include "ui/DialogFeedback.h"
#include "ui/Prompt.h"

// Reading a census document into BESTAND under the census year in force
// (core/intranet/CensusDocument).

bool IntranetClient::ParseBeDat(const QByteArray& text) {
    if (const auto error = CensusDocument::ParseBeDat(text, fenster.erfassungsJahr(), feedback)) {
        Prompt::Exclamation(*error);
        return false;
    }
    return true;
}

bool IntranetClient::ParseBeDat(const XmlNode& doc) {
    if (const auto error = CensusDocument::ParseBeDat(doc, fenster.erfassungsJahr(), feedback)) {
        Prompt::Exclamation(*error);
        return false;
    }
    return true;
}
