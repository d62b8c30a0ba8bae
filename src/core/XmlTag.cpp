/*
 * Builds XML bytes piece by piece: an XmlTag collects a name and its escaped attributes, and its
 * Text, operator() and Nest calls wrap a text or content between the start and end tags, indenting
 * containers with tabs. Content handed to a container is markup already written by other tags, so
 * it is not escaped again. XmlEscape and ToLatin1Lossy prepare texts before they reach a tag.
 */
#include "core/XmlTag.h"

namespace {
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// One more tab in front of every line of the content.
QByteArray indented(const QByteArray& content) {
    QByteArray out;
    // Reserves room for about one tab per 16 bytes; the buffer still grows if the lines are
    // shorter.
    out.reserve(content.size() + content.size() / 16 + 1);
    // The first line has no line feed before it, so its tab is added here.
    out += '\t';
    for (const char c : content) {
        out += c;
        // For example, "<a/>\r\n<b/>" becomes "\t<a/>\r\n\t<b/>": the tab goes after the line
        // feed, so the carriage return stays at the end of its line.
        if (c == '\n')
            out += '\t';
    }
    return out;
}

// One more tab in front of the content lines that begin with a tag (after the tabs of an inner
// level); the further lines of a text with line breaks stay as they are.
QByteArray indentedTagLines(const QByteArray& content) {
    QByteArray out;
    out.reserve(content.size() + content.size() / 16 + 1);
    qsizetype lineStart = 0;
    while (lineStart < content.size()) {
        qsizetype end = content.indexOf('\n', lineStart);
        // end is one past the line feed, or the content's end when the last line has no line feed.
        end = end < 0 ? content.size() : end + 1;
        qsizetype first = lineStart;
        while (first < end && content[first] == '\t')
            ++first;
        // For example, in "\t<x>a\nb</x>" the first line gets a second tab, while the line "b</x>"
        // stays as it is.
        if (first < end && content[first] == '<')
            out += '\t';
        out += content.mid(lineStart, end - lineStart);
        lineStart = end;
    }
    return out;
}
} // namespace

XmlTag::XmlTag(const QByteArray& name) : m_name(name) {}

XmlTag& XmlTag::Attr(const QByteArray& name, const QByteArray& value) {
    m_attrs.append({name, XmlEscape(value)});
    return *this;
}

XmlTag& XmlTag::Attr(const QByteArray& name, qint64 value) {
    m_attrs.append({name, QByteArray::number(value)});
    return *this;
}

QByteArray XmlTag::startTag() const {
    QByteArray s = '<' + m_name;
    for (const auto& [name, value] : m_attrs)
        s += ' ' + name + "=\"" + value + '"';
    return s;
}

QByteArray XmlTag::endTag() const {
    return "</" + m_name + '>';
}

QByteArray XmlTag::Text(const QByteArray& text) const {
    return startTag() + '>' + XmlEscape(text) + endTag();
}

QByteArray XmlTag::Text(qint64 number) const {
    return startTag() + '>' + QByteArray::number(number) + endTag();
}

QByteArray XmlTag::operator()() const {
    return startTag() + "/>";
}

QByteArray XmlTag::operator()(const QByteArray& content) const {
    if (content.isEmpty())
        return startTag() + '>' + endTag();
    // The content sits between two line ends, so it starts and ends on lines of its own.
    return startTag() + '>' + LineEnd + indented(content) + LineEnd + endTag();
}

QByteArray XmlTag::Nest(const QByteArray& content) const {
    if (content.isEmpty())
        return startTag() + '>' + endTag();
    return startTag() + '>' + LineEnd + indentedTagLines(content) + LineEnd + endTag();
}

QByteArray XmlHeader() {
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>") +
           LineEnd;
}

QByteArray XmlEscape(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char ch : text) {
        // The cast to unsigned makes bytes above 127 compare as large, so they never fall into the
        // control range below 32.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // For example, byte 0x1F becomes "&#x1f;": number() writes lower-case hex and
            // rightJustified pads it to two digits.
            if (c < 32 && c != '\t' && c != '\n' && c != '\r')
                out += "&#x" + QByteArray::number(c, 16).rightJustified(2, '0') + ';';
            else
                out += ch;
        }
    }
    return out;
}

QByteArray ToLatin1Lossy(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 256) {
            out += char(u);
        } else {
            // For example, U+20AC gives byte 31 here.
            out += char(31);
            // a character outside the basic plane is one character, not two
            if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                QChar::isLowSurrogate(text.at(i + 1).unicode()))
                ++i;
        }
    }
    return out;
}
