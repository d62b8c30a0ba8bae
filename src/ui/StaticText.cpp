/*
 * Keeps the full text and the number of leading characters to keep while in elide mode. It
 * recomputes the shown text from the width on each resize or font change; setText leaves the mode.
 */
#include "ui/StaticText.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

StaticText::StaticText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Leaving elide mode clears the stored text and the tool tip, so FullText falls back to the
// label's text.
void StaticText::setText(const QString& text) {
    if (m_elideMode) {
        m_elideMode = false;
        m_elided = false;
        m_full.clear();
        setToolTip(QString());
    }
    QLabel::setText(text);
}

void StaticText::SetElidedText(const QString& text, int keepLeading) {
    m_full = text;
    // A keep count beyond the text is cut to its length, and a negative one to zero.
    m_keep = std::clamp(keepLeading, 0, int(text.size()));
    m_elideMode = true;
    elide();
}

QString StaticText::FullText() const {
    return m_elideMode ? m_full : text();
}

void StaticText::elide() {
    const QMargins m = contentsMargins();
    // Example: width 200 with no margins and a lead 50 pixels wide leaves 150 pixels for the rest,
    // which is shortened in the middle.
    const int room = width() - m.left() - m.right() - 2 * margin() - std::max(0, indent());
    const QFontMetrics fm = fontMetrics();
    const QString lead = m_full.left(m_keep);
    const QString shown = lead + fm.elidedText(m_full.mid(m_keep), Qt::ElideMiddle,
                                               std::max(0, room - fm.horizontalAdvance(lead)));
    m_elided = shown != m_full;
    QLabel::setText(shown);
    setToolTip(m_elided ? m_full : QString());
}

void StaticText::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (m_elideMode)
        elide();
}

void StaticText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (m_elideMode && event->type() == QEvent::FontChange)
        elide();
}
