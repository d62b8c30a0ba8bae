#pragma once

#include <QSqlDatabase>
#include <QString>

// Makes every statement that reads a column of a table fail on a connection (all columns when
// none is named), as a damaged or locked file makes a read fail, while the statements that do
// not read it, writes among them, still work. The engine checks it when it prepares a
// statement; statements prepared before are prepared again. Lifted with the object.
class ReadDenied {
public:
    explicit ReadDenied(const QString& table, const QString& column = QString(),
                        const QSqlDatabase& db = QSqlDatabase::database());
    ~ReadDenied();
    ReadDenied(const ReadDenied&) = delete;
    ReadDenied& operator=(const ReadDenied&) = delete;

    // How many reads were refused so far (a test checks that its read was among them).
    int refused() const { return m_refused; }

private:
    static int check(void* self, int action, const char* table, const char* column, const char*,
                     const char*);

    QSqlDatabase m_db;
    QByteArray m_table, m_column;
    int m_refused = 0;
};
