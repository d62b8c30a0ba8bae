#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writer of the XML documents that the program sends and saves. The documents are bytes
// (ISO-8859-1 as declared); texts are escaped with XmlEscape.
//
// Layout: a leaf element is one piece, start tag, text and end tag, without any line end; an
// empty element is "<name/>". A container is its start tag, a line end, its content with one
// more tab in front of every content line, a line end and its end tag; a container without
// content is its start tag directly followed by its end tag. No line end follows an end tag,
// so consecutive elements share a line. Line ends are a carriage return and a line feed.
class XmlTag {
public:
    explicit XmlTag(const QByteArray& name);

    XmlTag& Attr(const QByteArray& name, const QByteArray& value); // value escaped here
    XmlTag& Attr(const QByteArray& name, qint64 value);

    QByteArray Text(const QByteArray& text) const;          // leaf; text escaped here
    QByteArray Text(qint64 number) const;                   // leaf with the number in decimal
    QByteArray operator()() const;                          // empty element
    QByteArray operator()(const QByteArray& content) const; // container of written elements
    // A container whose content gets the tab only in front of the lines that begin with a tag:
    // a line break inside a text leaves the text's next line as it is.
    QByteArray Nest(const QByteArray& content) const;

private:
    QByteArray startTag() const;
    QByteArray endTag() const;

    QByteArray m_name;
    QList<QPair<QByteArray, QByteArray>> m_attrs;
};

// The declaration line of our documents, ended by a carriage return and a line feed.
QByteArray XmlHeader();

// "&amp;", "&lt;", "&gt;", "&apos;" and "&quot;" for the five special characters, a character
// reference for each control character other than tab, line feed and carriage return; every
// other byte unchanged.
QByteArray XmlEscape(const QByteArray& text);

// A text as ISO-8859-1 bytes; a character that ISO-8859-1 lacks becomes the control
// character 31 (which XmlEscape then writes as a character reference).
QByteArray ToLatin1Lossy(const QString& text);
