#pragma once

#include <QList>

class QWidget;

// Tab moves through a page in reading order: the controls of a label box from top to bottom
// and, on one row, from left to right, then the next box or control below or to the right;
// controls that no box frames are read in the same way, a box counting as one block. A page
// of a tab control follows the tab control's own tab bar; a grid is one stop (its editors
// have their own Tab inside the edited row).
//
// Positions are the design rectangles of the layout (the label boxes of our layouts are
// siblings of the controls they frame, not their parents), else the widgets' geometry.
class ReadingOrder {
public:
    // The controls under `root` that can take the focus by Tab, in reading order (hidden and
    // disabled ones included: Tab skips them while they are).
    static QList<QWidget*> Controls(QWidget* root);
    // The widgets that take the focus for these controls (a grid's table for the grid), with
    // the further stops inside a control after its first; `handingOn` receives the controls
    // that hand their focus on to a child.
    static QList<QWidget*> Stops(QWidget* root, QList<QWidget*>* handingOn = nullptr);
    // Links these controls in the window's focus chain one after the other.
    static void Apply(QWidget* root);
    // Moves the focus to the next (or previous) stop under `root` that can take it now, round
    // from the last to the first: for a window whose Tab must not depend on the order its
    // pages were shown in. False when there is none.
    static bool FocusNext(QWidget* root, bool next);
    // The focused control `disabled` was disabled (a button whose command disables it, Space on
    // "Löschen"): Qt hands its focus on as Tab would, out of its page to the next stop of the
    // window. Instead the focus goes to the next input after it on its page (the tab page that
    // holds it) in reading order, round to the page's first; never to a button, which would act
    // at the next Space. False when `disabled` is not a disabled control on a tab page or its
    // page has no input that can take the focus.
    static bool FocusStaysOnPage(QWidget* disabled);
    // Applies the order to `page` each time it is shown (its controls and their places are
    // complete by then).
    static void ApplyOnShow(QWidget* page);
    // The first control of `page` in reading order that takes input (a field, a list, a grid,
    // a choice) and can take the focus now; never a button, never a tab bar. Null for none.
    static QWidget* FirstInput(QWidget* page);
    // Whether a control takes typed input or a choice (a field, a list, a grid, a check box,
    // a choice): not a button that acts at once on Space or Enter, not a tab bar.
    static bool TakesInput(const QWidget* w);
};
