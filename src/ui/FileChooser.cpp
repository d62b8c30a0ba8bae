/*
 * Opens file dialogs for opening and saving, or hands the request to the backend set by
 * setBackend, which then replaces the dialog entirely. A save dialog keeps its default suffix in
 * step with the chosen filter. filterShownAs turns the label the dialog reports back into the full
 * filter, and SuffixOf takes the single extension from that filter's mask.
 */
#include "ui/FileChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace {
// Not owned; while it is non-null, every request goes to it instead of a QFileDialog.
FileChooser::Backend* g_backend = nullptr;

// The filter of the list that the dialog shows as `shown` (its label, or the whole filter).
QString filterShownAs(const QStringList& filters, const QString& shown) {
    for (const QString& filter : filters) {
        // The last '(' splits label from mask, and open > 0 demands a non-empty label: shown
        // 'Zelvor Dateien' matches 'Zelvor Dateien (*.xml)'.
        const qsizetype open = filter.lastIndexOf(u'(');
        if (filter == shown || (open > 0 && filter.left(open).simplified() == shown.simplified()))
            return filter;
    }
    // No match gives an empty filter, whose suffix is empty, so no suffix is added.
    return QString();
}

QString chooseReal(bool save, const QString& title, const QStringList& filters,
                   const QString& defaultName) {
    QFileDialog dlg(QApplication::activeWindow(), title);
    // With details hidden the dialog reports only labels, which is why filterShownAs maps them
    // back to whole filters.
    dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setNameFilters(filters);
    if (save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // The dialog starts on the first type. When the user picks another, it names the
        // type as shown, without the mask.
        dlg.setDefaultSuffix(FileChooser::SuffixOf(filters.value(0)));
        QObject::connect(
            &dlg, &QFileDialog::filterSelected, &dlg, [&dlg, &filters](const QString& shown) {
                // The lambda holds dlg and filters by reference; both live until this function
                // returns, after exec has ended.
                dlg.setDefaultSuffix(FileChooser::SuffixOf(filterShownAs(filters, shown)));
            });
        if (!defaultName.isEmpty())
            dlg.selectFile(defaultName);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling and an empty selection both give an empty path, the same result a backend returns
    // on cancel.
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

QString FileChooser::SuffixOf(const QString& filter) {
    // The mask is the text in the last parentheses; its first pattern decides.
    const qsizetype open = filter.lastIndexOf(u'(');
    // Without a '(' before a ')' the whole filter is read as its masks.
    const qsizetype close = filter.lastIndexOf(u')');
    const QString masks =
        open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    // Only the first blank-separated pattern counts: '*.txt *.log' gives 'txt'.
    const QString first = masks.simplified().section(u' ', 0, 0);
    // Only letters and digits may follow '*.', so '*.tar.gz' also gives an empty suffix.
    static const QRegularExpression single(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$"));
    const QRegularExpressionMatch m = single.match(first);
    return m.hasMatch() ? m.captured(1) : QString();
}
