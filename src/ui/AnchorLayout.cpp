/*
 * Places child widgets from design rectangles scaled by a zoom that all layouts share. setGeometry
 * places each entry on both axes with placeAxis and lets tab controls grow to their size hint on
 * start-anchored axes. Only then does a second pass fit captions: first widening into free room
 * beside them, then shrinking the font through CaptionFit. sizeHint widens the design size for
 * grown tab controls. setZoom must be called before layouts are placed for it to take effect.
 */
#include "ui/AnchorLayout.h"

#include "ui/CaptionFit.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>
#include <QWidgetItem>
#include <algorithm>
#include <cmath>

namespace {
// Shared by all AnchorLayout instances; setZoom never lets it become zero or negative.
double g_zoom = 1.0;

// The design font: the standard dialog font the layouts were drawn with.
constexpr double kDesignLineHeight = 13.0;
// The pixel width of kSample in the design font; zoomFromFont compares a font's width for the same
// text with it.
constexpr double kDesignSampleWidth = 99.0;
const char* const kSample = "OK Cancel Exit Retry";

// Places one axis: pos/size are design values, designTotal the design extent, avail the actual
// extent in pixels.
void placeAxis(int pos, int size, int designTotal, int avail, int mode, int& outPos, int& outSize) {
    // `mode` is int(H) or int(V): 0 start, 1 both margins, otherwise centred. Example with zoom
    // 1.5, pos 10, size 100, design 200 and avail 400: both margins gives p=15, far=135 and a size
    // of 250. Centred at zoom 1 gives an offset of -40 and a position of 200-40-50 = 110.
    const int p = AnchorLayout::scaled(pos);
    const int s = AnchorLayout::scaled(size);
    switch (mode) {
    case 0: // anchored at the start
        outPos = p;
        outSize = s;
        break;
    case 1: { // both margins kept
        // std::max keeps the size at 0 when the parent is narrower than both scaled margins.
        const int far = AnchorLayout::scaled(designTotal - pos - size);
        outPos = p;
        outSize = std::max(0, avail - p - far);
        break;
    }
    default: { // centred: the item's centre keeps its offset from the parent's centre
        // Works from the unscaled centre times zoom, so the rounding of p does not shift centred
        // items.
        const double offset = (pos + size / 2.0 - designTotal / 2.0) * g_zoom;
        outPos = int(std::lround(avail / 2.0 + offset - s / 2.0));
        outSize = s;
        break;
    }
    }
}
} // namespace

// Zero margins make the rectangle given to setGeometry the exact area the design is placed in.
AnchorLayout::AnchorLayout(QWidget* parent, QSize designSize)
    : QLayout(parent), m_design(designSize) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns every item still in m_entries; an item taken out through takeAt is no longer
// deleted here.
AnchorLayout::~AnchorLayout() {
    for (Entry& e : m_entries)
        delete e.item;
}

// grows is true only for QTabWidget and its subclasses.
void AnchorLayout::addAnchored(QWidget* w, const QRect& designRect, H h, V v) {
    addChildWidget(w);
    Entry e{new QWidgetItem(w), designRect, h, v, false, false, QFont()};
    e.grows = qobject_cast<QTabWidget*>(w) != nullptr;
    m_entries.append(e);
    invalidate();
}

// Must follow addAnchored: without a matching entry nothing is marked. The widget's present font
// becomes the largest font the caption may have.
void AnchorLayout::fitCaption(QWidget* w) {
    for (Entry& e : m_entries)
        if (e.item->widget() == w) {
            e.caption = true;
            e.captionFont = w->font();
        }
    invalidate();
}

QRect AnchorLayout::designRect(const QWidget* w) const {
    for (const Entry& e : m_entries)
        if (e.item->widget() == w)
            return e.design;
    return {};
}

// False until a first fitting, then true only while the fitted font differs from the caption font.
bool AnchorLayout::isShrunk(const QWidget* w) const {
    for (const Entry& e : m_entries)
        if (e.item->widget() == w)
            return e.caption && e.hasFitted && !(e.fitted == e.captionFont);
    return false;
}

// A hidden tab control, or any item that does not grow, keeps its scaled design size.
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

// Example: sample width 124 and line height 16 give 1.25 and about 1.23, so the zoom is 1.25. A
// font with no metrics falls back to 1.0.
double AnchorLayout::zoomFromFont(const QFont& font) {
    const QFontMetricsF fm(font);
    const double byWidth = fm.horizontalAdvance(QString::fromLatin1(kSample)) / kDesignSampleWidth;
    const double byHeight = fm.height() / kDesignLineHeight;
    const double z = std::max(byWidth, byHeight);
    return z > 0 ? z : 1.0;
}

// Rounds to the nearest pixel: 7 units at zoom 1.25 are 8.75, so 9.
int AnchorLayout::scaled(int units) {
    return int(std::lround(units * g_zoom));
}

