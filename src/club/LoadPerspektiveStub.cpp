#include "app/ZelvorMain.h"

// Refills the club selector for the logged-in user and loads the first club; built together
// with the club selector.
void ZelvorMain::LoadPerspektive() {}
