#pragma once

#include <functional>

class QDialog;

// Runs a dialog modally. Tests replace the run by a callback that fills the dialog and
// accepts or rejects it.
class ModalRunner {
public:
    using Script = std::function<int(QDialog&)>;

    static int Run(QDialog& dialog);
    static void setScript(Script script); // an empty script returns to QDialog::exec
};
