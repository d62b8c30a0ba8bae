#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// A parsed XML document as a small tree: elements with their attributes and children in
// document order, text nodes between them. Declarations, processing instructions and comments
// are skipped, text made only of white space is dropped.
//
// The bytes are read one character per byte (ISO-8859-1), whatever the document declares:
// the intranet's documents are ISO-8859-1, and texts that must stay as sent are turned back
// into their bytes with toLatin1(). Character references are read exactly: a reference to a
// control character, which our own writer emits, gives that character, "&#0;" gives nothing,
// every other reference its own character; CDATA sections are taken as written. A document
// nested deeper than 256 elements is refused, so no walk over the tree goes deep.
class XmlNode {
public:
    enum class Type { Document, Element, Text };

    Type type() const { return m_type; }
    bool IsElement() const { return m_type == Type::Element; }
    bool IsText() const { return m_type == Type::Text; }
    bool IsVoid() const { return m_type == Type::Document && m_children.isEmpty(); }

    QString GetTag() const { return m_name; } // element name
    QString GetRaw() const { return m_text; } // content of a text node
    QString Attr(const QString& name) const;  // empty when missing

    int GetCount() const { return int(m_children.size()); }
    const XmlNode& Node(int i) const; // child i, an empty node when out of range
    // The first child element of that name; an empty node when there is none.
    const XmlNode& operator[](const QString& tag) const;
    // The text of the first child node when that is a text node; empty otherwise.
    QString GetText() const;
    // The first child element (the root of a document); an empty node when there is none.
    const XmlNode& FirstElement() const;
    QList<const XmlNode*> Elements() const; // child elements in document order

private:
    friend class XmlTreeBuilder;
    Type m_type = Type::Document;
    QString m_name;
    QString m_text;
    QList<QPair<QString, QString>> m_attrs;
    QList<XmlNode> m_children;
};

struct XmlError {
    QString message; // the parser's text
};

// Parses a document; throws XmlError when it is not well-formed. An empty text (or one of
// white space only) gives a document without nodes.
XmlNode ParseXml(const QByteArray& bytes);
