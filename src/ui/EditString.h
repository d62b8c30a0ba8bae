#pragma once

#include <QLineEdit>
#include <QVariant>

// A one-line text field. Its value is its text; action() runs when the user types (setting
// the text or the value by code runs nothing).
class EditString : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)
public:
    explicit EditString(QWidget* parent = nullptr);

    QVariant value() const;
    void setValue(const QVariant& v); // Null gives the empty text

signals:
    void action();
};
