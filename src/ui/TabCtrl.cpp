#include "ui/TabCtrl.h"

#include "ui/EditGrid.h"
#include "ui/PressedKey.h"
#include "ui/ReadingOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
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

// The page keys pressed in another window of the program than the tabs' (a dialog): they switch
// no tab there, and no field of that window takes them either (a choice would step to another
// entry, a number field count up or down). The keypad's page keys are stopped as the others.
class PageKeysElsewhere : public QObject {
public:
    explicit PageKeysElsewhere(QWidget* tabs) : QObject(tabs), tabs(tabs) {
        qApp->installEventFilter(this);
    }
    ~PageKeysElsewhere() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window == tabs->window())
            return false;
        const QKeySequence pressed = PressedKey(*static_cast<QKeyEvent*>(event));
        for (const QKeySequence& k : TabCtrl::PageKeys())
            if (k.matches(pressed) == QKeySequence::ExactMatch)
                return true;
        return false;
    }

private:
    QWidget* tabs;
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
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!quiet)
            emit action();
    });
}

QList<QKeySequence> TabCtrl::PageKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
            QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
}

void TabCtrl::TakePageKeys() {
    new PageKeysElsewhere(this);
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
    QWidget* page = widget(currentIndex());
    if (!page)
        return;
    // A grid with a row in editing takes only Return and Esc itself: the typing goes on in
    // the row's editor.
    for (QWidget* c : ReadingOrder::Controls(page))
        if (auto* grid = qobject_cast<EditGrid*>(c); grid && grid->isVisibleTo(page))
            if (QWidget* editor = grid->EditorToFocus()) {
                editor->setFocus(Qt::OtherFocusReason);
                return;
            }
    if (QWidget* first = ReadingOrder::FirstInput(page))
        first->setFocus(Qt::OtherFocusReason); // a field's text is not selected
    else
        tabBar()->setFocus(Qt::OtherFocusReason);
}

namespace {
// The tab control whose page `w` is (the page itself, or its scroll area in a TabCtrl).
QTabWidget* tabsOfPage(const QWidget* w) {
    const QWidget* stack = w->parentWidget();
    if (!stack || !qobject_cast<const QStackedWidget*>(stack))
        return nullptr;
    return qobject_cast<QTabWidget*>(stack->parentWidget());
}
} // namespace

bool TabCtrl::CanShow(const QWidget* w) {
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden() && !tabsOfPage(w))
            return false;
    return w && w->isVisible();
}

void TabCtrl::ShowTabsOf(const QWidget* w) {
    // The outer tab controls first: an inner one shows its page only when it shows itself.
    QList<const QWidget*> pages;
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (tabsOfPage(w))
            pages.prepend(w);
    for (const QWidget* page : pages) {
        QTabWidget* tabs = tabsOfPage(page);
        const int index = tabs->indexOf(const_cast<QWidget*>(page));
        if (index < 0 || index == tabs->currentIndex())
            continue;
        auto* own = qobject_cast<TabCtrl*>(tabs);
        if (own)
            own->quiet = true;
        tabs->setCurrentIndex(index);
        if (own)
            own->quiet = false;
    }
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
