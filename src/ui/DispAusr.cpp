#include "ui/DispAusr.h"

#include <QPainter>
#include <QPainterPath>

namespace {
QImage paintedSign() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(8, 1);
    triangle.lineTo(15, 14.5);
    triangle.lineTo(1, 14.5);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(160, 90, 0), 1));
    p.setBrush(QColor(255, 200, 0));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawRect(QRectF(7, 5, 2, 5));
    p.drawRect(QRectF(7, 11, 2, 2));
    return image;
}
} // namespace

QImage DispAusr::AusrufeSmall() {
    // Looked up by name in the program's images; the painted sign stands in without them.
    static const QImage sign = [] {
        for (const char* name : {":/images/AusrufeSmall.png", ":/images/exclamation_small.png"}) {
            QImage image(QString::fromLatin1(name));
            if (!image.isNull())
                return image;
        }
        return paintedSign();
    }();
    return sign;
}

bool DispAusr::IsNullValue(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return true;
    return value.metaType().id() == QMetaType::QString && value.toString().isEmpty();
}

void DispAusr::Paint(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& value) {
    SetCenterImage(IsNullValue(value) ? AusrufeSmall() : QImage());
    GridDisplay::Paint(painter, option, QVariant(QString()));
}

DispAusr& DispAusr::Instance() {
    static DispAusr instance;
    return instance;
}
