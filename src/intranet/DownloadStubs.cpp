#include "app/ZelvorMain.h"

// The downloads after an online login; they are built together with the readers of the login
// document and of the census document.

void ZelvorMain::DownloadVerein() {}
