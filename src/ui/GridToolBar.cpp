/*
 * Shows one flat text button per added action and wraps them into as many rows as the bar's width
 * needs. actionEvent creates or deletes buttons so that m_buttons keeps the actions' order, shows
 * only those whose action is visible, and then places them. arrange is the single wrapping
 * routine: it places the buttons in actionEvent and resizeEvent, and it only measures for
 * sizeHint, minimumSizeHint and heightForWidth. m_shown records the text of each shown button, so
 * a change that alters neither visibility nor text skips the relayout.
 */
#include "ui/GridToolBar.h"

#include <QAction>
#include <QActionEvent>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {
// Clamped to at least 1, so a style that reports zero or a negative value still leaves a gap
// between buttons.
int spacing(const QWidget* w) {
    return std::max(1, w->style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, w));
}
int margin(const QWidget* w) {
    // One pixel more than the style's margin, which is itself at least 1, so the margin is never
    // under 2.
    return std::max(1, w->style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, w)) + 1;
}
} // namespace

GridToolBar::GridToolBar(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Height-for-width lets the parent layout give the bar more height when its buttons wrap onto
    // further rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QToolButton* GridToolBar::buttonFor(const QAction* action) const {
    for (QToolButton* b : m_buttons)
        if (b->defaultAction() == action)
            return b;
    return nullptr;
}

bool GridToolBar::shows(const QToolButton* b) {
    return b->defaultAction() && b->defaultAction()->isVisible();
}

QList<QToolButton*> GridToolBar::shownButtons() const {
    QList<QToolButton*> shown;
    for (QToolButton* b : m_buttons)
        if (shows(b))
            shown.append(b);
    return shown;
}

// With place false it only measures. Example: width 100, margin 2, gap 1, buttons 40 wide: the
// first goes at x=2 and the second at x=43; the third would end at 124, past 98, so it starts a
// new row.
int GridToolBar::arrange(int width, bool place) const {
    const int m = margin(this);
    const int gap = spacing(this);
    int x = m;
    int y = m;
    int rowHeight = 0;
    for (QToolButton* b : shownButtons()) {
        const QSize s = b->sizeHint();
        // The x > m test still puts the first button of a row there when it is wider than the bar,
        // so no row is ever empty.
        if (x > m && x + s.width() > width - m) { // no room left in this row
            x = m;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (place)
            b->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + gap;
        rowHeight = std::max(rowHeight, s.height());
    }
    // With no shown buttons, the height is the two margins alone.
    return y + rowHeight + m;
}

QSize GridToolBar::sizeHint() const {
    // The preferred width puts every shown button in one row: three 40-wide buttons with margin 2
    // and gap 1 give 4 + 120 + 2 = 126.
    int width = 2 * margin(this);
    const QList<QToolButton*> shown = shownButtons();
    for (QToolButton* b : shown)
        width += b->sizeHint().width();
    width += std::max(0, int(shown.size()) - 1) * spacing(this);
    return {width, arrange(width, false)};
}

QSize GridToolBar::minimumSizeHint() const {
    int widest = 0;
    for (QToolButton* b : shownButtons())
        widest = std::max(widest, b->sizeHint().width());
    // The narrowest width at which each button still fits, one per row at worst.
    const int width = widest + 2 * margin(this);
    return {width, arrange(width, false)};
}

int GridToolBar::heightForWidth(int width) const {
    return arrange(width, false);
}

void GridToolBar::actionEvent(QActionEvent* event) {
    QAction* action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
        b->setDefaultAction(action);
        // The new button goes before the button of event->before(), so the buttons follow the
        // actions' order; without a before action it is appended.
        m_buttons.insert(
            event->before() ? m_buttons.indexOf(buttonFor(event->before())) : m_buttons.size(), b);
        break;
    }
    case QEvent::ActionRemoved:
        if (QToolButton* b = buttonFor(action)) {
            m_buttons.removeOne(b);
            // The button is deleted only once control returns to the event loop, not in the middle
            // of the event.
            b->deleteLater();
        }
        break;
    default:
        break;
    }
    // An action that was only enabled or disabled (as a grid's are on every reload) leaves
    // the buttons where they are.
    QStringList shown;
    for (QToolButton* b : m_buttons)
        shown << (shows(b) ? b->defaultAction()->iconText() : QString());
    // The relayout runs when any button's visibility or text changed.
    if (event->type() == QEvent::ActionChanged && shown == m_shown)
        return;
    m_shown = shown;
    for (QToolButton* b : m_buttons)
        b->setVisible(shows(b));
    arrange(width(), true);
    updateGeometry();
}

void GridToolBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(width(), true);
    // A changed number of rows needs another height from the grid's layout.
    if (heightForWidth(width()) != height())
        updateGeometry();
}
