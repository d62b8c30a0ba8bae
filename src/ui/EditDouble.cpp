/*
 * Number line edit whose value() and error() both go through parse(), with the range kept in m_min
 * and m_max.
 */
#include "ui/EditDouble.h"

#include "ui/CharFilter.h"

#include <algorithm>
#include <cmath>

EditDouble::EditDouble(QWidget* parent) : QLineEdit(parent) {
    setValidator(new CharFilter(QStringLiteral("0123456789+-.,eE "), this));
    connect(this, &QLineEdit::textEdited, this, &EditDouble::action);
}

QVariant EditDouble::parse(const QString& text, double min, double max) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // "1.234,5" has both separators and is refused rather than guessed.
    if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.')))
        return {}; // no thousands separators
    // A comma is taken as the decimal point: "8,33" reads as 8.33.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok); // always the C notation, whatever the locale
    // Infinite or NaN results never count as a number.
    if (!ok || !std::isfinite(d) || d < min || d > max)
        return {};
    return d;
}

QString EditDouble::error(const QString& text, double min, double max) {
    const QString t = text.trimmed();
    if (t.isEmpty() || parse(t, min, max).isValid())
        return QString();
    // Order of checks: not a number at all, then outside both set bounds, then which single bound
    // was crossed.
    if (!parse(t, -DBL_MAX, DBL_MAX).isValid())
        return QStringLiteral("\"%1\" ist keine Zahl.").arg(t);
    if (min != -DBL_MAX && max != DBL_MAX)
        return QStringLiteral("Die Zahl %1 liegt nicht zwischen %2 und %3.")
            .arg(t, format(min), format(max));
    // Parsing with only the lower bound succeeds exactly when the number is too large.
    if (parse(t, min, DBL_MAX).isValid())
        return QStringLiteral("Die Zahl %1 ist größer als %2.").arg(t, format(max));
    return QStringLiteral("Die Zahl %1 ist kleiner als %2.").arg(t, format(min));
}

QString EditDouble::inputError() const {
    return error(text(), m_min, m_max);
}

QString EditDouble::format(double v) {
    return QString::number(v, 'g', 15);
}

QVariant EditDouble::value() const {
    return parse(text(), m_min, m_max);
}

void EditDouble::setValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        setText(QString());
        return;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A value that is no number is shown as its text.
    setText(ok ? format(d) : v.toString());
}

void EditDouble::setRange(double min, double max) {
    m_min = min;
    // max is raised to min when given lower: setRange(5, 1) allows only 5.
    m_max = std::max(min, max);
}
