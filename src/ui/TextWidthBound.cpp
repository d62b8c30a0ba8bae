#include "ui/TextWidthBound.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QString>
#include <QTextLine>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr char16_t kBoundedChars = 0x0590; // up to the end of the Armenian letters
constexpr float kNotMeasured = -2, kNoBound = -1;
// A pair that the layout does not make two glyphs of (a ligature).
constexpr float kSubstituted = std::numeric_limits<float>::infinity();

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

// Signs, digits and spaces: they belong to the run of the letters around them.
bool isCommon(QChar::Script script) {
    return script <= QChar::Script_Common;
}

} // namespace

// Per character below kBoundedChars: its advance on its own and its script, and for a
// character measured what the layout of a pair adds after it before each character measured.
struct TextWidthBound::Table {
    std::vector<float> advance = std::vector<float>(kBoundedChars, kNotMeasured);
    std::vector<QChar::Script> script = std::vector<QChar::Script>(kBoundedChars);
    std::vector<std::unique_ptr<float[]>> kernAfter =
        std::vector<std::unique_ptr<float[]>>(kBoundedChars);
    std::vector<char16_t> known; // the characters measured, with every pair of them
    // What a sign adds after a sign in a run of Latin letters (for the signs measured), and in
    // a run of another script, by script and pair.
    std::vector<std::unique_ptr<float[]>> signsInLatin =
        std::vector<std::unique_ptr<float[]>>(kBoundedChars);
    QHash<quint64, float> signsInRun;
    // The widths of the stretches laid out together around the pairs that make a ligature.
    QHash<QString, float> stretches;
};

TextWidthBound::TextWidthBound(const QFont& font) : m_layout(QString(), font) {
    if (font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
        font.capitalization() != QFont::MixedCase)
        return;
    // Advances are kept by the font's key and the size it has on this screen.
    static QHash<QString, std::shared_ptr<Table>> tables;
    const QFontMetricsF metrics(font);
    const QString key = font.key() + u'|' + QString::number(metrics.height()) + u'|' +
                        QString::number(metrics.averageCharWidth());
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
    QChar::Script script = QChar::Script_Common; // the first letter's
    bool carefully = false;                      // the table alone does not give the bound
    bool leadingSigns = false;                   // two signs side by side before the first letter
    bool signs = false;                          // a sign anywhere
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= kBoundedChars)
            return -1;
        if (t.advance[c] == kNotMeasured)
            learn(c);
        const float advance = t.advance[c];
        if (advance == kNoBound)
            return -1;
        const QChar::Script s = t.script[c];
        signs = signs || isCommon(s);
        if (!isCommon(s)) {
            if (isCommon(script))
                script = s;
            else if (s != script)
                return -1; // a run of its own: the kerning between the runs is lost
        }
        if (before >= 0) {
            // The pair with the character before was measured when the later of the two was.
            float added = t.kernAfter[before][c];
            if (isCommon(s) && isCommon(t.script[before])) {
                if (script == QChar::Script_Latin)
                    added = t.signsInLatin[before][c];
                else if (!isCommon(script))
                    carefully = true;
                else
                    leadingSigns = true;
            }
            if (added == kSubstituted)
                carefully = true;
            else
                sum += added;
        }
        sum += advance;
        before = c;
    }
    // Latin letters take their signs from the font the signs have on their own; the letters
    // of another script may not.
    if (carefully || (leadingSigns && !isCommon(script)) ||
        (signs && !isCommon(script) && script != QChar::Script_Latin))
        return inRun(text, script);
    return sum;
}

