#pragma once

#include <QComboBox>
#include <QList>
#include <QVariant>
#include <utility>

// A drop-down list of entries, each a key (an integer or a text) and a shown text. Adding
// entries selects nothing. Its value is the key of the selected entry, Null when none is
// selected. action() runs on a user's choice only: a selection made by code runs nothing.
//
// As a grid's cell editor it keeps a value that matches no entry: setValue() with such a
// key selects nothing but value() returns that key until another entry is selected, so an
// accepted row keeps its cell unchanged.
class DropList : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)
public:
    explicit DropList(QWidget* parent = nullptr);

    DropList& Add(const QVariant& key, const QString& text);
    DropList& Add(const QString& text); // the text is its own key
    void Clear();
    // The list holds exactly these entries (key, text), nothing selected, as after Clear()
    // and Add(). A list that holds them already (the same texts, keys of the same type and
    // value) keeps them and only loses its selection: a page reload that finds a list
    // unchanged costs next to nothing.
    void Fill(const QList<std::pair<QVariant, QString>>& entries);

    int GetCount() const { return count(); }
    int GetIndex() const { return currentIndex(); }
    void SetIndex(int index); // -1 selects nothing
    QVariant GetKey() const;  // Null when nothing is selected
    QVariant GetKey(int index) const;
    QString GetValue() const; // shown text of the selected entry, empty when none
    QString GetValue(int index) const;
    int FindKey(const QVariant& key) const; // -1 when no entry has the key
    // Selects the entry with the key; without one the selection stays as it is (false).
    bool SetKey(const QVariant& key);

    QVariant value() const;
    void setValue(const QVariant& v); // Null selects nothing

    // Keys match when they are equal numbers, or else equal texts (3 matches "3").
    static bool sameKey(const QVariant& a, const QVariant& b);

signals:
    void action();

private:
    void select(int index);

    QVariant m_unlisted; // a value set that matches no entry
};
