#pragma once

#include <QTabWidget>

class QScrollArea;

// Tab pages. action() runs whenever the shown tab changes; connect it after the tabs are
// added, since adding the first tab shows it.
//
// A page keeps its own size (its layout's size hint: the design size times the zoom) at the
// top left of its tab: it is never stretched over a larger tab, where the design's stretching
// items would grow over their neighbours, and never squeezed into a smaller one, where it
// scrolls instead. Each page therefore sits in a scroll area of its own; widget(), indexOf()
// and setCurrentWidget() speak of the pages themselves. Qt's currentWidget() would give the
// scroll area and is not offered: widget(currentIndex()) is the page.
//
// A page that is shown gets the keyboard focus at its first field, list or grid, never at a
// button; a tab bar that has the focus (tabs chosen with the arrow keys) keeps it.
class TabCtrl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabCtrl(QWidget* parent = nullptr);

    TabCtrl& Add(QWidget* page, const QString& caption);

    QWidget* widget(int index) const; // the page on the tab, not its scroll area
    int indexOf(const QWidget* page) const;
    QWidget* currentWidget() const = delete;
    void setCurrentWidget(QWidget* page);
    QScrollArea* scrollArea(int index) const; // the scroll area that holds the page

signals:
    void action();

private:
    // A page that is shown takes the focus at its first input (ReadingOrder::FirstInput).
    void focusPage();
};
