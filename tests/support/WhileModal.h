#pragma once

#include <QDialog>
#include <functional>

// Runs `act` on the open modal dialog once the real modal loop runs; rejects it after that in
// any case, so that a dialog that ignores `act` cannot hang the test. `actEndedIt` says whether
// `act` closed the dialog.
void WhileModal(std::function<void(QDialog&)> act, bool* actEndedIt);
