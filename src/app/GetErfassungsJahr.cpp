/*
 * Reads the stored configuration value "ErfassungsJahr" and turns it into the census year through
 * ErfassungsJahrAus.
 */
#include "app/ZelvorMain.h"
#include "core/census/Erfassungsjahr.h"
#include "db/ConfigVal.h"

int ZelvorMain::GetErfassungsJahr() {
    // The same derivation as ErfassungsjahrDlg::GetErfassungsJahr, so the window and the dialog
    // agree on the year.
    return ErfassungsJahrAus(ReadConfigValX(QStringLiteral("ErfassungsJahr")));
}
