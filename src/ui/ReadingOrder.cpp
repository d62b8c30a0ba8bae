#include "ui/ReadingOrder.h"

#include "ui/AnchorLayout.h"
#include "ui/ShowHook.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace {

bool readingTakesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) || w->focusProxy();
}

// A child's place in its parent: the design rectangle where the parent's layout has one.
QRect readingPlaceOf(const QWidget* w) {
    if (const auto* layout = qobject_cast<const AnchorLayout*>(w->parentWidget()->layout())) {
        const QRect r = layout->designRect(w);
        if (!r.isNull())
            return r;
    }
    return w->geometry();
}

struct ReadingBlock {
    QWidget* widget; // a control or a container, or the label box of a group
    QRect place;
    bool box;
    QList<ReadingBlock> members; // a box's blocks
};

// Rows from top to bottom: a block belongs to the row of the block above it that starts the
// row when its top lies above that block's middle (so controls beside a tall grid are read
// with it); on a row from left to right, one above the other in a column from top to bottom.
void readingSort(QList<ReadingBlock>& blocks) {
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const ReadingBlock& a, const ReadingBlock& b) {
                         return a.place.top() != b.place.top() ? a.place.top() < b.place.top()
                                                               : a.place.left() < b.place.left();
                     });
    QList<ReadingBlock> sorted;
    for (qsizetype i = 0; i < blocks.size();) {
        const QRect& first = blocks[i].place;
        qsizetype end = i + 1;
        while (end < blocks.size() &&
               blocks[end].place.top() < first.top() + std::max(1, first.height() / 2))
            ++end;
        QList<ReadingBlock> row = blocks.mid(i, end - i);
        std::stable_sort(row.begin(), row.end(), [](const ReadingBlock& a, const ReadingBlock& b) {
            return a.place.left() != b.place.left() ? a.place.left() < b.place.left()
                                                    : a.place.top() < b.place.top();
        });
        sorted += row;
        i = end;
    }
    blocks = sorted;
    for (ReadingBlock& b : blocks)
        readingSort(b.members);
}

void readingCollect(QWidget* container, QList<QWidget*>& out);

void readingPut(const ReadingBlock& b, QList<QWidget*>& out) {
    if (b.box) {
        for (const ReadingBlock& m : b.members)
            readingPut(m, out);
        return;
    }
    QWidget* w = b.widget;
    if (auto* tab = qobject_cast<QTabWidget*>(w)) {
        out << tab->tabBar();
        for (int i = 0; i < tab->count(); ++i)
            readingCollect(tab->widget(i), out);
    } else if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        if (scroll->widget())
            readingCollect(scroll->widget(), out);
    } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            readingCollect(stack->widget(i), out);
    } else if (readingTakesTab(w)) {
        out << w;
    } else {
        readingCollect(w, out);
    }
}

void readingCollect(QWidget* container, QList<QWidget*>& out) {
    if (qobject_cast<QTabWidget*>(container) || qobject_cast<QScrollArea*>(container) ||
        qobject_cast<QStackedWidget*>(container)) {
        readingPut({container, {}, false, {}}, out);
        return;
    }
    QList<ReadingBlock> boxes;
    QList<ReadingBlock> others;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        const bool box = qobject_cast<QGroupBox*>(w) && !readingTakesTab(w) &&
                         w->findChildren<QWidget*>().isEmpty();
        (box ? boxes : others).append({w, readingPlaceOf(w), box, {}});
    }
    // Each block goes into the smallest box around its middle; boxes nest the same way.
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    std::stable_sort(boxes.begin(), boxes.end(), [&](const ReadingBlock& a, const ReadingBlock& b) {
        return area(a.place) < area(b.place);
    });
    const auto boxOf = [&](const QRect& place, qsizetype from) -> qsizetype {
        for (qsizetype i = from; i < boxes.size(); ++i)
            if (boxes[i].place.contains(place.center()) && boxes[i].place != place)
                return i;
        return -1;
    };
    QList<ReadingBlock> top;
    for (const ReadingBlock& b : others) {
        const qsizetype i = boxOf(b.place, 0);
        (i < 0 ? top : boxes[i].members).append(b);
    }
    // Smaller boxes first: each is complete when it goes into the next larger one.
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const qsizetype outer = boxOf(boxes[i].place, i + 1);
        (outer < 0 ? top : boxes[outer].members).append(boxes[i]);
    }
    readingSort(top);
    for (const ReadingBlock& b : top)
        readingPut(b, out);
}

} // namespace

QList<QWidget*> ReadingOrder::Controls(QWidget* root) {
    QList<QWidget*> out;
    readingCollect(root, out);
    return out;
}

void ReadingOrder::Apply(QWidget* root) {
    // A control that hands its focus on (a grid to its table) is linked by the widget that
    // takes the focus: Qt links no widget that takes none itself.
    QList<QWidget*> takers;
    for (QWidget* c : Controls(root)) {
        while (c->focusProxy())
            c = c->focusProxy();
        takers << c;
    }
    for (qsizetype i = 1; i < takers.size(); ++i)
        QWidget::setTabOrder(takers[i - 1], takers[i]);
}

void ReadingOrder::ApplyOnShow(QWidget* page) {
    if (page->property("readingOrder").toBool())
        return;
    page->setProperty("readingOrder", true);
    new ShowHook(page, [page] { Apply(page); });
}
