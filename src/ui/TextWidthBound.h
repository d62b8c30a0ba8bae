#pragma once

#include <QChar>
#include <QFont>
#include <QStringView>
#include <QTextLayout>
#include <memory>

// An upper bound of the width a text takes in one font, found without laying the text out:
// the advances of its characters, each measured on its own, plus for each two neighbours what
// the layout of the pair adds or takes between them (each pair of the characters met so far is
// laid out once). It serves to skip the texts that cannot be the widest of many.
//
// The layout shapes a text run by run: a run is a stretch of one script, and the signs, digits
// and spaces between its letters belong to it. Within a run a character's place depends on its
// neighbour before it (kerning), unless the font puts a glyph of its own in place of several
// characters (a ligature such as "ff", "fi", "fl"), when the glyphs beside it kern with that glyph.
// So the bound follows the layout:
// - a text whose letters are of two scripts has none (its runs would meet without their kerning),
// - two signs side by side in a run of letters are measured after a letter of the run (the run's
//   script can give them another kerning than on their own), and in a run of letters other than
//   Latin a sign must be drawn from the font it has on its own (a font without those letters
//   leaves the whole run, its signs too, to a font that has them),
// - the characters around a pair that makes another number of glyphs than two are laid out
//   together with one neighbour on each side, and that stretch's width is kept.
// The bound is then the text's width, pixel for pixel, in fonts that place a glyph by its
// neighbours; a font that moves glyphs by a longer context is not met by it.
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
    // The bound of a text of one script whose pairs the table alone does not give.
    qreal inRun(QStringView text, QChar::Script script);
    // What the sign b adds after the sign a in a run of the letter's script.
    float signsAfter(QChar letter, char16_t a, char16_t b);
    // Whether the character `at` of the text is drawn from the font it has on its own.
    bool sameFont(const QString& text, int at);
    // The width of a text as laid out, and the number of its glyphs.
    float laidOut(const QString& text, int* glyphs = nullptr);

    QTextLayout m_layout;
    std::shared_ptr<Table> m_table; // null: the font has no bound
};
