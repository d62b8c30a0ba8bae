/*
 * Paints a push button that shows its stored value as formatted text in place of a label, with a
 * two-tone '...' box at the right. SetData stores the value and schedules a repaint.
 */
#include "ui/GetBtn.h"

#include "ui/AnchorLayout.h"
#include "ui/GridDisplay.h"

#include <QPainter>
#include <cmath>

namespace {
QFont sansBold(int height) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    // The pixel size scales with the layout zoom, is rounded and is never below 1: at zoom 1.5,
    // height 11 gives 17.
    f.setPixelSize(std::max(1, int(std::lround(height * AnchorLayout::zoom()))));
    f.setBold(true);
    return f;
}

// Text whose top edge lies at y (not its baseline), as the design places it.
void drawTextAt(QPainter& p, int x, int y, const QString& text) {
    // drawText places the baseline at y, so the ascent is added to put the text's top there.
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}
} // namespace

GetBtn::GetBtn(QWidget* parent) : QPushButton(parent) {}

void GetBtn::SetData(const QVariant& value) {
    m_value = value;
    update();
}

void GetBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(0, 0, w, h, QColor(255, 255, 255));

    p.setFont(sansBold(11));
    p.setPen(QColor(255, 0, 0));
    drawTextAt(p, 2, 1, GridDisplay::Format(m_value)); // not clipped: the box covers it

    // The outer box is 29 pixels wide and stops one pixel short of the right edge; the lighter
    // inner box is inset 2 pixels on every side.
    p.fillRect(w - 30, 1, 29, h - 2, QColor(128, 128, 128));
    p.fillRect(w - 28, 3, 25, h - 6, QColor(192, 192, 192));

    p.setFont(sansBold(12));
    p.setPen(QColor(0, 0, 0));
    // A y of -3 lifts the dots slightly above the button's top edge.
    drawTextAt(p, w - 20, -3, QStringLiteral("..."));
}
