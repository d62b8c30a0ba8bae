/*
 * Lays a rich-text document out in page-high slices for a printer or PDF writer and paints each
 * slice below a right-aligned header. paginate clones the text, measures the header and sets the
 * document's page size to the body area. paint then draws page by page, translating the one long
 * layout so that slice i lands under the header, clipped to it. ExportPdf renders into memory
 * through a QPdfWriter and checks the bytes before saving.
 */
#include "ui/Report.h"

#include "core/TemporaryCopy.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <cerrno>

struct Report::Pages {
    std::unique_ptr<QTextDocument> doc; // laid out for the device
    QRectF page;                        // paint area in device pixels, origin at its top left
    qreal headerHeight = 0;
    // The header height plus the spacing, in device pixels; 0 without a header.
    qreal bodyTop = 0;
    qreal bodyHeight = 0;
    int count = 0;
};

Report::Report() : m_text(std::make_unique<QTextDocument>()) {
    m_headerFont = QFont(QStringLiteral("Sans Serif"));
    m_headerFont.setStyleHint(QFont::SansSerif);
    m_headerFont.setPointSizeF(10);
}

Report::~Report() = default;

void Report::Put(const QTextDocument& text) {
    m_text.reset(text.clone());
}

void Report::Put(const QString& html) {
    m_text = std::make_unique<QTextDocument>();
    m_text->setHtml(html);
}

void Report::Header(const QString& header, int spacingDots) {
    m_header = header;
    m_spacingDots = spacingDots;
}

QString Report::HeaderFor(int page) const {
    QString h = m_header;
    // Every "$$P" is replaced. h is a copy, so m_header keeps the placeholder: "Seite $$P" gives
    // "Seite 3" for page 3.
    return h.replace(QLatin1String("$$P"), QString::number(page));
}

Report::Pages Report::paginate(QPagedPaintDevice& device, int dpi) const {
    Pages p;
    p.page = QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(dpi).size());
    if (!m_header.isEmpty()) {
        const QFontMetricsF fm(m_headerFont, &device);
        p.headerHeight = fm.height();
        // spacingDots are 1/600 inch: the default 150 at 1200 dpi gives 300 pixels.
        p.bodyTop = p.headerHeight + m_spacingDots * dpi / 600.0;
    }
    // At least 1, so a header taller than the page still leaves a positive page height.
    p.bodyHeight = std::max<qreal>(1, p.page.height() - p.bodyTop);

    // Laid out on a clone, so the report's own document keeps its size and layout.
    p.doc.reset(m_text->clone());
    p.doc->documentLayout()->setPaintDevice(&device);
    p.doc->setPageSize(QSizeF(p.page.width(), p.bodyHeight));
    // An empty text still gives one page with its header.
    p.count = std::max(1, p.doc->pageCount());
    return p;
}

int Report::PageCount(QPrinter& printer) const {
    return paginate(printer, printer.resolution()).count;
}

int Report::Paint(QPrinter& printer) const {
    return paint(printer, printer.resolution());
}

int Report::paint(QPagedPaintDevice& device, int dpi) const {
    Pages p = paginate(device, dpi);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    for (int i = 0; i < p.count; ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return 0;
        }
        if (!m_header.isEmpty()) {
            painter.setFont(m_headerFont);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, 0, p.page.width(), p.headerHeight),
                             Qt::AlignRight | Qt::AlignVCenter, HeaderFor(i + 1));
        }
        painter.save();
        // Slice i of the continuous layout: with a body height of 1000 px, page 2 (i = 1) shows y
        // 1000 to 2000.
        const QRectF body(0, i * p.bodyHeight, p.page.width(), p.bodyHeight);
        // Moves the slice's top to bodyTop, just under the header.
        painter.translate(0, p.bodyTop - body.top());
        painter.setClipRect(body);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = body;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        p.doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    // A painter that fails to end counts as no pages painted.
    return painter.end() ? p.count : 0;
}

void Report::SetupPrinter(QPrinter& printer) {
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

int Report::ExportPdf(const QString& path) const {
    // The printer does not tell when a write fails (a full disk leaves a cut-off file): the PDF
    // is made in memory, on the pages a PDF printer has, and written whole or not at all by the
    // writer that reports the system's error.
    QPrinter printer(QPrinter::HighResolution);
    SetupPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        // A failed page or painter returns EIO before anything is written to path.
        if (paint(writer, writer.resolution()) == 0)
            return EIO;
    }
    // a PDF ends with its end-of-file mark
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        return EIO;
    return TemporaryCopy::Save(path, pdf, TemporaryCopy::Permissions::KeptWhenReplaced);
}
