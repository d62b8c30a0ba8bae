/*
 * Gives the client its session and its login-document reader and connects the reader's two
 * callbacks to the session and the window. The window's callbacks in Fenster may be empty, so each
 * use checks first.
 */
#include "intranet/IntranetClient.h"

#include "core/intranet/LoginDocument.h"
#include "intranet/IntranetSitzung.h"
#include "ui/DialogFeedback.h"
#include "ui/VereinAusgewaehlt.h"

#include <utility>

// The session's User-Agent line comes out as "User-Agent: Zelvor v.4.01" followed by a line feed.
IntranetClient::IntranetClient(DialogFeedback& feedback, Fenster fenster)
    : feedback(feedback), fenster(std::move(fenster)),
      sitzung(std::make_unique<IntranetSitzung>(QStringLiteral("User-Agent: ") + "Zelvor v." +
                                                "4.01" + "\n")),
      loginDoc(std::make_unique<LoginDocument>(feedback)) {
    // A user the login document saves becomes the session's current user.
    loginDoc->UserSaved = [this](const QString& user) { sitzung->SetAktuellerBenutzer(user); };
    // The lambda must say this->fenster: the constructor's parameter of the same name has been
    // moved from, and a lambda cannot name it without capturing it.
    loginDoc->ClubRead = [this] {
        if (this->fenster.vereineNeuLaden)
            this->fenster.vereineNeuLaden(loginDoc->VerloreneVereinIDs());
        else if (this->fenster.vereineLaden)
            this->fenster.vereineLaden();
    };
}

IntranetClient::~IntranetClient() = default;

IntranetSitzung& IntranetClient::Sitzung() const {
    return *sitzung;
}

LoginDocument& IntranetClient::LoginDokument() const {
    return *loginDoc;
}

// With no verein callback this counts as no club chosen.
bool IntranetClient::VereinGewaehlt() const {
    return VereinAusgewaehlt(fenster.verein ? fenster.verein() : std::nullopt);
}

// 0 stands for no club, whether the callback is missing or it returns none.
int IntranetClient::SelectedVereinId() const {
    return fenster.verein ? fenster.verein().value_or(0) : 0;
}
