#include "ui/ReadingOrder.h"

#include "ui/AnchorLayout.h"
#include "ui/ShowHook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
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

// Whether `b` stands beside `tall`: its middle lies within the other's height, and the other
// is at least twice as high (a column of buttons beside a list).
bool readingBeside(const QRect& b, const QRect& tall) {
    return tall.height() >= 2 * b.height() && b.center().y() >= tall.top() &&
           b.center().y() <= tall.bottom();
}

// Rows from top to bottom: a block belongs to the row of the block above it that starts the
// row when its top lies above that block's middle, or when it stands beside that block and is
// much lower (so controls beside a tall grid are read with it, down to its end); on a row from
// left to right, one above the other in a column from top to bottom.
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
        const auto inRow = [&](const QRect& b) {
            return b.top() < first.top() + std::max(1, first.height() / 2) ||
                   readingBeside(b, first);
        };
        while (end < blocks.size() && inRow(blocks[end].place))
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

QWidget* readingTaker(QWidget* c) {
    while (c->focusProxy())
        c = c->focusProxy();
    return c;
}

// A button acts at once on Space or Enter (delete, overwrite, create); a check box or a choice
// is an input.
bool readingCommand(const QWidget* w) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && !qobject_cast<const QCheckBox*>(button) &&
           !qobject_cast<const QRadioButton*>(button);
}

// Whether `w` is a page of a tab control (the page itself or the page in its scroll area).
bool readingTabPage(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    if (p && qobject_cast<const QScrollArea*>(p->parentWidget()) &&
        static_cast<const QScrollArea*>(p->parentWidget())->widget() == w)
        p = p->parentWidget()->parentWidget();
    return p && qobject_cast<const QStackedWidget*>(p) &&
           qobject_cast<const QTabWidget*>(p->parentWidget());
}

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

QList<QWidget*> readingStops(QWidget* root, QList<QWidget*>* handingOn) {
    // A control that hands its focus on (a grid to its table) is linked by the widget that
    // takes the focus: Qt links no widget that takes none itself. Further stops inside a
    // control (the other cases of a choice) follow the first one.
    QList<QWidget*> chain;
    for (QWidget* c : ReadingOrder::Controls(root)) {
        QWidget* taker = c;
        while (taker->focusProxy())
            taker = taker->focusProxy();
        if (taker != c && c->isAncestorOf(taker) && handingOn)
            *handingOn << c;
        chain << taker;
        // (A tab bar's scroll arrows are left where Qt put them.)
        if (qobject_cast<QTabBar*>(c) || c->findChildren<QWidget*>().isEmpty())
            continue;
        for (QWidget* w = taker->nextInFocusChain(); w != taker; w = w->nextInFocusChain())
            if (c->isAncestorOf(w) && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) &&
                !chain.contains(w))
                chain << w;
    }
    return chain;
}

} // namespace

QList<QWidget*> ReadingOrder::Controls(QWidget* root) {
    QList<QWidget*> out;
    readingCollect(root, out);
    return out;
}

QList<QWidget*> ReadingOrder::Stops(QWidget* root, QList<QWidget*>* handingOn) {
    return readingStops(root, handingOn);
}

bool ReadingOrder::FocusNext(QWidget* root, bool next) {
    // Qt asks for the next stop too when the focused control is hidden (its page gives way to
    // another): that is no Tab, and the page shown then takes the focus at its first input.
    if (const QWidget* focused = QApplication::focusWidget(); focused && !focused->isVisible())
        return false;
    // And when the focused control was disabled (a button whose command disables it): that is
    // no Tab either, and the focus stays on the control's page.
    if (FocusStaysOnPage(root->window()->focusWidget()))
        return true;
    const QList<QWidget*> chain = Stops(root);
    const qsizetype n = chain.size();
    qsizetype at = -1;
    for (QWidget* w = QApplication::focusWidget(); w && w != root && at < 0; w = w->parentWidget())
        at = chain.indexOf(w);
    if (at < 0)
        at = next ? n - 1 : 0;
    for (qsizetype i = 1; i <= n; ++i) {
        QWidget* w = chain[((next ? at + i : at - i) % n + n) % n];
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void ReadingOrder::Apply(QWidget* root) {
    QList<QWidget*> handingOn;
    QList<QWidget*> chain = readingStops(root, &handingOn);
    // Qt moves the focus along this chain when the focused control's page is hidden (no Tab:
    // the window's Tab is FocusNext). On a tab page the buttons it starts with come last there,
    // so that such a move neither lands on a button nor scrolls the page to one.
    if (readingTabPage(root)) {
        qsizetype first = 0;
        while (first < chain.size() && readingCommand(chain[first]))
            ++first;
        if (first < chain.size())
            chain = chain.mid(first) + chain.mid(0, first);
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // In a window Tab goes round: from the last control to the first, and nowhere else.
    if (root->isWindow() && chain.size() > 1)
        QWidget::setTabOrder(chain.last(), chain.first());
    // Qt puts a control that hands its focus on to a child right before that child when the
    // child is named; left where it was built, it would be a stop of its own for Tab there.
    for (QWidget* c : handingOn) {
        QWidget* proxy = c->focusProxy();
        c->setFocusProxy(nullptr);
        c->setFocusProxy(proxy);
    }
}

void ReadingOrder::ApplyOnShow(QWidget* page) {
    if (page->property("readingOrder").toBool())
        return;
    page->setProperty("readingOrder", true);
    new ShowHook(page, [page] { Apply(page); });
}

bool ReadingOrder::FocusStaysOnPage(QWidget* disabled) {
    if (!disabled || disabled->isEnabled())
        return false;
    QWidget* page = disabled->parentWidget();
    while (page && !page->isWindow() && !readingTabPage(page))
        page = page->parentWidget();
    if (!page || page->isWindow())
        return false;
    const QList<QWidget*> chain = readingStops(page, nullptr);
    const qsizetype n = chain.size();
    qsizetype at = -1;
    for (QWidget* w = disabled; w && w != page && at < 0; w = w->parentWidget())
        at = chain.indexOf(w);
    for (qsizetype i = 1; i <= n; ++i) {
        QWidget* w = chain[((at + i) % n + n) % n];
        if (TakesInput(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

bool ReadingOrder::TakesInput(const QWidget* w) {
    return !qobject_cast<const QTabBar*>(w) && !readingCommand(w);
}

QWidget* ReadingOrder::FirstInput(QWidget* page) {
    for (QWidget* c : Controls(page)) {
        QWidget* taker = readingTaker(c);
        // A button acts at once on Space or Enter (delete, overwrite, create): no first stop.
        if (TakesInput(taker) && taker->isVisibleTo(page) && taker->isEnabled() &&
            (taker->focusPolicy() & Qt::TabFocus))
            return taker;
    }
    return nullptr;
}
