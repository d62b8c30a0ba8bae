#pragma once

#include "ui/AnchorLayout.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

// What a layout item sets on its control (all optional).
struct ItemSettings {
    QString caption;                 // labels, buttons, label boxes, options, tab pages
    AnchorLayout::H h = AnchorLayout::H::LeftWidth;
    AnchorLayout::V v = AnchorLayout::V::TopHeight;
    bool bold = false;
    int fontHeight = 0;              // layout units; 0 = standard height
    std::optional<QColor> ink;       // text colour (active and disabled)
    std::optional<Qt::Alignment> align;
    QVariant min;                    // number and date ranges
    QVariant max;
    bool readOnly = false;
};

// Builds a layout item by item in the design's order: each add creates the control as a
// child of the page, names it (objectName = member name, "dv___<index>" for an unnamed
// item), applies the settings and places it on the page's AnchorLayout. Item order is
// construction, focus and stacking order.
class LayoutBuilder {
public:
    LayoutBuilder(QWidget* page, QSize designSize);

    template <class T>
    T* add(const QString& memberName, const QRect& place, const ItemSettings& s = {}) {
        T* w = new T(m_page);
        place_(w, memberName, place, s);
        return w;
    }

    int itemCount() const { return m_index; }
    AnchorLayout* layout() const { return m_layout; }

private:
    void place_(QWidget* w, const QString& memberName, const QRect& place, const ItemSettings& s);

    QWidget* m_page;
    AnchorLayout* m_layout;
    int m_index = 0;
    QWidget* m_lastInFocusChain = nullptr;
};
