#pragma once

#include <QFont>
#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

// Places each child by its design rectangle (layout units) and its anchoring:
// horizontally left+width, left+right margins (grows with the parent) or centred;
// vertically top+height, top+bottom margins or centred. A margin is the design size minus
// position and size. Units are scaled by zoom() (from the application font; 1.0 in tests).
//
// Two kinds of item follow their content:
// - a tab control grows to the right and down, where it is anchored, until its largest page
//   fits whole (its pages keep their own design size, see TabCtrl);
// - a caption (fitCaption) keeps its rectangle while its text fits; a text too wide for it
//   first takes the free room beside it on its rows (to the right, for a right-aligned label
//   to the left, for a centred one on both sides; never over another control or across the
//   frame of a label box around it), and only where that is too little its font shrinks until
//   the text fits. The other captions keep their font.
// The layout's size hint is the design size, widened to hold the grown tab controls.

class AnchorLayout : public QLayout {
    Q_OBJECT
public:
    enum class H { LeftWidth, LeftRight, Center };
    enum class V { TopHeight, TopBottom, Center };

    AnchorLayout(QWidget* parent, QSize designSize);
    ~AnchorLayout() override;

    void addAnchored(QWidget* w, const QRect& designRect, H h = H::LeftWidth, V v = V::TopHeight);
    // The item's text is a caption that must show whole (its present font is the largest).
    void fitCaption(QWidget* w);

    QSize designSize() const { return m_design; }
    // The design rectangle of `w`; a null rectangle when `w` is no item of this layout.
    QRect designRect(const QWidget* w) const;
    // True when the caption of `w` is shown in a smaller font than the layout gave it.
    bool isShrunk(const QWidget* w) const;

    static double zoom();
    static void setZoom(double zoom); // tests fix 1.0; the program derives it from the font
    // Zoom for a font: its size relative to the design font (a 13-pixel line, "OK Cancel Exit
    // Retry" 99 pixels wide), the larger of the two ratios. Default: the application font.
    static double zoomFromFont();
    static double zoomFromFont(const QFont& font);
    static int scaled(int units); // layout units to pixels at the current zoom

    // QLayout
    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        QRect design;
        H h;
        V v;
        bool grows = false;   // a tab control: at least its size hint where anchored
        bool caption = false; // the font shrinks until the caption fits
        QFont captionFont{};  // the caption's font as the layout set it
        // The font that the last fitting gave the control: when the control has another one
        // by the next fitting, code has set it, and it becomes the caption's font.
        QFont fitted{};
        bool hasFitted = false;
    };
    QSize grownSize(const Entry& e) const; // the item's size at the design size of the layout
    // `r` widened towards `needed` pixels into the free room beside the item within `area`.
    QRect widenedIntoRoom(const Entry& self, QRect r, int needed, const QRect& area) const;
    QList<Entry> m_entries;
    QSize m_design;
};
