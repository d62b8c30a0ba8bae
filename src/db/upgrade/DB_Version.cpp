#include "app/ZelvorMain.h"

void ZelvorMain::DB_Version() {}
