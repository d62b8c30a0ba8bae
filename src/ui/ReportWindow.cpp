/*
 * A dialog that previews a Report on its own high-resolution printer and offers printing, PDF
 * export and closing. The preview repaints by asking the report to paint on the printer it passes.
 * Print runs the print dialog on that same printer, so settings chosen there carry into the next
 * preview. ExportPdf asks for a path and shows any failure with ShowSaveFailure.
 */
#include "ui/ReportWindow.h"

#include "ui/FileChooser.h"
#include "ui/Report.h"
#include "ui/SaveFailure.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

ReportWindow::ReportWindow(const Report& report, const QString& caption, QWidget* parent)
    : QDialog(parent), m_report(report),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowTitle(caption);
    setSizeGripEnabled(true);
    // The margins are set before the preview is built, so the first preview already uses them.
    Report::SetupPrinter(*m_printer);

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { m_report.Paint(*printer); });
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(1.0);

    auto* printButton = new QPushButton(QStringLiteral("Drucken..."), this);
    m_pdf = new QPushButton(QStringLiteral("PDF speichern..."), this);
    auto* closeButton = new QPushButton(QStringLiteral("Schließen"), this);
    // Not auto-default, so Return does not start printing or export.
    printButton->setAutoDefault(false);
    m_pdf->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &ReportWindow::Print);
    connect(m_pdf, &QPushButton::clicked, this, &ReportWindow::ExportPdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(m_pdf);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(buttons);
    resize(900, 700);
}

ReportWindow::~ReportWindow() = default;

bool ReportWindow::Print() {
    QPrintDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_report.Paint(*m_printer);
    // The print dialog may have changed the page size or margins; the preview is laid out again
    // for them.
    m_preview->updatePreview();
    return true;
}

bool ReportWindow::ExportPdf() {
    QString path = FileChooser::ExecuteSaveAs(QStringLiteral("PDF speichern"),
                                              {QStringLiteral("PDF Dateien (*.pdf)")},
                                              QStringLiteral("Report.pdf"));
    // An empty path ends without writing.
    if (path.isEmpty())
        return false;
    const int failure = m_report.ExportPdf(path);
    if (failure == 0)
        return true;
    ShowSaveFailure(path, failure);
    return false;
}
