#pragma once

#include <QAbstractSpinBox>
#include <QVariant>
#include <climits>

// An integer field with spin buttons that can be empty. Its value is the number typed, or
// Null when the field is empty, holds no whole number or a number outside the range;
// inputError() then says in German what is wrong with the text (empty for an empty field).
// Only digits, signs and blanks can be typed. action() runs when the user types or steps;
// setting the value or the text by code runs nothing. Numbers are written in plain digits.
class EditIntSpin : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)
    Q_PROPERTY(QVariant minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(QVariant maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(QString inputError READ inputError)
public:
    explicit EditIntSpin(QWidget* parent = nullptr);

    QVariant value() const;
    void setValue(const QVariant& v); // Null empties the field
    QString text() const;
    void setText(const QString& text);

    int min() const { return m_min; }
    int max() const { return m_max; }
    void setMin(int min) { m_min = min; }
    void setMax(int max) { m_max = max; }
    void setRange(int min, int max);
    QVariant minimum() const { return m_min; }
    QVariant maximum() const { return m_max; }
    void setMinimum(const QVariant& v) { setMin(v.toInt()); }
    void setMaximum(const QVariant& v) { setMax(v.toInt()); }

    // The text as a number in [min, max], or Null.
    static QVariant parse(const QString& text, int min, int max);
    // Why the text is no number in [min, max] (empty when it is one, or when it is empty).
    static QString error(const QString& text, int min, int max);
    QString inputError() const;

    void stepBy(int steps) override;

signals:
    void action();

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void setSpin(bool on); // EditInt switches the buttons off

private:
    int m_min = INT_MIN;
    int m_max = INT_MAX;
    bool m_spin = true;
};
