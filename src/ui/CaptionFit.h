#pragma once

#include <QFont>
#include <QString>

class QWidget;

// A caption shown whole. The fonts here are wider than the ones the layouts were drawn with,
// so a caption can need more room than its item has; the item then keeps its place and size
// and its font shrinks until the text fits. Captions are the texts of labels, buttons, check
// boxes and label boxes, and the values shown in static texts.
namespace CaptionFit {

// The caption of a control (without mnemonic ampersands); empty for other controls and for a
// static text that shortens its text in the middle.
QString text(const QWidget* w);
// The width the control needs to show its caption whole in `font`.
int neededWidth(const QWidget* w, const QFont& font);
int neededWidth(const QWidget* w); // in the control's own font
// True when the caption fits the control's present width (also when it has no caption).
bool fits(const QWidget* w);
// `base` when the caption fits `width` in it, else the largest smaller pixel size of `base`
// that fits (not below 6 pixels).
QFont fittingFont(const QWidget* w, const QFont& base, int width);

} // namespace CaptionFit
