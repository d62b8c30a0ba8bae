#include "app/ZelvorMain.h"

// Page loaders of the reload whose pages are built with their own areas. Each does nothing
// yet; drop a stub here when the real loader arrives.

// Members, departments, census and sports activities (census/)
void ZelvorMain::LoadVerbaende() {}
void ZelvorMain::LoadSAktiv() {}
