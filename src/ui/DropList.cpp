/*
 * Combo box keyed by QVariant. m_unlisted holds a value set by code that matched no entry, until
 * an Add() with that key, a user's choice, SetIndex, SetKey or Clear replaces it. Every selection
 * by code goes through select(), which emits no activated, so action() stays reserved for the
 * user's own choice.
 */
#include "ui/DropList.h"

namespace {
// Numeric variant types, compared by value in sameKey.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}
} // namespace

DropList::DropList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int) {
        // A user's choice replaces any value that matched no entry.
        m_unlisted = QVariant();
        emit action();
    });
}

bool DropList::sameKey(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid() || a.isNull() || b.isNull())
        return false;
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

void DropList::select(int index) {
    // currentIndexChanged may fire; activated (the user's choice) never does here.
    setCurrentIndex(index);
}

DropList& DropList::Add(const QVariant& key, const QString& text) {
    const bool none = currentIndex() < 0;
    addItem(text, key);
    // A key set before its entry existed is selected when the entry arrives: setValue(7) then
    // Add(7, "x") selects "x".
    if (m_unlisted.isValid() && sameKey(m_unlisted, key)) {
        m_unlisted = QVariant();
        select(count() - 1);
    } else if (none && currentIndex() >= 0) {
        select(-1); // the combo box selects the first entry of an empty list by itself
    }
    return *this;
}

DropList& DropList::Add(const QString& text) {
    return Add(QVariant(text), text);
}

void DropList::Clear() {
    m_unlisted = QVariant();
    clear();
}

void DropList::Fill(const QList<std::pair<QVariant, QString>>& entries) {
    bool same = count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i) {
        const QVariant key = itemData(i);
        // Stricter than sameKey: 3 and "3" differ here, so such a list is rebuilt.
        same = itemText(i) == entries[i].second && key.userType() == entries[i].first.userType() &&
               key == entries[i].first;
    }
    if (same) {
        // Unchanged list: only the selection and any unlisted value are dropped.
        SetIndex(-1);
        return;
    }
    Clear();
    for (const auto& [key, text] : entries)
        Add(key, text);
}

void DropList::SetIndex(int index) {
    m_unlisted = QVariant();
    // Out-of-range indexes select nothing rather than failing.
    select(index >= 0 && index < count() ? index : -1);
}

QVariant DropList::GetKey() const {
    return GetKey(currentIndex());
}

QVariant DropList::GetKey(int index) const {
    return index >= 0 && index < count() ? itemData(index) : QVariant();
}

QString DropList::GetValue() const {
    return GetValue(currentIndex());
}

QString DropList::GetValue(int index) const {
    return index >= 0 && index < count() ? itemText(index) : QString();
}

int DropList::FindKey(const QVariant& key) const {
    for (int i = 0; i < count(); ++i)
        if (sameKey(itemData(i), key))
            return i;
    return -1;
}

bool DropList::SetKey(const QVariant& key) {
    const int i = FindKey(key);
    if (i < 0)
        return false;
    m_unlisted = QVariant();
    select(i);
    return true;
}

QVariant DropList::value() const {
    if (currentIndex() >= 0)
        return GetKey();
    return m_unlisted;
}

void DropList::setValue(const QVariant& v) {
    const bool given = v.isValid() && !v.isNull();
    const int i = given ? FindKey(v) : -1;
    select(i);
    // Only a given key that no entry has is kept; a matched key or Null clears it.
    m_unlisted = (given && i < 0) ? v : QVariant();
}
