/*
 * Tests Report and ReportWindow by exporting PDFs into temporary folders and reading them back
 * with the external pdftotext tool, per page or as a whole. Report collects a page header, in
 * which "$$P" is expected to become the page number, and HTML body text; ExportPdf writes the
 * file. ReportWindow asks for the target path through ScriptedFileChooser, whose queue stands in
 * for the file dialog, reports failures through RecordingPrompt, and runs modally through
 * ModalRunner, whose script is cleared after each test. The error cases check that a failed export
 * leaves any earlier file unchanged and nothing extra in the folder.
 */
#include "support/FileSizeLimit.h"
#include "support/TestSeams.h"
#include "ui/ModalRunner.h"
#include "ui/Report.h"
#include "ui/ReportWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {
// The text of a PDF file (all pages, or one page counted from 1), as pdftotext reads it.
QString pdfText(const QString& path, int page = 0) {
    QStringList args;
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    // "-f" and "-l" limit the output to one page; "-" sends the text to standard output instead of
    // a file.
    args << path << "-";
    QProcess p;
    p.start("pdftotext", args);
    // On timeout or an error exit a marker string is returned, so the containment checks fail and
    // show the marker.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads at most n bytes from the start of the file; gives an empty array if the file cannot be
// opened.
QByteArray head(const QString& path, int n) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// A report body of `lines` numbered paragraphs.
QString numberedLines(int lines) {
    QString html;
    for (int i = 1; i <= lines; ++i)
        html += QString("<p>Zeile %1</p>").arg(i, 3, 10, QChar('0'));
    return html;
}
} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ModalRunner::setScript({}); }
    void headerForEveryPage_data();
    void headerForEveryPage();
    void everyLineOnExactlyOnePage();
    void previewAtFullSizeExportsPdf();
    void cancelledExportWritesNothing();
    void exportWrittenWholeOrSaid();
    void fullDiskKeepsTheEarlierPdf();
};

void TestReport::headerForEveryPage_data() {
    QTest::addColumn<int>("lines");
    QTest::newRow("one page") << 3;
    QTest::newRow("several pages") << 160;
}

void TestReport::headerForEveryPage() {
    QFETCH(int, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");

    Report report;
    report.Header("Seite $$P");
    report.Put(numberedLines(lines));
    QCOMPARE(report.ExportPdf(path), 0);
    QCOMPARE(head(path, 5), QByteArray("%PDF-"));

    QPrinter printer(QPrinter::HighResolution);
    // A printer set up the same way as the export is used to count pages; 3 lines are expected to
    // fit on one page and 160 to need more.
    Report::SetupPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const int pages = report.PageCount(printer);
    QVERIFY(lines < 100 ? pages == 1 : pages > 1);
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(path, page);
        QVERIFY2(text.contains(QString("Seite %1").arg(page)), qPrintable(text.left(200)));
        // The header stands above the page's first line.
        QVERIFY(text.indexOf("Seite") < text.indexOf("Zeile"));
    }
    // No header with the next number must occur, so the PDF has no more pages than PageCount
    // reports.
    QVERIFY(!pdfText(path).contains(QString("Seite %1").arg(pages + 1)));
}

void TestReport::everyLineOnExactlyOnePage() {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    Report report;
    report.Header("Seite $$P");
    report.Put(numberedLines(160));
    QCOMPARE(report.ExportPdf(path), 0);
    const QString text = pdfText(path);
    for (int i = 1; i <= 160; ++i) {
        const QString line = QString("Zeile %1").arg(i, 3, 10, QChar('0'));
        // Each line must appear exactly once: none lost at a page break and none repeated on the
        // next page.
        QVERIFY2(text.count(line) == 1, qPrintable(line));
    }
}

void TestReport::previewAtFullSizeExportsPdf() {
    QTemporaryDir dir;
    ScriptedFileChooser chooser;
    chooser.paths.enqueue(dir.filePath("bestand.pdf"));

    Report report;
    report.Header("Seite $$P");
    report.Put("<p>Bestandserhebung 2026</p>");
    ReportWindow window(report, "Report");
    QCOMPARE(window.windowTitle(), QString("Report"));
    QCOMPARE(window.GetPreview()->zoomMode(), QPrintPreviewWidget::CustomZoom);
    QCOMPARE(window.GetPreview()->zoomFactor(), 1.0);

    bool ran = false;
    // The script runs in place of the modal loop, clicks the PDF button, and returns Rejected as
    // if the window were then closed.
    ModalRunner::setScript([&](QDialog& dlg) {
        ran = &dlg == &window;
        window.GetPdfButton()->click();
        return int(QDialog::Rejected);
    });
    ModalRunner::Run(window);
    QVERIFY(ran);
    QCOMPARE(chooser.asked.size(), 1);
    // The one question must have been a save dialog.
    QVERIFY(chooser.asked[0].save);
    const QString path = dir.filePath("bestand.pdf");
    QCOMPARE(head(path, 5), QByteArray("%PDF-"));
    const QString text = pdfText(path);
    QVERIFY(text.contains("Seite 1"));
    QVERIFY(text.contains("Bestandserhebung 2026"));
}

