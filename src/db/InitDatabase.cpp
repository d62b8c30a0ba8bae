#include "app/ZelvorMain.h"

void ZelvorMain::InitDatabase() {}
