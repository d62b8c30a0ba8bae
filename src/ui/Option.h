#pragma once

#include <QCheckBox>
#include <QVariant>

// A check box whose value is 1 (set) or 0 (unset). action() runs when the user toggles it;
// setting the value by code runs nothing.
class Option : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)
public:
    explicit Option(QWidget* parent = nullptr);

    int Get() const { return isChecked() ? 1 : 0; }
    void Set(int v) { setChecked(v != 0); }

    QVariant value() const { return Get(); }
    void setValue(const QVariant& v) { Set(v.isValid() && !v.isNull() ? v.toInt() : 0); }

signals:
    void action();
};
