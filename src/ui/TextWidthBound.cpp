#include "ui/TextWidthBound.h"

#include <QGlyphRun>
#include <QHash>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace {

constexpr char16_t kBoundedChars = 0x0590; // up to the end of the Armenian letters
constexpr float kNotMeasured = -2, kNoBound = -1;

// A character whose advance does not depend on its place or on a character before it.
bool hasOwnAdvance(char16_t c) {
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xad)
        return false; // control characters, the soft hyphen
    switch (QChar(c).category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

} // namespace

// Per character below kBoundedChars: its advance on its own, and for a character measured
// what the layout of a pair adds after it before each character measured.
struct TextWidthBound::Table {
    std::vector<float> advance = std::vector<float>(kBoundedChars, kNotMeasured);
    std::vector<std::unique_ptr<float[]>> kernAfter =
        std::vector<std::unique_ptr<float[]>>(kBoundedChars);
    std::vector<char16_t> known; // the characters measured, with every pair of them
};

TextWidthBound::TextWidthBound(const QFont& font) : m_font(font), m_metrics(font) {
    if (font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
        font.capitalization() != QFont::MixedCase)
        return;
    // Advances are kept by the font's key and the size it has on this screen.
    static QHash<QString, std::shared_ptr<Table>> tables;
    const QString key = font.key() + u'|' + QString::number(m_metrics.height()) + u'|' +
                        QString::number(m_metrics.averageCharWidth());
    std::shared_ptr<Table>& table = tables[key];
    if (!table)
        table = std::make_shared<Table>();
    m_table = table;
}

TextWidthBound::~TextWidthBound() = default;

qreal TextWidthBound::operator()(QStringView text) {
    if (!m_table)
        return -1;
    const Table& t = *m_table;
    qreal sum = 0;
    int before = -1;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= kBoundedChars)
            return -1;
        if (t.advance[c] == kNotMeasured)
            learn(c);
        const float advance = t.advance[c];
        if (advance == kNoBound)
            return -1;
        // The pair with the character before was measured when the later of the two was.
        sum += advance + (before >= 0 ? t.kernAfter[before][c] : 0.f);
        before = c;
    }
    return sum;
}

bool TextWidthBound::learn(char16_t c) {
    Table& t = *m_table;
    if (!hasOwnAdvance(c)) {
        t.advance[c] = kNoBound;
        return false;
    }
    t.advance[c] = float(m_metrics.horizontalAdvance(QString(QChar(c))));
    QString pair(2, QChar(c));
    // What the pair's layout adds to or takes from the two advances. Kerning moves the second
    // character and counts as it is; a pair that becomes one glyph (a ligature such as "fi")
    // may become another with a third character ("ffi"), so that what it saves is not counted.
    auto kern = [&](char16_t first, char16_t second) {
        pair[0] = QChar(first);
        pair[1] = QChar(second);
        const float added =
            float(m_metrics.horizontalAdvance(pair)) - t.advance[first] - t.advance[second];
        if (added >= 0)
            return added;
        QTextLayout layout(pair, m_font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        qsizetype glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            glyphs += run.glyphIndexes().size();
        return glyphs == 2 ? added : 0.f;
    };
    t.kernAfter[c] = std::make_unique<float[]>(kBoundedChars); // zeros
    t.kernAfter[c][c] = kern(c, c);
    for (const char16_t k : t.known) {
        t.kernAfter[k][c] = kern(k, c);
        t.kernAfter[c][k] = kern(c, k);
    }
    t.known.push_back(c);
    return true;
}
