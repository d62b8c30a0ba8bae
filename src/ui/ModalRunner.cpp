/*
 * Keeps one process-wide script. Run calls the script instead of exec while one is set.
 */
#include "ui/ModalRunner.h"

#include <QDialog>

namespace {
ModalRunner::Script g_script;
}

int ModalRunner::Run(QDialog& dialog) {
    if (g_script)
        return g_script(dialog);
    return dialog.exec();
}

void ModalRunner::setScript(Script script) {
    g_script = std::move(script);
}
