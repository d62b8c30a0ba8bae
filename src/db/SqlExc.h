#pragma once

#include <QSqlError>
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

    // The failure `err` reports: the engine's text (the driver's when the engine gave none),
    // locked for SQLITE_BUSY (5) and SQLITE_LOCKED (6), also in their extended forms.
    static SqlExc FromError(const QSqlError& err) {
        const int code = err.nativeErrorCode().toInt() & 0xff;
        return SqlExc(err.databaseText().isEmpty() ? err.text() : err.databaseText(),
                      code == 5 || code == 6);
    }

private:
    QString m_text;
    bool m_locked = false;
};
