#pragma once

#include <QByteArray>
#include <QString>

// Texts taken from an import file. Member lists come as UTF-8 or, from older office programs,
// as ISO-8859-1: a file whose bytes are all valid UTF-8 is read as UTF-8, any other file one
// character per byte, so a name reaches the database as the file shows it.
class FileText {
public:
    explicit FileText(const QByteArray& wholeFile);
    QString operator()(const QByteArray& bytes) const;
    bool isUtf8() const { return m_utf8; }

private:
    bool m_utf8;
};
