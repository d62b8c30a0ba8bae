#include "app/ZelvorMain.h"

// Census methods that other census operations already call but that are built with their
// own pages. Each does nothing yet; drop a stub here when the real method arrives.

// Census pages A, B and C
void ZelvorMain::LoadBestand() {}

// Association-assignment page
void ZelvorMain::ChangeVerband() {}