void TestReport::cancelledExportWritesNothing() {
    QTemporaryDir dir;
    // An empty path queue acts as a cancelled file dialog: ExportPdf must give false and write
    // nothing into the folder.
    ScriptedFileChooser chooser; // no path: the user cancels
    Report report;
    report.Put("<p>x</p>");
    ReportWindow window(report, "Report");
    QVERIFY(!window.ExportPdf());
    QCOMPARE(chooser.asked.size(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// The PDF export writes the file chosen whole, through a link at its place, or says why not and
// keeps the file that stood there.
void TestReport::exportWrittenWholeOrSaid() {
    QTemporaryDir dir;
    QTemporaryDir other;
    Report report;
    report.Put("<p>Bestandserhebung 2026</p>");
    ReportWindow window(report, "Report");
    ScriptedFileChooser chooser;
    RecordingPrompt prompt;

    // through a link: the file it leads to gets the report, the link stays
    const QString target = other.filePath("bestand.pdf");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    // link.pdf in dir points to the existing "alt" file in other; the export must write through
    // the link and leave the link in place.
    QVERIFY(QFile::link(target, dir.filePath("link.pdf")));
    chooser.paths.enqueue(dir.filePath("link.pdf"));
    QVERIFY(window.ExportPdf());
    QVERIFY(QFileInfo(dir.filePath("link.pdf")).isSymLink());
    QCOMPARE(head(target, 5), QByteArray("%PDF-"));
    // Only bestand.pdf may remain in the target folder, so no temporary file is left beside it.
    QCOMPARE(QDir(other.path()).entryList(QDir::Files), QStringList{"bestand.pdf"});

    // a folder that is not there
    const QString missing = dir.filePath("fehlt/bestand.pdf");
    chooser.paths.enqueue(missing);
    QVERIFY(!window.ExportPdf());
    // a folder in the file's place
    QVERIFY(QDir(dir.path()).mkdir("ordner.pdf"));
    chooser.paths.enqueue(dir.filePath("ordner.pdf"));
    QVERIFY(!window.ExportPdf());
    QCOMPARE(prompt.texts(),
             QStringList({"Die Datei " + missing +
                              " konnte nicht gespeichert werden: Der Ordner der Datei ist nicht "
                              "vorhanden. Eine Datei, die dort schon lag, bleibt unverändert.",
                          "Die Datei " + dir.filePath("ordner.pdf") +
                              " konnte nicht gespeichert werden: An der Stelle der Datei liegt "
                              "ein Ordner. Eine Datei, die dort schon lag, bleibt unverändert."}));
    // Besides the link and the folder made by the test, no entry may remain, including one from
    // the two failed exports.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList({"link.pdf", "ordner.pdf"}));
}

// "PDF speichern…" onto a disk with room for a part of the report only: the box says why, and
// the PDF saved before stays whole.
void TestReport::fullDiskKeepsTheEarlierPdf() {
    QTemporaryDir dir;
    const QString path = dir.filePath("bestand.pdf");
    Report report;
    report.Header("Seite $$P");
    report.Put(numberedLines(400)); // several pages
    ReportWindow window(report, "Report");
    ScriptedFileChooser chooser;
    RecordingPrompt prompt;
    chooser.paths.enqueue(path);
    QVERIFY(window.ExportPdf());
    // A multi-page export of more than 8192 bytes, so the 4096-byte limit below can only hold part
    // of it.
    const QByteArray good = head(path, 1 << 24);
    QVERIFY(good.size() > 8192);

    chooser.paths.enqueue(path);
    {
        // The limit exists only for the second export; the reads afterwards run without it.
        FileSizeLimit limit(4096);
        QVERIFY(!window.ExportPdf());
    }
    QCOMPARE(prompt.texts(),
             QStringList{"Die Datei " + path +
                         " konnte nicht gespeichert werden: Die Datei überschreitet die erlaubte "
                         "Größe. Eine Datei, die dort schon lag, bleibt unverändert."});
    // The earlier PDF must be byte for byte as before, with no hidden leftover beside it, and its
    // third page must still be readable.
    QCOMPARE(head(path, 1 << 24), good);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"bestand.pdf"});
    QVERIFY(pdfText(path, 3).contains("Seite 3"));
}

QTEST_MAIN(TestReport)
#include "tst_Report.moc"
