#include "app/ZelvorMain.h"

#include "ui/Splash.h"

ZelvorMain::ZelvorMain() {
    UserAgentHeader = QStringLiteral("User-Agent: ") + "Zelvor v." + "4.01" + "\n";
}

ZelvorMain::~ZelvorMain() {
    CloseDatabase();
}

bool ZelvorMain::Init() {
    InitDatabase();
    if (!session.isOpen()) {
        // Without its database the program cannot work: it ends after the message.
        CloseSplash();
        return false;
    }
    CloseSplash();
    if (!StartLogin()) {
        // Dialog cancelled or login failed: the program ends here, without backup.
        EndProcessAfterFailedLogin();
        return false;
    }
    LoadPerspektive();
    return true;
}
