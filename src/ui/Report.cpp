#include "ui/Report.h"

#include "core/TemporaryCopy.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <cerrno>
#include <cstring>

struct Report::Pages {
    std::unique_ptr<QTextDocument> doc; // laid out for the device
    QRectF page;                        // paint area in device pixels, origin at its top left
    qreal headerHeight = 0;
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
    return h.replace(QLatin1String("$$P"), QString::number(page));
}

Report::Pages Report::paginate(QPrinter& printer) const {
    Pages p;
    const int dpi = printer.resolution();
    p.page = QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(dpi).size());
    if (!m_header.isEmpty()) {
        const QFontMetricsF fm(m_headerFont, &printer);
        p.headerHeight = fm.height();
        p.bodyTop = p.headerHeight + m_spacingDots * dpi / 600.0;
    }
    p.bodyHeight = std::max<qreal>(1, p.page.height() - p.bodyTop);

    p.doc.reset(m_text->clone());
    p.doc->documentLayout()->setPaintDevice(&printer);
    p.doc->setPageSize(QSizeF(p.page.width(), p.bodyHeight));
    p.count = std::max(1, p.doc->pageCount());
    return p;
}

int Report::PageCount(QPrinter& printer) const {
    return paginate(printer).count;
}

int Report::Paint(QPrinter& printer) const {
    Pages p = paginate(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    for (int i = 0; i < p.count; ++i) {
        if (i > 0 && !printer.newPage())
            break;
        if (!m_header.isEmpty()) {
            painter.setFont(m_headerFont);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, 0, p.page.width(), p.headerHeight),
                             Qt::AlignRight | Qt::AlignVCenter, HeaderFor(i + 1));
        }
        painter.save();
        const QRectF body(0, i * p.bodyHeight, p.page.width(), p.bodyHeight);
        painter.translate(0, p.bodyTop - body.top());
        painter.setClipRect(body);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = body;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        p.doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    painter.end();
    return p.count;
}

void Report::SetupPrinter(QPrinter& printer) {
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

QString Report::ExportPdf(const QString& path) const {
    // Written whole or not at all: the printer writes the temporary file, which then replaces
    // the file chosen.
    TemporaryCopy file(path);
    if (!file.Open())
        return file.ErrorString();
    QPrinter printer(QPrinter::HighResolution);
    SetupPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file.FileName());
    // The printer says no more than that it could not write.
    if (Paint(printer) == 0 || QFileInfo(file.FileName()).size() == 0)
        return QString::fromLocal8Bit(std::strerror(EIO));
    if (const int error = file.Commit())
        return QString::fromLocal8Bit(std::strerror(error));
    return QString();
}
