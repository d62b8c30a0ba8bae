/*
 * Validator that accepts a text only when every character is in the allowed set, and otherwise
 * rejects it outright, never Intermediate.
 */
#include "ui/CharFilter.h"

CharFilter::CharFilter(const QString& allowed, QObject* parent)
    : QValidator(parent), m_allowed(allowed) {}

QValidator::State CharFilter::validate(QString& input, int&) const {
    return allows(m_allowed, input) ? Acceptable : Invalid;
}

// Empty input passes.
bool CharFilter::allows(const QString& allowed, const QString& input) {
    for (const QChar c : input)
        if (!allowed.contains(c))
            return false;
    return true;
}
