/*
 * Builds and drives the import progress window. Oeffne lays it out, names the file and draws it.
 * Zeige writes a step text into ZeileNr and Zeile writes a row number there. Each draw restarts
 * m_lastRedraw.
 */
#include "import/WithImportProgress.h"

#include "ui/EventPump.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/StaticText.h"

#include <QScreen>

WithImportProgress::WithImportProgress() : QWidget(nullptr, Qt::Window) {}

void WithImportProgress::Layout(const QString& title) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    Aktuelledatei =
        b.add<LabelBox>("Aktuelledatei", {4, 44, 384, 52}, {.caption = "Aktuelle Datei"});
    DateiName = b.add<StaticText>("DateiName", {12, 60, 364, 19}, {.align = Qt::AlignLeft});
    AktZeile = b.add<LabelBox>("AktZeile", {4, 108, 384, 52},
                               {.caption = "Überarbeite aktuelle Zeile Nummer:"});
    ZeileNr = b.add<StaticText>("ZeileNr", {12, 128, 164, 19}, {.align = Qt::AlignHCenter});
    dv___4 = b.add<StaticText>("dv___4", {4, 16, 384, 19},
                               {.caption = "Import Status", .bold = true, .align = Qt::AlignRight});
    b.applySize();
    setWindowTitle(title);
    // In the middle of the screen: a window manager may otherwise place it partly off-screen.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void WithImportProgress::Oeffne(const QString& title, const QString& path) {
    Layout(title);
    DateiName->SetElidedText(path);
    EventPump::ShowNow(this);
    const QString opening = QStringLiteral("Öffne die Datei: ");
    ZeileNr->SetElidedText(opening + path, int(opening.size()));
    // repaint draws at once instead of waiting for the event loop, which the import keeps busy.
    repaint();
    EventPump::Run();
    // Starting the timer here means a Zeile call within 50 ms of opening is skipped.
    m_lastRedraw.start();
}

void WithImportProgress::Zeige(const QString& zeile) {
    ZeileNr->setText(zeile);
    repaint();
    EventPump::Run();
    m_lastRedraw.start();
}

void WithImportProgress::Zeile(int nummer) {
    // An invalid timer never throttles. For example, after a redraw at 0 ms, a row at 30 ms is
    // skipped and a row at 55 ms is shown.
    if (m_lastRedraw.isValid() && m_lastRedraw.elapsed() < RedrawMs)
        return;
    Zeige(QString::number(nummer));
}
