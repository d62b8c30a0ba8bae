#include "ui/CaptionFit.h"

#include "ui/StaticText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int kSmallestPixels = 6;

QString withoutMnemonics(QString s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size())
            ++i; // "&&" shows one ampersand, "&x" shows x
        out += s[i];
    }
    return out;
}

int widestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The width a label's line takes on screen where it is aligned to one side: blanks at the
// end the text runs to show nothing, and neither does the room a letter leaves beside its ink
// there (the last letter's right side for a text on the left, the first letter's left side
// for a text on the right).
int shownLineWidth(const QFontMetrics& fm, QString line, Qt::Alignment align) {
    if (align & Qt::AlignRight) {
        qsizetype from = 0;
        while (from < line.size() && line[from].isSpace())
            ++from;
        line = line.mid(from);
        if (line.isEmpty())
            return 0;
        return fm.horizontalAdvance(line) - std::max(0, fm.leftBearing(line.front()));
    }
    if (align & Qt::AlignHCenter)
        return fm.horizontalAdvance(line);
    qsizetype to = line.size();
    while (to > 0 && line[to - 1].isSpace())
        --to;
    line.truncate(to);
    if (line.isEmpty())
        return 0;
    return fm.horizontalAdvance(line) - std::max(0, fm.rightBearing(line.back()));
}

} // namespace

namespace CaptionFit {

QString text(const QWidget* w) {
    if (auto* shortened = qobject_cast<const StaticText*>(w);
        shortened && shortened->ElidesInTheMiddle())
        return QString(); // shortened to its width by itself
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->textFormat() == Qt::RichText ? QString() : label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return withoutMnemonics(button->text());
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return withoutMnemonics(box->title());
    return QString();
}

int neededWidth(const QWidget* w, const QFont& font) {
    const QString caption = text(w);
    if (caption.isEmpty())
        return 0;
    const QFontMetrics fm(font);
    const QStyle* st = w->style();
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        int shown = 0;
        for (const QString& line : caption.split(QLatin1Char('\n')))
            shown = std::max(shown, shownLineWidth(fm, line, label->alignment()));
        const QMargins m = label->contentsMargins();
        return shown + m.left() + m.right() + 2 * label->margin() + std::max(0, label->indent());
    }
    const int textWidth = widestLine(fm, caption);
    if (qobject_cast<const QCheckBox*>(w))
        return st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
               st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) + textWidth + 2;
    if (qobject_cast<const QRadioButton*>(w))
        return st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
               st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w) + textWidth + 2;
    if (qobject_cast<const QAbstractButton*>(w))
        // The label is drawn inside the button's frame with a little air on both sides.
        return textWidth + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) + 4;
    if (qobject_cast<const QGroupBox*>(w))
        // The title sits indented in the frame's top line, with a blank's room around it.
        return textWidth + fm.horizontalAdvance(QLatin1Char(' ')) * 2 + 16;
    return textWidth;
}

int neededWidth(const QWidget* w) {
    return neededWidth(w, w->font());
}

bool fits(const QWidget* w) {
    return neededWidth(w) <= w->width();
}

QFont fittingFont(const QWidget* w, const QFont& base, int width) {
    if (neededWidth(w, base) <= width)
        return base;
    QFont f = base;
    for (int px = QFontInfo(base).pixelSize() - 1; px >= kSmallestPixels; --px) {
        f.setPixelSize(px);
        if (neededWidth(w, f) <= width)
            return f;
    }
    return f;
}

} // namespace CaptionFit
