/*
 * An integer field on QAbstractSpinBox whose value lives only in the line edit's text. value()
 * parses that text on every read against m_min..m_max, and inputError() names what is wrong with
 * the same text. setValue and stepBy write the text, and both user typing and stepping emit
 * action. validate only filters characters, so the range is checked when the value is read, not
 * while typing.
 */
#include "ui/EditIntSpin.h"

#include "ui/CharFilter.h"

#include <QLineEdit>
#include <algorithm>

namespace {
// Digits, signs and blanks in any order pass the filter, so "1-2" can be typed; it reads Null and
// gets an error.
const QString kIntChars = QStringLiteral("0123456789+- ");
}

EditIntSpin::EditIntSpin(QWidget* parent) : QAbstractSpinBox(parent) {
    // textEdited fires only for the user's typing, not for setText, so values set by code emit no
    // action.
    connect(lineEdit(), &QLineEdit::textEdited, this, &EditIntSpin::action);
}

QVariant EditIntSpin::parse(const QString& text, int min, int max) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    // Parsing as 64-bit means text such as 3000000000 is read and reported as out of range rather
    // than as not a number.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n < min || n > max)
        return {};
    return int(n);
}

QString EditIntSpin::error(const QString& text, int min, int max) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        return QStringLiteral("\"%1\" ist keine ganze Zahl.").arg(t);
    if (n >= min && n <= max)
        return QString();
    // With both bounds set, the message names the range; with one side open, only the crossed
    // bound is named. For example, with range 1..INT_MAX, "0" is reported as smaller than 1.
    if (min != INT_MIN && max != INT_MAX)
        return QStringLiteral("Die Zahl %1 liegt nicht zwischen %2 und %3.")
            .arg(t)
            .arg(min)
            .arg(max);
    if (n < min)
        return QStringLiteral("Die Zahl %1 ist kleiner als %2.").arg(t).arg(min);
    return QStringLiteral("Die Zahl %1 ist größer als %2.").arg(t).arg(max);
}

QString EditIntSpin::inputError() const {
    return error(text(), m_min, m_max);
}

QVariant EditIntSpin::value() const {
    return parse(text(), m_min, m_max);
}

void EditIntSpin::setValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        setText(QString());
        return;
    }
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // A double counts when it is whole; anything else shows as given (and reads Null).
    if (ok && (v.typeId() != QMetaType::Double || double(n) == v.toDouble()))
        setText(QString::number(n));
    else
        setText(v.toString());
}

QString EditIntSpin::text() const {
    return lineEdit()->text();
}

void EditIntSpin::setText(const QString& text) {
    lineEdit()->setText(text);
}

void EditIntSpin::setRange(int min, int max) {
    m_min = min;
    // A max below min collapses the range, so setRange(5, 3) gives 5..5.
    m_max = std::max(min, max);
}

void EditIntSpin::setSpin(bool on) {
    m_spin = on;
    setButtonSymbols(on ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

void EditIntSpin::stepBy(int steps) {
    if (!m_spin || isReadOnly())
        return;
    // A number outside the range steps back into it; an empty field or one without a
    // number starts from 0, brought into the range.
    const QVariant v = parse(text(), INT_MIN, INT_MAX);
    qlonglong n;
    if (v.isValid())
        n = qlonglong(v.toInt()) + steps;
    else
        n = std::clamp<qlonglong>(0, m_min, m_max);
    n = std::clamp<qlonglong>(n, m_min, m_max);
    setText(QString::number(n));
    // Selecting the stepped number lets the next typed digit replace it.
    lineEdit()->selectAll();
    emit action();
}

QAbstractSpinBox::StepEnabled EditIntSpin::stepEnabled() const {
    if (!m_spin || isReadOnly() || !isEnabled())
        return StepNone;
    const QVariant v = value();
    if (!v.isValid())
        return StepUpEnabled | StepDownEnabled;
    StepEnabled e = StepNone;
    if (v.toInt() < m_max)
        e |= StepUpEnabled;
    if (v.toInt() > m_min)
        e |= StepDownEnabled;
    return e;
}

QValidator::State EditIntSpin::validate(QString& input, int&) const {
    return CharFilter::allows(kIntChars, input) ? QValidator::Acceptable : QValidator::Invalid;
}

void EditIntSpin::fixup(QString&) const {}
