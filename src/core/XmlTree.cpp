#include "core/XmlTree.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

const XmlNode& emptyNode() {
    static const XmlNode empty;
    return empty;
}

// Control characters (other than tab, line feed, carriage return) travel through the parser
// as private-use characters U+E000 + code.
constexpr char16_t ControlBase = 0xE000;

bool isMappedControl(uint code) {
    return code < 32 && code != 9 && code != 10 && code != 13;
}

QString mapControlReferences(const QString& text) {
    static const QRegularExpression ref(QStringLiteral("&#(x[0-9A-Fa-f]+|[0-9]+);"));
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    auto it = ref.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString num = m.captured(1);
        bool ok = false;
        const uint code = num.startsWith('x') ? num.mid(1).toUInt(&ok, 16) : num.toUInt(&ok, 10);
        if (!ok || !isMappedControl(code))
            continue;
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QStringLiteral("&#x%1;").arg(ControlBase + code, 0, 16);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QString unmapControls(QString s) {
    for (QChar& c : s)
        if (c.unicode() >= ControlBase && c.unicode() < ControlBase + 32 &&
            isMappedControl(c.unicode() - ControlBase))
            c = QChar(c.unicode() - ControlBase);
    return s;
}

} // namespace

class XmlTreeBuilder {
public:
    static XmlNode parse(const QByteArray& bytes) {
        XmlNode doc;
        if (bytes.trimmed().isEmpty())
            return doc;
        QXmlStreamReader reader(mapControlReferences(QString::fromLatin1(bytes)));
        QList<XmlNode*> stack{&doc};
        QString pendingText;
        auto flushText = [&] {
            if (!pendingText.isEmpty() && !pendingText.trimmed().isEmpty()) {
                XmlNode t;
                t.m_type = XmlNode::Type::Text;
                t.m_text = unmapControls(pendingText);
                stack.last()->m_children.append(t);
            }
            pendingText.clear();
        };
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                flushText();
                XmlNode e;
                e.m_type = XmlNode::Type::Element;
                e.m_name = reader.name().toString();
                for (const auto& a : reader.attributes())
                    e.m_attrs.append(
                        {a.qualifiedName().toString(), unmapControls(a.value().toString())});
                stack.last()->m_children.append(e);
                stack.append(&stack.last()->m_children.last());
                break;
            }
            case QXmlStreamReader::EndElement:
                flushText();
                stack.removeLast();
                break;
            case QXmlStreamReader::Characters:
                pendingText += reader.text();
                break;
            default:
                break;
            }
        }
        if (reader.hasError())
            throw XmlError{reader.errorString()};
        return doc;
    }
};

XmlNode ParseXml(const QByteArray& bytes) {
    return XmlTreeBuilder::parse(bytes);
}

QString XmlNode::Attr(const QString& name) const {
    for (const auto& [n, v] : m_attrs)
        if (n == name)
            return v;
    return QString();
}

const XmlNode& XmlNode::Node(int i) const {
    if (i < 0 || i >= m_children.size())
        return emptyNode();
    return m_children[i];
}

const XmlNode& XmlNode::operator[](const QString& tag) const {
    for (const XmlNode& c : m_children)
        if (c.IsElement() && c.m_name == tag)
            return c;
    return emptyNode();
}

QString XmlNode::GetText() const {
    if (!m_children.isEmpty() && m_children.first().IsText())
        return m_children.first().m_text;
    return QString();
}

const XmlNode& XmlNode::FirstElement() const {
    for (const XmlNode& c : m_children)
        if (c.IsElement())
            return c;
    return emptyNode();
}

QList<const XmlNode*> XmlNode::Elements() const {
    QList<const XmlNode*> out;
    for (const XmlNode& c : m_children)
        if (c.IsElement())
            out.append(&c);
    return out;
}
