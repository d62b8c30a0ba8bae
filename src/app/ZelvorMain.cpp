#include "app/ZelvorMain.h"

ZelvorMain::ZelvorMain() {
    UserAgentHeader = QStringLiteral("User-Agent: ") + "Zelvor v." + "4.01" + "\n";
}

ZelvorMain::~ZelvorMain() = default;

bool ZelvorMain::Init() { return true; }
