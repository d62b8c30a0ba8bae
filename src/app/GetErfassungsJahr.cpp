#include "app/ZelvorMain.h"
#include "core/census/Erfassungsjahr.h"

int ZelvorMain::GetErfassungsJahr() {
    return ErfassungsJahrAus(getConfigVal(QStringLiteral("ErfassungsJahr")));
}
