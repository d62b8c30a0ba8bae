#pragma once

#include <QFont>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

// A paged rich-text report: the text laid out on the pages of a printer (or a PDF file), each
// page with a header line above the text. In the header "$$P" stands for the page number.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The text of the report (a copy of the document is kept).
    void Put(const QTextDocument& text);
    void Put(const QString& html);
    const QTextDocument& GetText() const { return *m_text; }

    // Header line, right-aligned in a small sans-serif face, and the space between it and the
    // text in 1/600 inch.
    void Header(const QString& header, int spacingDots = 150);
    QString HeaderFor(int page) const; // the header of page `page` (from 1)

    // Lays the text out on the device's pages and paints them, one after the other; returns
    // the number of pages painted, 0 when the device failed.
    int Paint(QPrinter& printer) const;
    int PageCount(QPrinter& printer) const;

    // Gives a printer the report's page margins (15 mm on every side).
    static void SetupPrinter(QPrinter& printer);

    // Writes the report to a PDF file, whole or not at all (made in memory, then written by
    // core/TemporaryCopy); 0 when written, else the system's error number of the failure.
    int ExportPdf(const QString& path) const;

private:
    struct Pages;
    // Laid out for, and painted on, a printer or a PDF writer of `dpi` dots per inch.
    Pages paginate(QPagedPaintDevice& device, int dpi) const;
    int paint(QPagedPaintDevice& device, int dpi) const;

    std::unique_ptr<QTextDocument> m_text;
    QString m_header;
    int m_spacingDots = 150;
    QFont m_headerFont;
};