// Items added through QLayout's generic path get their size hint as a design rectangle at the
// origin, anchored top-left, with no growing or caption fitting.
void AnchorLayout::addItem(QLayoutItem* item) {
    m_entries.append({item, QRect(QPoint(0, 0), item->sizeHint()), H::LeftWidth, V::TopHeight});
}

int AnchorLayout::count() const {
    return int(m_entries.size());
}

QLayoutItem* AnchorLayout::itemAt(int index) const {
    // Returning nullptr out of range is how QLayout callers find the end of the items.
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

// Removes the entry, so ownership of the item passes to the caller.
QLayoutItem* AnchorLayout::takeAt(int index) {
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

// Example at zoom 1: a design width of 200 and a tab control at x 10, width 100, LeftRight, with a
// hint width of 150 give 10+150+90 = 250. Centred axes never widen the hint.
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

// Lets the parent shrink below the design size; placeAxis then clamps stretched sizes at 0.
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
        // Growing applies only on start-anchored axes; a stretching axis already follows the
        // parent, and sizeHint accounts for its growth.
        if (e.grows) {
            const QSize g = grownSize(e);
            if (e.h == H::LeftWidth)
                w = g.width();
            if (e.v == V::TopHeight)
                hgt = g.height();
        }
        // The entries' positions are relative to rect, which need not start at the origin.
        const QRect r(rect.x() + x, rect.y() + y, w, hgt);
        // Exactly the computed rectangle: size policies and hints do not apply here.
        if (QWidget* widget = e.item->widget())
            widget->setGeometry(r);
        else
            e.item->setGeometry(r);
    }
    // Captions once every control has its place, so that a caption can take the free room
    // beside it.
    for (Entry& e : m_entries) {
        QWidget* widget = e.item->widget();
        if (!e.caption || !widget)
            continue;
        // A font that differs from the last fitted one was set by other code, so it becomes the
        // new largest font.
        if (e.hasFitted && !(widget->font() == e.fitted))
            e.captionFont = widget->font(); // e.g. underlined by a handler
        QRect r = widget->geometry();
        const int needed = CaptionFit::neededWidth(widget, e.captionFont);
        // Hidden captions are not widened, but their font is still fitted to their present width.
        if (needed > r.width() && !widget->isHidden()) {
            r = widenedIntoRoom(e, r, needed, rect);
            widget->setGeometry(r);
        }
        // The font is fitted to the final width, which may still be narrower than `needed`.
        const QFont f = CaptionFit::fittingFont(widget, e.captionFont, r.width());
        if (!(f == widget->font()))
            widget->setFont(f);
        e.fitted = f;
        e.hasFitted = true;
    }
}

QRect AnchorLayout::widenedIntoRoom(const Entry& self, QRect r, int needed,
                                    const QRect& area) const {
    // The free room on either side of the item on its rows: up to the nearest control, to the
    // inner edge of a label box that frames the item, or to the edge of the parent.
    const int gap = std::max(2, scaled(4));
    int leftLimit = area.left();
    // Exclusive right edge, matching the `o.right() + 1` used below.
    int rightLimit = area.right() + 1;
    for (const Entry& e : m_entries) {
        const QWidget* other = e.item->widget();
        if (!other || &e == &self || other->isHidden())
            continue;
        const QRect o = other->geometry();
        // Only controls overlapping the item's rows can limit its room sideways.
        if (o.bottom() < r.top() || o.top() > r.bottom())
            continue; // not on the item's rows
        // A label box that frames the item limits it to its inner edges rather than blocking it.
        if (qobject_cast<const QGroupBox*>(other) && o.contains(r)) {
            leftLimit = std::max(leftLimit, o.left() + gap);
            rightLimit = std::min(rightLimit, o.right() + 1 - gap);
            continue;
        }
        if (o.intersects(r))
            continue; // lies over the item by design: not beside it
        if (o.left() > r.right())
            rightLimit = std::min(rightLimit, o.left() - gap);
        else if (o.right() < r.left())
            leftLimit = std::max(leftLimit, o.right() + 1 + gap);
    }
    const int leftRoom = std::max(0, r.left() - leftLimit);
    const int rightRoom = std::max(0, rightLimit - (r.right() + 1));
    // The widening is capped by the room: a centred label with an extra of 9, a left room of 20
    // and a right room of 3 takes 3 on each side. Widgets other than labels count as left-aligned.
    const int extra = needed - r.width();
    Qt::Alignment align = Qt::AlignLeft;
    if (auto* label = qobject_cast<const QLabel*>(self.item->widget()))
        align = label->alignment();
    if (align & Qt::AlignRight) {
        r.setLeft(r.left() - std::min(extra, leftRoom));
    } else if (align & Qt::AlignHCenter) {
        const int side = std::min({(extra + 1) / 2, leftRoom, rightRoom});
        r.adjust(-side, 0, side, 0);
    } else {
        r.setRight(r.right() + std::min(extra, rightRoom));
    }
    return r;
}
