#include "ui/TabCtrl.h"

#include "ui/ReadingOrder.h"

#include <QKeyEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>

namespace {

// The room of one tab: the page at its own size, scroll bars where the tab is smaller. Its
// size hint is the page's whole size, so that a tab control (and the window) that can grow
// shows the page without scrolling.
class PageScroll : public QScrollArea {
public:
    explicit PageScroll(QWidget* page) {
        setFrameShape(QFrame::NoFrame);
        // No stop for Tab of its own: Tab goes from the tab bar to the page's controls.
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(false);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setBackgroundRole(QPalette::Window);
        viewport()->setBackgroundRole(QPalette::Window);
        // The page always has its layout's size hint (it follows a grown tab control in it).
        if (QLayout* l = page->layout())
            l->setSizeConstraint(QLayout::SetFixedSize);
        else
            page->resize(page->sizeHint());
        setWidget(page);
        page->show();
    }

    QSize sizeHint() const override {
        const QWidget* page = widget();
        return page ? page->sizeHint().expandedTo(page->size()) : QScrollArea::sizeHint();
    }

    QSize minimumSizeHint() const override {
        // Enough for the two scroll bars; anything smaller than the page scrolls.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return QSize(3 * bar, 3 * bar);
    }
};

// The tab bar; it tells whether the tab being chosen was chosen with its keys (the arrow keys,
// Home, End), whose further presses need the focus to stay on it.
class KeyTabBar : public QTabBar {
public:
    explicit KeyTabBar(QWidget* parent) : QTabBar(parent) {}
    bool choosingByKeys() const { return byKeys; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        byKeys = true;
        QTabBar::keyPressEvent(event);
        byKeys = false;
    }

private:
    bool byKeys = false;
};

} // namespace

TabCtrl::TabCtrl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new KeyTabBar(this));
    connect(this, &QTabWidget::currentChanged, this, [this] { focusPage(); });
    // A click on the tab already shown takes the focus into its page as well.
    connect(this, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index == currentIndex())
            focusPage();
    });
    connect(this, &QTabWidget::currentChanged, this, &TabCtrl::action);
}

QList<QKeySequence> TabCtrl::PageKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
            QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
}

void TabCtrl::TakePageKeys() {
    const QList<QKeySequence> keys = PageKeys();
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        const bool next = key == keys[0] || key == keys[3];
        connect(shortcut, &QShortcut::activated, this, [this, next] {
            if (count() > 0)
                setCurrentIndex((currentIndex() + (next ? 1 : count() - 1)) % count());
        });
    }
}

void TabCtrl::focusPage() {
    // Otherwise Qt hands the focus to the page's first control, often a button that deletes,
    // overwrites or creates at a single key. Tabs chosen with the keys of the tab bar keep the
    // focus there; a tab chosen with the mouse or by the page keys takes it into its page,
    // wherever it was before.
    if (!isVisible() || static_cast<KeyTabBar*>(tabBar())->choosingByKeys())
        return;
    if (QWidget* first = ReadingOrder::FirstInput(widget(currentIndex())))
        first->setFocus(Qt::OtherFocusReason); // a field's text is not selected
    else
        tabBar()->setFocus(Qt::OtherFocusReason);
}

TabCtrl& TabCtrl::Add(QWidget* page, const QString& caption) {
    addTab(new PageScroll(page), caption);
    return *this;
}

QScrollArea* TabCtrl::scrollArea(int index) const {
    return qobject_cast<QScrollArea*>(QTabWidget::widget(index));
}

QWidget* TabCtrl::widget(int index) const {
    const QScrollArea* area = scrollArea(index);
    return area ? area->widget() : QTabWidget::widget(index);
}

int TabCtrl::indexOf(const QWidget* page) const {
    for (int i = 0; i < count(); ++i)
        if (widget(i) == page)
            return i;
    return -1;
}

void TabCtrl::setCurrentWidget(QWidget* page) {
    const int index = indexOf(page);
    if (index >= 0)
        setCurrentIndex(index);
}
