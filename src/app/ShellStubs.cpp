#include "app/ZelvorMain.h"

// Handlers that the menus, the club selector and the start-up body already call but that
// are built with their own areas. Each does nothing yet; drop a stub here when the real
// method arrives.

// Member-list imports (import/)
void ZelvorMain::ExcelImport() {}
void ZelvorMain::OpenOfficeImport() {}
void ZelvorMain::BestandslisteImport() {}
void ZelvorMain::DosbVorstandImport() {}
void ZelvorMain::DosbBestandImport() {}
