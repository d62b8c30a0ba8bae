#include "ui/LayoutBuilder.h"

#include "ui/ReadingOrder.h"
#include "ui/StaticText.h"

#include "ui/Switch.h"

#include <QAbstractButton>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPalette>

namespace {

// Sets a property the control declares; a setting the control cannot take is a layout fault.
void setDeclared(QWidget* w, const char* name, const QVariant& value) {
    if (w->metaObject()->indexOfProperty(name) < 0 || !w->setProperty(name, value))
        qWarning("LayoutBuilder: %s (%s) takes no %s", qPrintable(w->objectName()),
                 w->metaObject()->className(), name);
}

void applyCaption(QWidget* w, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(caption);
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        box->setTitle(caption);
    else if (auto* sw = qobject_cast<Switch*>(w))
        sw->SetLabel(caption);
    else
        qWarning("LayoutBuilder: %s (%s) has no caption", qPrintable(w->objectName()),
                 w->metaObject()->className());
}

void applyInk(QWidget* w, const QColor& ink) {
    QPalette pal = w->palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole r :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(g, r, ink);
    w->setPalette(pal);
}

void applyAlign(QWidget* w, Qt::Alignment align) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (!(align & Qt::AlignVertical_Mask))
            align |= Qt::AlignVCenter; // captions stay vertically centred
        label->setAlignment(align);
        return;
    }
    setDeclared(w, "alignment", QVariant::fromValue(align));
}

} // namespace

LayoutBuilder::LayoutBuilder(QWidget* page, QSize designSize)
    : m_page(page), m_layout(new AnchorLayout(page, designSize)) {
    // Tab follows the reading order of the page once it is complete and shown.
    ReadingOrder::ApplyOnShow(page);
}

QSize LayoutBuilder::size() const {
    return m_layout->sizeHint();
}

void LayoutBuilder::applySize() {
    m_page->setMinimumSize(size());
    m_page->resize(size());
}

void LayoutBuilder::adopt_(QWidget* w) {
    // Re-parenting appends the widget to the page's children and to the end of the focus
    // chain, as if it had been built now.
    if (w->parentWidget() == m_page)
        w->setParent(nullptr);
    w->setParent(m_page);
}

void LayoutBuilder::place_(QWidget* w, const QString& memberName, const QRect& place,
                           const ItemSettings& s) {
    const int index = m_index++;
    const QString unnamed = QStringLiteral("dv___%1").arg(index);
    if (memberName.startsWith(QLatin1String("dv___")) && memberName != unnamed)
        qWarning("LayoutBuilder: item %d is named %s", index, qPrintable(memberName));
    w->setObjectName(memberName.isEmpty() ? unnamed : memberName);

    if (!s.caption.isEmpty())
        applyCaption(w, s.caption);
    if (s.bold || s.italic || s.fontHeight > 0) {
        QFont f = w->font();
        if (s.bold)
            f.setBold(true);
        if (s.italic)
            f.setItalic(true);
        if (s.fontHeight > 0)
            f.setPixelSize(std::max(1, AnchorLayout::scaled(s.fontHeight)));
        w->setFont(f);
    }
    if (s.ink)
        applyInk(w, *s.ink);
    if (s.align)
        applyAlign(w, *s.align);
    if (s.min.isValid())
        setDeclared(w, "minimum", s.min);
    if (s.max.isValid())
        setDeclared(w, "maximum", s.max);
    if (s.readOnly)
        setDeclared(w, "readOnly", true);
    if (s.maxChars > 0)
        setDeclared(w, "maxLength", s.maxChars);
    if (s.password)
        setDeclared(w, "echoMode", QVariant::fromValue(QLineEdit::Password));

    m_layout->addAnchored(w, place, s.h, s.v);
    // Captions and the values that the program shows in static texts are shown whole.
    if (!s.caption.isEmpty() || qobject_cast<StaticText*>(w))
        m_layout->fitCaption(w);

    // Until the page is shown, the focus order is item order (widgets that take no focus are
    // left out of the chain); from then on it is the reading order.
    if (w->focusPolicy() != Qt::NoFocus || w->focusProxy()) {
        if (m_lastInFocusChain)
            QWidget::setTabOrder(m_lastInFocusChain, w);
        m_lastInFocusChain = w;
    }
}
