#pragma once

#include "ui/GridDisplay.h"

// The warning column's display: a cell whose value is Null or an empty text shows the
// small warning sign in its middle; any other cell shows only its background, never its
// value. One shared instance serves every such column.
class DispAusr : public GridDisplay {
public:
    void Paint(QPainter& painter, const QStyleOptionViewItem& option,
               const QVariant& value) override;
    int ContentWidth(const QFontMetricsF& metrics, const QVariant& value) const override;

    static DispAusr& Instance(); // created on first use, kept to the end of the program

    // The sign: the image "AusrufeSmall" of the program's images (16 x 16).
    static QImage AusrufeSmall();
    static bool IsNullValue(const QVariant& value); // Null or an empty text
};
