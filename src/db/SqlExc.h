#pragma once

#include <QString>
#include <stdexcept>

// Raised by the builder-style writes; carries the engine's error text.
class SqlExc : public std::runtime_error {
public:
    explicit SqlExc(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
