/*
 * Grid display for the warning column: draws the warning image for Null or empty cells and leaves
 * the painting itself to GridDisplay.
 */
#include "ui/DispAusr.h"

#include "ui/Images.h"

#include <QPainter>

QImage DispAusr::AusrufeSmall() {
    return Images::AusrufeSmall();
}

bool DispAusr::IsNullValue(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return true;
    return value.metaType().id() == QMetaType::QString && value.toString().isEmpty();
}

void DispAusr::Paint(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& value) {
    SetCenterImage(IsNullValue(value) ? AusrufeSmall() : QImage());
    // An empty text makes the base draw only the background and the centre image.
    GridDisplay::Paint(painter, option, QVariant(QString()));
}

int DispAusr::ContentWidth(const QFontMetricsF&, const QVariant& value) const {
    // Other cells need no width.
    return IsNullValue(value) ? AusrufeSmall().deviceIndependentSize().toSize().width() : 0;
}

DispAusr& DispAusr::Instance() {
    static DispAusr instance;
    return instance;
}
