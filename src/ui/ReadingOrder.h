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
    // Links these controls in the window's focus chain one after the other.
    static void Apply(QWidget* root);
    // Applies the order to `page` each time it is shown (its controls and their places are
    // complete by then).
    static void ApplyOnShow(QWidget* page);
    // The first control of `page` in reading order that takes input (a field, a list, a grid,
    // a choice) and can take the focus now; never a button, never a tab bar. Null for none.
    static QWidget* FirstInput(QWidget* page);
};
