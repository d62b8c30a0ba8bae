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
    QString caption{}; // labels, buttons, label boxes, options, switch cases
    AnchorLayout::H h = AnchorLayout::H::LeftWidth;
    AnchorLayout::V v = AnchorLayout::V::TopHeight;
    bool bold = false;
    bool italic = false;
    int fontHeight = 0;          // layout units; 0 = standard height
    std::optional<QColor> ink{}; // text colour (active, inactive and disabled)
    std::optional<Qt::Alignment> align{};
    QVariant min{}; // number and date ranges
    QVariant max{};
    bool readOnly = false;
    int maxChars = 0;      // text fields: at most this many characters; 0 = no limit
    bool password = false; // text fields: typed characters hidden
};

// Builds a layout item by item in the design's order: each add creates the control as a
// child of the page, names it (objectName = member name, "dv___<index>" for an unnamed
// item), applies the settings and places it on the page's AnchorLayout. Item order is
// construction and stacking order (a later item lies above an earlier one); Tab follows the
// reading order of the items' places (ReadingOrder) once the page is shown.
class LayoutBuilder {
public:
    LayoutBuilder(QWidget* page, QSize designSize);

    template <class T>
    T* add(const QString& memberName, const QRect& place, const ItemSettings& s = {}) {
        T* w = new T(m_page);
        place_(w, memberName, place, s);
        return w;
    }

    // Takes a control that was built elsewhere (e.g. with constructor arguments) as the next
    // item: it becomes the page's last child (so it lies above the earlier items and follows
    // them in the focus chain) and is placed, named and set up like add().
    template <class T>
    T* adopt(T* w, const QString& memberName, const QRect& place, const ItemSettings& s = {}) {
        adopt_(w);
        place_(w, memberName, place, s);
        return w;
    }

    int itemCount() const { return m_index; }
    AnchorLayout* layout() const { return m_layout; }

    // The layout size in pixels at the current zoom.
    QSize size() const;
    // Gives the page the layout size as its size and its minimum size (windows and dialogs).
    void applySize();

private:
    void adopt_(QWidget* w);
    void place_(QWidget* w, const QString& memberName, const QRect& place, const ItemSettings& s);

    QWidget* m_page;
    AnchorLayout* m_layout;
    int m_index = 0;
    QWidget* m_lastInFocusChain = nullptr;
};
