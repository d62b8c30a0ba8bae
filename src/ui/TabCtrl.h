#pragma once

#include <QKeySequence>
#include <QList>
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
// button, wherever the focus was (a tab clicked with the mouse, the page keys); where a grid of
// the page has a row in editing, at that row's editor instead (the one last used), since the
// grid takes no typed keys then. A tab chosen with the keys of the tab bar itself (the arrow
// keys) leaves the focus on the bar.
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

    // The page keys: Ctrl+Tab and Ctrl+PageDown show the next tab, Ctrl+Shift+Tab and
    // Ctrl+PageUp the one before, from any control of the window (a field or list never takes
    // them for itself, see PageKeys()); for the window's main tabs. In the program's other
    // windows (its dialogs) they do nothing: no field there takes them either. The keypad's
    // PageUp and PageDown (NumLock off) act as the others.
    void TakePageKeys();
    // The keys that TakePageKeys() takes, for the window to keep them from its controls.
    static QList<QKeySequence> PageKeys();

    // Whether `w` shows once the tabs that hold it show their pages with it (it is hidden by
    // nothing else), and showing them: the tab controls holding `w`, nested ones too, switch to
    // the page with it. That switch is no change of the user's: no action() runs.
    static bool CanShow(const QWidget* w);
    static void ShowTabsOf(const QWidget* w);

signals:
    void action();

private:
    // A page that is shown takes the focus at its first input (ReadingOrder::FirstInput).
    void focusPage();

    bool quiet = false; // a switch by ShowTabsOf()
};
