#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class Report;

// The preview of a report: its pages at 100 %, with printing and PDF export. The caller runs
// it modally (ModalRunner) and destroys it afterwards.
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    ReportWindow(const Report& report, const QString& caption, QWidget* parent = nullptr);
    ~ReportWindow() override;

    bool Print();     // the system's print dialog, then printing; false when cancelled
    bool ExportPdf(); // asks for a file and writes the report to it as PDF

    QPrintPreviewWidget* GetPreview() const { return m_preview; }
    QPushButton* GetPdfButton() const { return m_pdf; }

private:
    const Report& m_report;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview;
    QPushButton* m_pdf;
};
