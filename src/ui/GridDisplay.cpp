/*
 * Draws one grid cell in layers and measures the same content for column widths. Paint lays down
 * the style's item panel, then the centre image if one is set, then the value's text elided to
 * fit. Format turns a QVariant into that text. The model also uses Format for its display text and
 * when comparing values of mixed types.
 */
#include "ui/GridDisplay.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <cmath>

void GridDisplay::Paint(QPainter& painter, const QStyleOptionViewItem& option,
                        const QVariant& value) {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    // Background (selection, alternating rows, focus) without text or icon.
    QStyleOptionViewItem background(option);
    // Text, icon and both feature flags are stripped, so drawControl paints only the panel and
    // focus, and the text is not drawn twice.
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~QStyleOptionViewItem::HasDisplay;
    background.features &= ~QStyleOptionViewItem::HasDecoration;
    style->drawControl(QStyle::CE_ItemViewItem, &background, &painter, widget);

    if (!m_centerImage.isNull()) {
        // deviceIndependentSize divides by the device pixel ratio, so a 32x32 image at ratio 2
        // draws at 16x16.
        const QSize size = m_centerImage.deviceIndependentSize().toSize();
        const QRect r = option.rect;
        // Integer halves: a 16x16 image in a 50x20 cell lands at offset (17, 2).
        const QPoint at(r.x() + (r.width() - size.width()) / 2,
                        r.y() + (r.height() - size.height()) / 2);
        painter.drawImage(QRect(at, size), m_centerImage);
    }

    const QString text = Format(value);
    // A Null value stops after the background and image.
    if (text.isEmpty())
        return;
    QStyleOptionViewItem textOption(option);
    textOption.text = text;
    textOption.features |= QStyleOptionViewItem::HasDisplay;
    // HasDisplay is set so the style reserves its text margins when it computes the rect.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &textOption, widget);
    const bool selected = option.state & QStyle::State_Selected;
    painter.save();
    painter.setFont(option.font);
    const QString shown =
        painter.fontMetrics().elidedText(text, option.textElideMode, textRect.width());
    style->drawItemText(&painter, textRect, int(option.displayAlignment), option.palette,
                        option.state & QStyle::State_Enabled, shown,
                        selected ? QPalette::HighlightedText : QPalette::Text);
    painter.restore();
}

int GridDisplay::ContentWidth(const QFontMetricsF& metrics, const QVariant& value) const {
    const int image =
        m_centerImage.isNull() ? 0 : m_centerImage.deviceIndependentSize().toSize().width();
    // The ceiling plus one pixel gives an advance of 40.3 a width of 42; a 48-pixel-wide image
    // would win.
    return std::max(image, int(std::ceil(metrics.horizontalAdvance(Format(value)))) + 1);
}

QString GridDisplay::Format(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        // A fixed pattern, not the locale's short date format.
        return value.toDate().toString("dd.MM.yyyy");
    case QMetaType::QDateTime:
        return value.toDateTime().toString("dd.MM.yyyy HH:mm:ss");
    case QMetaType::Double:
    case QMetaType::Float:
        // 'g' with 15 significant digits: 0.1 gives '0.1' and 1e20 gives '1e+20'.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        // Bool is written as a digit, matching its use as a number when sorting.
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(value.toInt());
    case QMetaType::LongLong:
    case QMetaType::Long:
        return QString::number(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return QString::number(value.toULongLong());
    default:
        // Other types use QVariant's own conversion, which gives an empty text for types it cannot
        // convert.
        return value.toString();
    }
}
