#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

// Raised by the builder-style writes and the raising reads; carries the engine's error text,
// whether the statement failed because another program holds a lock on the database (after the
// busy wait), the engine's primary result code (0 when the failure did not come from the
// engine), and whether the failed statement only read (a query) or was to change something.
class SqlExc : public std::runtime_error {
public:
    explicit SqlExc(const QString& text, bool locked = false, int code = 0, bool read = false)
        : std::runtime_error(text.toStdString()), m_text(text), m_locked(locked), m_code(code),
          m_read(read) {}
    const QString& text() const { return m_text; }
    bool locked() const { return m_locked; }
    int code() const { return m_code; }
    bool read() const { return m_read; }

    // Primary result codes of the engine that the user is told about in words of his own.
    static constexpr int Busy = 5, Locked = 6, ReadOnly = 8, IoErr = 10, Corrupt = 11, Full = 13,
                         NotADb = 26;

    // The failure `err` reports: the engine's text (the driver's when the engine gave none),
    // locked for SQLITE_BUSY (5) and SQLITE_LOCKED (6), also in their extended forms.
    static SqlExc FromError(const QSqlError& err, bool read = false) {
        const int code = err.nativeErrorCode().toInt() & 0xff;
        return SqlExc(err.databaseText().isEmpty() ? err.text() : err.databaseText(),
                      code == Busy || code == Locked, code, read);
    }

private:
    QString m_text;
    bool m_locked = false;
    int m_code = 0;
    bool m_read = false;
};
