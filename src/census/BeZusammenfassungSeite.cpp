#include "census/BeZusammenfassungSeite.h"

#include "app/layouts/WithBeZusammenfassung.h"
#include "census/BeKontext.h"
#include "core/census/BestandAltersgruppen.h"
#include "core/census/BestandSeiten.h"
#include "core/census/BestandStorage.h"
#include "ui/RichTextView.h"
#include "ui/ShowHook.h"
#include "ui/SqlFailure.h"

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {
QTextCharFormat fett() {
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    return f;
}

// A table whose columns share the width in the given proportions.
QTextTable* tabelle(QTextCursor& c, int rows, const QList<int>& anteile, int kopfZeilen) {
    int summe = 0;
    for (int a : anteile)
        summe += a;
    QList<QTextLength> breiten;
    for (int a : anteile)
        breiten << QTextLength(QTextLength::PercentageLength, 100.0 * a / summe);
    QTextTableFormat fmt;
    fmt.setColumnWidthConstraints(breiten);
    fmt.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    fmt.setCellPadding(2);
    fmt.setCellSpacing(0);
    fmt.setBorder(0.5);
    fmt.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    fmt.setBorderCollapse(true);
    fmt.setHeaderRowCount(kopfZeilen); // repeated at the top of every printed page
    return c.insertTable(rows, int(anteile.size()), fmt);
}

// Writes texts (inserted as plain text, never read as markup) into the cells of a table. A cell's
// block keeps its format, right-aligned where asked; the new cells of a table share one block
// format, so its right-aligned form is made once.
class Zellen {
public:
    explicit Zellen(QTextTable* table) : t(table) {}
    void text(int row, int col, const QString& text,
              const QTextCharFormat& format = QTextCharFormat(), bool rechts = false) {
        QTextCursor c = t->cellAt(row, col).firstCursorPosition();
        if (rechts) {
            const int index = c.block().blockFormatIndex();
            if (index != formatIndex) {
                rechtsFormat = c.blockFormat();
                rechtsFormat.setAlignment(Qt::AlignRight);
                formatIndex = index;
            }
            c.setBlockFormat(rechtsFormat);
        }
        c.insertText(text, format);
    }

private:
    QTextTable* t;
    int formatIndex = -1; // the block format that rechtsFormat right-aligns
    QTextBlockFormat rechtsFormat;
};
} // namespace

BeZusammenfassungSeite::BeZusammenfassungSeite(QWidget* window, const BeKontext& k)
    : kontext(k), layout(new WithBeZusammenfassung(window)) {
    layout->hide();
    // The report put off while the page was hidden is written before the page is painted.
    new ShowHook(layout, [this] {
        if (veraltet)
            ShowBestandReport();
    });
}

void BeZusammenfassungSeite::Setup() {
    // Nothing beyond its layout and its tab; LoadBestand fills the report.
}

void BeZusammenfassungSeite::berichtSchreiben(QTextDocument& doc) const {
    QFont font; // the application's font, as a new document has it
    font.setPointSizeF(9);
    doc.setDefaultFont(font);
    QTextCursor c(&doc);
    // One change of the document: a shown document is laid out once, not once per cell.
    c.beginEditBlock();
    QTextCharFormat titel = fett();
    titel.setFontPointSize(12);
    c.insertText(QStringLiteral("Aktueller Stand der Bestandserhebung"), titel);
    c.insertBlock();

    BestandMap bestand;
    TrySql("[ZelvorMain::BestandReport()",
           [&] { bestand = BestandStorage::getBestand(kontext.verein(), kontext.jahr()); });
    const BestandAltersgruppen gruppen = Altersgruppen(bestand, kontext.jahr());
    const int n = AnzahlAltersbaender;
    const QTextCharFormat fettSchrift = fett();
    const QTextCharFormat schlicht;
    const QHash<int, QString> verbaende = VerbandNamen();
    QTextTable* t = tabelle(c, 1 + 3 * int(gruppen.size()), {3, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1);
    Zellen zellen(t);
    zellen.text(0, 2, QStringLiteral("gesamt"), fettSchrift, true);
    const QStringList titelBaender = AltersbandTitel();
    for (int b = 0; b < n; ++b)
        zellen.text(0, 3 + b, titelBaender[b], fettSchrift, true);

    const QString labels[] = {QStringLiteral("Mann"), QStringLiteral("Frau"),
                              QStringLiteral("gesamt")};
    int row = 1;
    for (auto g = gruppen.cbegin(); g != gruppen.cend(); ++g, row += 3) {
        const auto& z = *g;
        t->mergeCells(row, 0, 3, 1);
        zellen.text(row, 0, verbaende.value(g.key()));
        for (int line = 0; line < 3; ++line) {
            zellen.text(row + line, 1, labels[line], fettSchrift);
            int summe = 0;
            for (int b = 0; b < n; ++b) {
                const int v = line == 0 ? z[b] : line == 1 ? z[n + b] : z[b] + z[n + b];
                summe += v;
                zellen.text(row + line, 3 + b, QString::number(v), schlicht, true);
            }
            zellen.text(row + line, 2, QString::number(summe), schlicht, true);
        }
    }

    // The extra cost, computed as on page C.
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    c.insertText(QStringLiteral("Berechnung zusätzliche Kosten für Mitglieder ohne "
                                "Landesfachverband"),
                 fett());
    c.insertBlock();
    const QList<QStringList> kosten =
        KostenZeilen(KostenBerechnen(kontext.BestandJahrgangListe, kontext.jahr()));
    Zellen kostenZellen(tabelle(c, int(kosten.size()), {3, 1, 1}, 0));
    for (int r = 0; r < kosten.size(); ++r)
        for (int col = 0; col < 3; ++col)
            kostenZellen.text(r, col, kosten[r][col], schlicht, col > 0);
    c.endEditBlock();
}

std::unique_ptr<QTextDocument> BeZusammenfassungSeite::BestandReport() const {
    auto doc = std::make_unique<QTextDocument>();
    berichtSchreiben(*doc);
    return doc;
}

void BeZusammenfassungSeite::BerichtVeraltet() {
    veraltet = true;
    if (layout->isVisible())
        ShowBestandReport();
}

void BeZusammenfassungSeite::ShowBestandReport() {
    veraltet = false;
    // The view's own document is written anew, as a new document would be: laid out once,
    // at the view's width, and shown from its top.
    RichTextView* view = layout->report;
    QTextDocument* doc = view->document();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    berichtSchreiben(*doc);
    view->moveCursor(QTextCursor::Start);
}
