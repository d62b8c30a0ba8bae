#include "app/ZelvorMain.h"

// The census download after an online login; built together with the reader of the census
// document.

void ZelvorMain::DownloadBe() {}
