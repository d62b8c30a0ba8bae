/*
 * Holds value and button pairs whose buttons sit in one exclusive group, laid out in a row. Only
 * the group's click signal becomes action(), so setValue emits nothing.
 */
#include "ui/Switch.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

Switch::Switch(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::buttonClicked, this, &Switch::action);
}

void Switch::SetLabel(const QString& lines) {
    // Deleting the old buttons also removes them from the group.
    for (const Case& c : m_cases)
        delete c.button;
    m_cases.clear();
    // Example: "Ja\nNein" makes two cases valued 0 and 1, and an empty text still yields one case
    // with an empty label.
    const QStringList texts = lines.split(QLatin1Char('\n'));
    for (int i = 0; i < texts.size(); ++i)
        Add(i, texts[i]);
}

Switch& Switch::Add(const QVariant& value, const QString& text) {
    auto* b = new QRadioButton(text, this);
    layout()->addWidget(b);
    m_group->addButton(b);
    // The first case takes the focus for the whole switch.
    if (m_cases.isEmpty())
        setFocusProxy(b);
    m_cases.append({value, b});
    return *this;
}

QRadioButton* Switch::caseButton(int index) const {
    return index >= 0 && index < m_cases.size() ? m_cases[index].button : nullptr;
}

QVariant Switch::value() const {
    for (const Case& c : m_cases)
        if (c.button->isChecked())
            return c.value;
    // With no button checked the value is an invalid QVariant.
    return {};
}

void Switch::setValue(const QVariant& v) {
    // Exclusive groups refuse to uncheck their checked button: lift that for a Null value.
    m_group->setExclusive(false);
    for (const Case& c : m_cases)
        c.button->setChecked(v.isValid() && c.value == v);
    m_group->setExclusive(true);
}