qreal TextWidthBound::inRun(QStringView text, QChar::Script script) {
    Table& t = *m_table;
    const qsizetype n = text.size();
    auto at = [&](qsizetype i) { return text[i].unicode(); };
    // together[i]: the character i is laid out with the one before it, as a ligature or beside one.
    std::vector<char> together(n, 0);
    for (qsizetype i = 1; i < n; ++i)
        if (t.kernAfter[at(i - 1)][at(i)] == kSubstituted)
            for (qsizetype j = std::max<qsizetype>(1, i - 1); j <= std::min(n - 1, i + 1); ++j)
                together[j] = 1;
    QChar letter; // a letter of the run, to measure signs after
    for (const QChar ch : text)
        if (!isCommon(t.script[ch.unicode()])) {
            letter = ch;
            break;
        }
    if (!isCommon(script) && script != QChar::Script_Latin) {
        // A run of another script may take its signs from another font than they have on
        // their own (one that has that script's letters): then their advances differ.
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (!isCommon(t.script[c]))
                continue;
            const quint64 key = quint64(script) << 32 | 0xffffu << 16 | c;
            auto kept = t.signsInRun.constFind(key);
            if (kept == t.signsInRun.cend())
                kept = t.signsInRun.insert(key, sameFont(QString(letter) + ch, 1) ? 0 : kNoBound);
            if (*kept == kNoBound)
                return -1;
        }
    }
    qreal sum = 0;
    for (qsizetype i = 0; i < n;) {
        qsizetype end = i + 1;
        while (end < n && together[end])
            ++end;
        float width = t.advance[at(i)];
        if (end - i > 1) {
            const QString stretch = text.sliced(i, end - i).toString();
            // Laid out alone, signs take the script of the stretch's letters; without a letter
            // they would not be measured in the run's script.
            bool hasLetter = false;
            for (const QChar ch : stretch)
                hasLetter = hasLetter || !isCommon(t.script[ch.unicode()]);
            if (!hasLetter && !isCommon(script))
                return -1;
            const auto kept = t.stretches.constFind(stretch);
            width = kept != t.stretches.cend() ? *kept : (t.stretches[stretch] = laidOut(stretch));
        }
        if (i > 0) {
            const char16_t a = at(i - 1), b = at(i);
            float added = t.kernAfter[a][b];
            if (isCommon(t.script[a]) && isCommon(t.script[b]) && !isCommon(script)) {
                // On its own the first of two signs at the start is laid out in another font
                // than in the run, where Latin has the signs' own.
                if (i == 1 && script != QChar::Script_Latin)
                    return -1;
                if (script == QChar::Script_Latin)
                    added = t.signsInLatin[a][b];
                else {
                    const quint64 key = quint64(script) << 32 | quint64(a) << 16 | b;
                    auto kept = t.signsInRun.constFind(key);
                    if (kept == t.signsInRun.cend())
                        kept = t.signsInRun.insert(key, signsAfter(letter, a, b));
                    added = *kept;
                }
                if (added == kSubstituted)
                    return -1;
            }
            sum += added;
        }
        sum += width;
        i = end;
    }
    return sum;
}

float TextWidthBound::signsAfter(QChar letter, char16_t a, char16_t b) {
    const QString after = QString(letter) + QChar(a);
    int glyphs = 0;
    const float both = laidOut(after + QChar(b), &glyphs);
    return glyphs == 3 ? both - laidOut(after) - m_table->advance[b] : kSubstituted;
}

bool TextWidthBound::sameFont(const QString& text, int at) {
    auto fontAt = [&](const QString& laid, int from) {
        m_layout.setText(laid);
        m_layout.beginLayout();
        const QTextLine line = m_layout.createLine();
        m_layout.endLayout();
        const QList<QGlyphRun> runs = line.glyphRuns(from, 1);
        return runs.isEmpty() ? QRawFont() : runs.first().rawFont();
    };
    const QRawFont inText = fontAt(text, at), alone = fontAt(text.mid(at, 1), 0);
    return inText.familyName() == alone.familyName() && inText.styleName() == alone.styleName() &&
           inText.pixelSize() == alone.pixelSize();
}

float TextWidthBound::laidOut(const QString& text, int* glyphs) {
    m_layout.setText(text);
    m_layout.beginLayout();
    const QTextLine line = m_layout.createLine();
    m_layout.endLayout();
    if (glyphs) {
        *glyphs = 0;
        for (const QGlyphRun& run : line.glyphRuns(0, int(text.size())))
            *glyphs += int(run.glyphIndexes().size());
    }
    return float(line.horizontalAdvance());
}

bool TextWidthBound::learn(char16_t c) {
    Table& t = *m_table;
    if (!hasOwnAdvance(c)) {
        t.advance[c] = kNoBound;
        return false;
    }
    t.script[c] = QChar(c).script();
    t.advance[c] = laidOut(QString(QChar(c)));
    QString pair(2, QChar(c));
    // What the pair's layout adds to or takes from the two advances: kerning moves the second
    // character. A pair that becomes another number of glyphs is marked.
    auto kern = [&](char16_t first, char16_t second) {
        pair[0] = QChar(first);
        pair[1] = QChar(second);
        int glyphs = 0;
        const float width = laidOut(pair, &glyphs);
        return glyphs == 2 ? width - t.advance[first] - t.advance[second] : kSubstituted;
    };
    t.kernAfter[c] = std::make_unique<float[]>(kBoundedChars); // zeros
    t.kernAfter[c][c] = kern(c, c);
    for (const char16_t k : t.known) {
        t.kernAfter[k][c] = kern(k, c);
        t.kernAfter[c][k] = kern(c, k);
    }
    if (isCommon(t.script[c])) {
        // Two signs side by side in a run of Latin letters, measured after a Latin letter.
        const QChar latin(u'H');
        t.signsInLatin[c] = std::make_unique<float[]>(kBoundedChars);
        t.signsInLatin[c][c] = signsAfter(latin, c, c);
        for (const char16_t k : t.known)
            if (isCommon(t.script[k])) {
                t.signsInLatin[k][c] = signsAfter(latin, k, c);
                t.signsInLatin[c][k] = signsAfter(latin, c, k);
            }
    }
    t.known.push_back(c);
    return true;
}
