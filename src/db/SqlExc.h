#pragma once

#include <QString>
#include <stdexcept>

// Raised by the builder-style writes; carries the engine's error text, and whether the write
// failed because another program holds a lock on the database (after the busy wait).
class SqlExc : public std::runtime_error {
public:
    explicit SqlExc(const QString& text, bool locked = false)
        : std::runtime_error(text.toStdString()), m_text(text), m_locked(locked) {}
    const QString& text() const { return m_text; }
    bool locked() const { return m_locked; }

private:
    QString m_text;
    bool m_locked = false;
};
