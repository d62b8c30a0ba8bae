#include "app/ZelvorMain.h"
#include "core/intranet/CensusDocument.h"
#include "ui/DialogFeedback.h"
#include "ui/Prompt.h"

// Reading a census document into BESTAND under the census year in force
// (core/intranet/CensusDocument).

bool ZelvorMain::ParseBeDat(const QByteArray& text) {
    if (const auto error =
            CensusDocument::ParseBeDat(text, AktuellesErfassungsJahr, *WindowFeedback)) {
        Prompt::Exclamation(*error);
        return false;
    }
    return true;
}
