#include "ui/AnchorLayout.h"

#include "ui/CaptionFit.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QTabWidget>
#include <QWidget>
#include <QWidgetItem>
#include <algorithm>
#include <cmath>

namespace {
double g_zoom = 1.0;

// The design font: the standard dialog font the layouts were drawn with.
constexpr double kDesignLineHeight = 13.0;
constexpr double kDesignSampleWidth = 99.0;
const char* const kSample = "OK Cancel Exit Retry";

// Places one axis: pos/size are design values, designTotal the design extent, avail the actual
// extent in pixels.
void placeAxis(int pos, int size, int designTotal, int avail, int mode, int& outPos, int& outSize) {
    const int p = AnchorLayout::scaled(pos);
    const int s = AnchorLayout::scaled(size);
    switch (mode) {
    case 0: // anchored at the start
        outPos = p;
        outSize = s;
        break;
    case 1: { // both margins kept
        const int far = AnchorLayout::scaled(designTotal - pos - size);
        outPos = p;
        outSize = std::max(0, avail - p - far);
        break;
    }
    default: { // centred: the item's centre keeps its offset from the parent's centre
        const double offset = (pos + size / 2.0 - designTotal / 2.0) * g_zoom;
        outPos = int(std::lround(avail / 2.0 + offset - s / 2.0));
        outSize = s;
        break;
    }
    }
}
} // namespace

AnchorLayout::AnchorLayout(QWidget* parent, QSize designSize)
    : QLayout(parent), m_design(designSize) {
    setContentsMargins(0, 0, 0, 0);
}

AnchorLayout::~AnchorLayout() {
    for (Entry& e : m_entries)
        delete e.item;
}

void AnchorLayout::addAnchored(QWidget* w, const QRect& designRect, H h, V v) {
    addChildWidget(w);
    Entry e{new QWidgetItem(w), designRect, h, v, false, false, QFont()};
    e.grows = qobject_cast<QTabWidget*>(w) != nullptr;
    m_entries.append(e);
    invalidate();
}

void AnchorLayout::fitCaption(QWidget* w) {
    for (Entry& e : m_entries)
        if (e.item->widget() == w) {
            e.caption = true;
            e.captionFont = w->font();
        }
    invalidate();
}

QSize AnchorLayout::grownSize(const Entry& e) const {
    QSize s(scaled(e.design.width()), scaled(e.design.height()));
    const QWidget* w = e.item->widget();
    if (e.grows && w && !w->isHidden())
        s = s.expandedTo(w->sizeHint());
    return s;
}

double AnchorLayout::zoom() {
    return g_zoom;
}
void AnchorLayout::setZoom(double zoom) {
    g_zoom = zoom > 0 ? zoom : 1.0;
}

double AnchorLayout::zoomFromFont() {
    return zoomFromFont(QApplication::font());
}

double AnchorLayout::zoomFromFont(const QFont& font) {
    const QFontMetricsF fm(font);
    const double byWidth = fm.horizontalAdvance(QString::fromLatin1(kSample)) / kDesignSampleWidth;
    const double byHeight = fm.height() / kDesignLineHeight;
    const double z = std::max(byWidth, byHeight);
    return z > 0 ? z : 1.0;
}

int AnchorLayout::scaled(int units) {
    return int(std::lround(units * g_zoom));
}

void AnchorLayout::addItem(QLayoutItem* item) {
    m_entries.append({item, QRect(QPoint(0, 0), item->sizeHint()), H::LeftWidth, V::TopHeight});
}

int AnchorLayout::count() const {
    return int(m_entries.size());
}

QLayoutItem* AnchorLayout::itemAt(int index) const {
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

QLayoutItem* AnchorLayout::takeAt(int index) {
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

QSize AnchorLayout::sizeHint() const {
    QSize s(scaled(m_design.width()), scaled(m_design.height()));
    for (const Entry& e : m_entries) {
        if (!e.grows)
            continue;
        // A grown item keeps its place and, where it stretches, its far margin.
        const QSize g = grownSize(e);
        const QRect& d = e.design;
        int w = scaled(d.x()) + g.width();
        if (e.h == H::LeftRight)
            w += scaled(m_design.width() - d.x() - d.width());
        int h = scaled(d.y()) + g.height();
        if (e.v == V::TopBottom)
            h += scaled(m_design.height() - d.y() - d.height());
        if (e.h != H::Center)
            s.setWidth(std::max(s.width(), w));
        if (e.v != V::Center)
            s.setHeight(std::max(s.height(), h));
    }
    return s;
}

QSize AnchorLayout::minimumSize() const {
    return QSize(0, 0);
}

void AnchorLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    for (Entry& e : m_entries) {
        int x, w, y, hgt;
        placeAxis(e.design.x(), e.design.width(), m_design.width(), rect.width(), int(e.h), x, w);
        placeAxis(e.design.y(), e.design.height(), m_design.height(), rect.height(), int(e.v), y,
                  hgt);
        if (e.grows) {
            const QSize g = grownSize(e);
            if (e.h == H::LeftWidth)
                w = g.width();
            if (e.v == V::TopHeight)
                hgt = g.height();
        }
        const QRect r(rect.x() + x, rect.y() + y, w, hgt);
        // Exactly the computed rectangle: size policies and hints do not apply here.
        QWidget* widget = e.item->widget();
        if (!widget) {
            e.item->setGeometry(r);
            continue;
        }
        widget->setGeometry(r);
        if (e.caption) {
            if (e.hasFitted && !(widget->font() == e.fitted))
                e.captionFont = widget->font(); // e.g. underlined by a handler
            const QFont f = CaptionFit::fittingFont(widget, e.captionFont, r.width());
            if (!(f == widget->font()))
                widget->setFont(f);
            e.fitted = f;
            e.hasFitted = true;
        }
    }
}
