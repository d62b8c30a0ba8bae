#pragma once

#include "ui/CaptionFit.h"

#include <QRect>
#include <QWidget>

// A control at its design place. A caption too wide for its place may have taken the free room
// beside it on its row: then it keeps its top and height and its place lies inside.
inline bool AtPlace(const QWidget* w, const QRect& place) {
    const QRect g = w->geometry();
    if (g == place)
        return true;
    return !CaptionFit::text(w).isEmpty() && g.top() == place.top() &&
           g.height() == place.height() && g.left() <= place.left() && g.right() >= place.right();
}
