#pragma once

#include <QByteArray>
#include <QString>

// Texts taken from an import file. Member lists come as UTF-8, from spreadsheet programs often
// with a byte-order mark in front, or, from older office programs, in the Windows code page
// 1252: a file that begins with the mark or whose bytes are all valid UTF-8 is read as UTF-8,
// any other file one character per byte in code page 1252, so a name reaches the database as
// the file shows it. A file that begins with the UTF-16 byte-order mark (either byte order) is
// UTF-16: the readers take it apart as UTF-8 (OhneBom). Control characters (a NUL, a stray
// carriage return, a form feed) are dropped from every text; a tab stays.
class FileText {
public:
    explicit FileText(const QByteArray& wholeFile);
    QString operator()(const QByteArray& bytes) const;

    // The file's bytes as the readers take them apart: without a leading UTF-8 byte-order
    // mark; a UTF-16 file converted to UTF-8, without its mark.
    static QByteArray OhneBom(const QByteArray& wholeFile);
    // `text` without its control characters other than tab.
    static QString OhneSteuerzeichen(QString text);

private:
    bool m_utf8;
};
