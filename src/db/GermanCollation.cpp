#include "db/GermanCollation.h"

#include "db/SqliteHandle.h"

#include <QChar>
#include <QSqlDriver>
#include <QVarLengthArray>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>

namespace {

using Byte = unsigned char;

// Primary weights that are no code point.
constexpr char32_t Ignored = 0xFFFFFFFE; // combining marks: no weight of their own
constexpr char32_t SharpS = 0xFFFFFFFD;  // ß: weighs as "ss"
constexpr int End = -1;                  // the end of a text sorts before any character

// One code point from UTF-8; a byte that starts no valid sequence stands for itself.
char32_t decode(const Byte*& p, const Byte* end) {
    const Byte b = *p++;
    if (b < 0x80)
        return b;
    int more = 0;
    char32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
        more = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        more = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        more = 3;
        cp = b & 0x07;
    } else {
        return b;
    }
    if (end - p < more)
        return b;
    for (int i = 0; i < more; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return b;
    for (int i = 0; i < more; ++i)
        cp = (cp << 6) | (p[i] & 0x3F);
    p += more;
    return cp;
}

char32_t lower(char32_t cp) {
    if (cp < 0x80)
        return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    return QChar::toLower(cp);
}

// The primary weight of a code point: its base letter (canonical decomposition) in lower case.
char32_t computePrimary(char32_t cp) {
    if (cp == 0xDF || cp == 0x1E9E)
        return SharpS;
    if (QChar::category(cp) == QChar::Mark_NonSpacing)
        return Ignored;
    char32_t c = cp;
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString d = QChar::decomposition(c);
        if (d.isEmpty())
            break;
        const char32_t first = d.toUcs4().value(0);
        if (first == c)
            break;
        c = first;
    }
    return lower(c);
}

// Latin, Greek and Cyrillic letters, the ones names are written in, come from a table.
constexpr char32_t TableSize = 0x2000;

const std::array<char32_t, TableSize>& primaryTable() {
    static const auto table = [] {
        std::array<char32_t, TableSize> t{};
        for (char32_t cp = 0; cp < TableSize; ++cp)
            t[cp] = computePrimary(cp);
        return t;
    }();
    return table;
}

char32_t primary(char32_t cp) {
    if (cp < 0x80)
        return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    return cp < TableSize ? primaryTable()[cp] : computePrimary(cp);
}

// The primary weights of a text, one at a time.
class PrimaryWeights {
public:
    explicit PrimaryWeights(QByteArrayView text)
        : m_p(reinterpret_cast<const Byte*>(text.data())), m_end(m_p + text.size()) {}

    int next() {
        if (m_pendingS) {
            m_pendingS = false;
            return 's';
        }
        while (m_p < m_end) {
            const Byte b = *m_p;
            if (b < 0x80) {
                ++m_p;
                return b >= 'A' && b <= 'Z' ? b + 32 : b;
            }
            const char32_t w = primary(decode(m_p, m_end));
            if (w == Ignored)
                continue;
            if (w == SharpS) {
                m_pendingS = true;
                return 's';
            }
            return int(w);
        }
        return End;
    }

private:
    const Byte* m_p;
    const Byte* m_end;
    bool m_pendingS = false;
};

class CodePoints {
public:
    explicit CodePoints(QByteArrayView text)
        : m_p(reinterpret_cast<const Byte*>(text.data())), m_end(m_p + text.size()) {}
    int next() { return m_p < m_end ? int(decode(m_p, m_end)) : End; }

private:
    const Byte* m_p;
    const Byte* m_end;
};

int sign(int x, int y) {
    return x < y ? -1 : 1;
}

int collate(void*, int na, const void* a, int nb, const void* b) {
    return GermanCollation::Compare(QByteArrayView(static_cast<const char*>(a), na),
                                    QByteArrayView(static_cast<const char*>(b), nb));
}

void klein(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const bool ascii =
        std::all_of(text, text + n, [](char c) { return static_cast<Byte>(c) < 0x80; });
    if (ascii) {
        QVarLengthArray<char, 128> out(n);
        std::transform(text, text + n, out.data(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
        sqlite3_result_text(context, out.data(), n, SQLITE_TRANSIENT);
        return;
    }
    const QByteArray out = QString::fromUtf8(text, n).toLower().toUtf8();
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

int GermanCollation::Compare(QByteArrayView ganzA, QByteArrayView ganzB) {
    const qsizetype kurz = std::min(ganzA.size(), ganzB.size());
    qsizetype same =
        std::mismatch(ganzA.begin(), ganzA.begin() + kurz, ganzB.begin()).first - ganzA.begin();
    if (same == kurz && ganzA.size() == ganzB.size())
        return 0;
    // Every weight below belongs to one character, so the characters both texts begin with
    // weigh the same on every level: the comparison starts at the first one that differs (a
    // sorted member list compares many names that share their first letters). A byte that
    // continues a character in either text takes the start back to that character's first byte.
    const auto continues = [](QByteArrayView t, qsizetype i) {
        return i < t.size() && (static_cast<Byte>(t[i]) & 0xC0) == 0x80;
    };
    while (same > 0 && (continues(ganzA, same) || continues(ganzB, same)))
        --same;
    const QByteArrayView a = ganzA.sliced(same), b = ganzB.sliced(same);
    // Letters apart from accents and case.
    {
        PrimaryWeights x(a), y(b);
        for (;;) {
            const int wx = x.next(), wy = y.next();
            if (wx != wy)
                return sign(wx, wy);
            if (wx == End)
                break;
        }
    }
    // Accents and ß: the letters in lower case.
    {
        CodePoints x(a), y(b);
        for (;;) {
            const int cx = x.next(), cy = y.next();
            const int lx = cx == End ? End : int(lower(char32_t(cx)));
            const int ly = cy == End ? End : int(lower(char32_t(cy)));
            if (lx != ly)
                return sign(lx, ly);
            if (lx == End)
                break;
        }
    }
    // Case: lower case first.
    {
        CodePoints x(a), y(b);
        for (;;) {
            const int cx = x.next(), cy = y.next();
            if (cx != cy) {
                if (cx != End && cy != End) {
                    const bool xLower = int(lower(char32_t(cx))) == cx;
                    const bool yLower = int(lower(char32_t(cy))) == cy;
                    if (xLower != yLower)
                        return xLower ? -1 : 1;
                }
                return sign(cx, cy);
            }
            if (cx == End)
                break;
        }
    }
    // Different bytes that read as the same characters (invalid UTF-8).
    const int c = std::memcmp(a.data(), b.data(), size_t(std::min(a.size(), b.size())));
    if (c != 0)
        return c;
    return a.size() < b.size() ? -1 : 1;
}

bool GermanCollation::Register(const QSqlDatabase& db) {
    sqlite3* connection = SqliteHandle(db);
    if (!connection)
        return false;
    if (sqlite3_create_collation_v2(connection, Collation, SQLITE_UTF8, nullptr, collate,
                                    nullptr) != SQLITE_OK)
        return false;
    return sqlite3_create_function_v2(connection, LowerFunction, 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, klein, nullptr, nullptr, nullptr) == SQLITE_OK;
}
