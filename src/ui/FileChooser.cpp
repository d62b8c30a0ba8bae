#include "ui/FileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace {
FileChooser::Backend* g_backend = nullptr;

QString chooseReal(bool save, const QString& title, const QStringList& filters,
                   const QString& defaultName) {
    QFileDialog dlg(QApplication::activeWindow(), title);
    dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setNameFilters(filters);
    if (save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!defaultName.isEmpty())
            dlg.selectFile(defaultName);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}
} // namespace

QString FileChooser::ExecuteOpen(const QString& title, const QStringList& filters) {
    if (g_backend)
        return g_backend->choose(false, title, filters, QString());
    return chooseReal(false, title, filters, QString());
}

QString FileChooser::ExecuteSaveAs(const QString& title, const QStringList& filters,
                                   const QString& defaultName) {
    if (g_backend)
        return g_backend->choose(true, title, filters, defaultName);
    return chooseReal(true, title, filters, defaultName);
}

void FileChooser::setBackend(Backend* backend) {
    g_backend = backend;
}
