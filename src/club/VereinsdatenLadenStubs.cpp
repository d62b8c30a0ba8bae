#include "app/ZelvorMain.h"

// Page loaders of the reload whose pages are built with their own areas. Each does nothing
// yet; drop a stub here when the real loader arrives.

// Club data page (club/)
void ZelvorMain::HoleVereinKommArten() {}
void ZelvorMain::LeseVereinAllgemeineDaten() {}
void ZelvorMain::LeseVereinAdresse() {}
void ZelvorMain::LeseVereinKommunikation() {}
void ZelvorMain::LeseVereinFreistellung() {}
void ZelvorMain::LeseVereinBankVerbindung() {}

// Members, departments, census and sports activities (census/)
void ZelvorMain::LoadVerbaende() {}
void ZelvorMain::LoadSAktiv() {}

// Officials pages (club/)
void ZelvorMain::VorstandNeuLaden() {}

// Membership fees (club/)
void ZelvorMain::HoleVereinBeitrag() {}
void ZelvorMain::HoleVereinsbeitragTyp() {}
void ZelvorMain::HoleVereinsbeitragZahlArt() {}
