#pragma once

#include <QString>
#include <QValidator>

// Lets only the given characters into a text field. Any text made of them is acceptable
// (whether it is a valid value is the field's own business), so Enter and focus changes are
// never held up by half-typed input.
class CharFilter : public QValidator {
    Q_OBJECT
public:
    CharFilter(const QString& allowed, QObject* parent);
    State validate(QString& input, int& pos) const override;
    static bool allows(const QString& allowed, const QString& input);

private:
    QString m_allowed;
};
