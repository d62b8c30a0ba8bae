#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

class QFontMetricsF;
class QPainter;
class QStyleOptionViewItem;

// Draws the cells of a grid column. The base draws the cell's background for its style
// (selection, alternating rows), then the centre image (when one is set) centred across
// and down, then the cell's text. Derived displays draw their cells differently by
// overriding Paint.
class GridDisplay {
public:
    GridDisplay() = default;
    virtual ~GridDisplay() = default;
    GridDisplay(const GridDisplay&) = delete;
    GridDisplay& operator=(const GridDisplay&) = delete;

    // option.rect is the cell, option.displayAlignment the column's alignment,
    // option.font the row's font, option.state the cell's style.
    virtual void Paint(QPainter& painter, const QStyleOptionViewItem& option,
                       const QVariant& value);

    // The width in pixels of what Paint draws for `value` in a font with `metrics`, without
    // the cell's margins (the wider of the centre image and the text).
    virtual int ContentWidth(const QFontMetricsF& metrics, const QVariant& value) const;

    void SetCenterImage(const QImage& image) { m_centerImage = image; }

    // The text of a cell value: empty for Null, dd.MM.yyyy for dates, numbers with a
    // decimal point whatever the locale.
    static QString Format(const QVariant& value);

private:
    QImage m_centerImage;
};
