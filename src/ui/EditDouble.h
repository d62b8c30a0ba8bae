#pragma once

#include <QLineEdit>
#include <QVariant>
#include <cfloat>

// A decimal field that can be empty. Its value is the number typed (a point or a comma as
// the decimal separator), or Null when the field is empty, holds no number or a number
// outside the range; inputError() then says in German what is wrong with the text (empty for
// an empty field). action() runs when the user types; setting the value or the text by
// code runs nothing. Numbers are written with a point, without grouping.
class EditDouble : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)
    Q_PROPERTY(QVariant minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(QVariant maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(QString inputError READ inputError)
public:
    explicit EditDouble(QWidget* parent = nullptr);

    QVariant value() const;
    void setValue(const QVariant& v); // Null empties the field

    double min() const { return m_min; }
    double max() const { return m_max; }
    void setRange(double min, double max);
    QVariant minimum() const { return m_min; }
    QVariant maximum() const { return m_max; }
    void setMinimum(const QVariant& v) { m_min = v.toDouble(); }
    void setMaximum(const QVariant& v) { m_max = v.toDouble(); }

    // The text as a number in [min, max], or Null.
    static QVariant parse(const QString& text, double min, double max);
    // Why the text is no number in [min, max] (empty when it is one, or when it is empty).
    static QString error(const QString& text, double min, double max);
    QString inputError() const;
    // The number in the field's notation: shortest form, point as separator ("8.33", "10").
    static QString format(double v);

signals:
    void action();

private:
    double m_min = -DBL_MAX;
    double m_max = DBL_MAX;
};
