#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>
#include <memory>

// An upper bound of the width a text takes in one font, found without laying the text out:
// the advances of its characters, each measured on its own, plus for each two neighbours what
// kerning adds or takes between them (each pair of the characters met so far is laid out once;
// a pair that becomes one glyph is not counted narrower). The layout of a text in such a font
// moves each character by its pair with the one before, so the bound is the text's width for
// most texts. It serves to skip the texts that cannot be the widest of many.
//
// Only the characters of the Latin, Greek, Cyrillic and Armenian alphabets, digits, signs and
// spaces have a bound; a text with any other character (a tab or other control character, a
// combining mark, a letter of a script whose letters join or reorder, a character outside the
// first 1,424 of Unicode) has none, and neither has any text in a font that spaces letters or
// words or changes their case. What was measured is kept for the rest of the program, by font.
class TextWidthBound {
public:
    explicit TextWidthBound(const QFont& font);
    ~TextWidthBound();
    TextWidthBound(const TextWidthBound&) = delete;
    TextWidthBound& operator=(const TextWidthBound&) = delete;

    // The bound in pixels; -1 when the text has none.
    qreal operator()(QStringView text);

    struct Table;

private:
    bool learn(char16_t c); // false: the character has no bound

    QFont m_font;
    QFontMetricsF m_metrics;
    std::shared_ptr<Table> m_table; // null: the font has no bound
};
