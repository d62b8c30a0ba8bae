#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// A parsed XML document as a small tree: elements with their attributes and children in
// document order, text nodes between them. Declarations, processing instructions and comments
// are skipped, text made only of white space is dropped.
//
// The bytes are decoded into characters before the markup is read, so a character reference
// gives the character it names in every encoding (see ParseXml). Character references are read
// exactly: a reference to a control character, which our own writer emits, gives that
// character, "&#0;" gives nothing, every other reference its own character; CDATA sections are
// taken as written. A document nested deeper than 256 elements is refused, so no walk over the
// tree goes deep. A document whose markup would make the reader's time grow faster than its
// length is refused before it is read (XmlMarkupUebermass).

// The encodings a document is read in.
enum class XmlEncoding {
    Latin1,      // ISO-8859-1: one character per byte, each byte the character of its code
    Windows1252, // the code page of older office programs (see FromWindows1252)
    Utf8,
    // UTF-8 holding bytes that are not: each well-formed UTF-8 sequence as UTF-8, every other
    // byte one character of ISO-8859-1 (Utf8ElseLatin1) or of code page 1252 (Utf8Else1252)
    Utf8ElseLatin1,
    Utf8Else1252,
    Utf16LE,
    Utf16BE,
};

// What a reader takes of a document's bytes where the document does not say it.
enum class XmlReading {
    // The intranet's documents: a declared ISO-8859-1 one character per byte, so that the texts
    // that must stay as sent give back their bytes. A document without a declaration, and a
    // declared UTF-8 whose bytes are not all UTF-8, is read sequence by sequence: each UTF-8
    // sequence as UTF-8, every other byte as ISO-8859-1 (Utf8ElseLatin1). An encoding name not
    // known here is read as ISO-8859-1.
    Latin1,
    // Files from office programs and exports: UTF-8 when the bytes are UTF-8, else each
    // UTF-8 sequence as UTF-8 and every other byte as code page 1252 (a declared UTF-8 whose
    // bytes are not all UTF-8 too, FileText::Utf8Else1252); UTF-16 without mark and
    // declaration told by its zero bytes; a declared ISO-8859-1 (or US-ASCII) is read as code
    // page 1252, which those programs write under that name.
    Utf8Else1252,
};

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
    const QList<QPair<QString, QString>>& Attributes() const { return m_attrs; } // name, value

    int GetCount() const { return int(m_children.size()); }
    const XmlNode& Node(int i) const; // child i, an empty node when out of range
    // The first child element of that name; an empty node when there is none.
    const XmlNode& operator[](const QString& tag) const;
    // The text of the first child node when that is a text node; empty otherwise.
    QString GetText() const;
    // The first child element (the root of a document); an empty node when there is none.
    const XmlNode& FirstElement() const;
    QList<const XmlNode*> Elements() const; // child elements in document order
    // The encoding the document's bytes were read in (the document node; ISO-8859-1 elsewhere).
    XmlEncoding Encoding() const { return m_encoding; }

private:
    friend class XmlTreeBuilder;
    Type m_type = Type::Document;
    QString m_name;
    QString m_text;
    QList<QPair<QString, QString>> m_attrs;
    QList<XmlNode> m_children;
    XmlEncoding m_encoding = XmlEncoding::Latin1;
};

// Moved in memory as it stands: a list of nodes grows without copying its nodes.
Q_DECLARE_TYPEINFO(XmlNode, Q_RELOCATABLE_TYPE);

struct XmlError {
    QString message; // the parser's text, or the reader's own in German
    // refused for its markup before it was read (XmlMarkupUebermass); `message` says why
    bool uebermass = false;
};

// The most attributes one element may have, and the most namespace declarations that may be in
// force at one place (those of an element and of the elements around it). The parser compares
// each attribute with every one before it in its element and looks a namespace up among all
// declarations in force, so its time grows with the square of these numbers; the documents and
// files read here have fewer than a hundred.
constexpr int MaxXmlAttribute = 1000;

// Where a document's markup goes beyond those numbers: why, in German, and the line (from 1) of
// the start tag.
struct XmlUebermass {
    QString text;
    qint64 zeile = 0;
};
// One pass over the text, before the parser sees it; markup is told from text as the parser
// tells it (comments, CDATA sections and processing instructions are passed over; a tag within
// a document type's entity value counts like any other). `bytes`: an encoding whose markup
// characters are ASCII (UTF-8, ISO-8859-1).
std::optional<XmlUebermass> XmlMarkupUebermass(QStringView text);
std::optional<XmlUebermass> XmlMarkupUebermass(QByteArrayView bytes);

// Parses a document; throws XmlError when it is not well-formed. An empty text (or one of
// white space only) gives a document without nodes.
//
// The bytes are decoded first: a byte-order mark (UTF-8, UTF-16) decides where the bytes after
// it are in its encoding; else, and where they are not (a UTF-8 mark before ISO-8859-1 bytes),
// the encoding the XML declaration names (UTF-8, UTF-16, ISO-8859-1, US-ASCII, windows-1252,
// with their usual other names); else, and for a name not known here, the reader's rule
// `reading`. A declared UTF-8 whose bytes are not all UTF-8 is read sequence by sequence (see
// XmlReading), so no byte becomes a replacement character. A second mark after the first is
// passed over. Where the document is refused and its bytes end in the middle of a character,
// or are not in the encoding of their mark, the message says so in a sentence of its own.
XmlNode ParseXml(const QByteArray& bytes, XmlReading reading);
// The intranet's reading (XmlReading::Latin1).
XmlNode ParseXml(const QByteArray& bytes);

// The document's bytes without the content of every element of one name (its local name,
// whatever prefix it has): whatever stands between such an element's start tag and its end
// tag (text, CDATA sections, comments, references, elements) goes; every other byte stays. The
// places are those the reader's own parse finds, and the result read again as the reader reads
// it holds nothing in such an element.
struct XmlWithout {
    enum class Failure {
        None,
        OwnEntities,  // the document declares entities: their text can come from outside
        BytePlaces,   // bytes that do not decode without loss: their places cannot be told
        ContentStays, // read again, an element of that name would still hold something
    };
    explicit XmlWithout(const QString& elementName) : name(elementName) {}
    QString name;                    // the elements' local name
    std::optional<QByteArray> bytes; // the bytes without their content, when they can be made
    Failure failure = Failure::None; // else why not
    QString failureText() const;     // that, in German
};
// The intranet's reading, and from the same reading `without`'s bytes (or why they cannot be
// made). Throws XmlError when the document is not well-formed.
XmlNode ParseXml(const QByteArray& bytes, XmlWithout& without);

// Those bytes on their own; throws XmlError when the document is not well-formed or they cannot
// be made (failureText).
QByteArray WithoutElementContent(const QByteArray& bytes, const QString& name);
