#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringConverter>
#include <optional>

// Texts taken from an import file. Member lists come as UTF-8, from spreadsheet programs often
// with a byte-order mark in front, as UTF-16 with or without its mark, or, from older office
// programs, in the Windows code page 1252; a list put together from several sources mixes the
// two single-byte forms. A file that begins with the UTF-8 mark is UTF-8 throughout. A file that
// begins with the UTF-16 mark (either byte order), or whose zero bytes show UTF-16 without one
// (Utf16OhneMarke), is UTF-16: the readers take it apart as UTF-8 (OhneBom). In any other file
// every well-formed UTF-8 sequence is UTF-8 and every other byte one character of code page 1252
// (Utf8Else1252), so a single stray byte is read as that byte and the letters around it, in its
// line and the others, stay as they are. Control characters (a NUL, a stray carriage return, a
// form feed) are dropped from every text; a tab stays.
class FileText {
public:
    explicit FileText(const QByteArray& wholeFile);
    // One line (or a part of one) of the file as OhneBom gives it.
    QString operator()(const QByteArray& bytes) const;

    // The file's bytes as the readers take them apart: without a leading UTF-8 byte-order
    // mark; a UTF-16 file converted to UTF-8, without its mark.
    static QByteArray OhneBom(const QByteArray& wholeFile);
    // `text` without its control characters other than tab.
    static QString OhneSteuerzeichen(QString text);
    // `bytes` decoded, line ends kept: every well-formed UTF-8 sequence (no overlong form, no
    // surrogate) as UTF-8, every byte that begins none as code page 1252. Text in the code page
    // alone reads as the code page, but where a letter such as "Ä" or "ß" stands directly
    // before a sign of 0x80 to 0xBF ("–", "©"): that pair is a UTF-8 sequence and read so.
    static QString Utf8Else1252(QByteArrayView bytes);
    // The same rule for any single-byte code of the other bytes: code page 1252 for files of
    // office programs, ISO-8859-1 for the intranet's documents. `single`, when given, receives
    // the places in the text of the characters read from single bytes, in ascending order.
    enum class Einzelbyte { Windows1252, Latin1 };
    static QString Utf8Sonst(QByteArrayView bytes, Einzelbyte einzelbyte,
                             QList<qsizetype>* single = nullptr);
    // The byte order of UTF-16 without a byte-order mark, told by its zero bytes: the letters,
    // digits, separators and line ends of a member list lie below U+0100, so in UTF-16 one byte
    // of most pairs is zero, always the same one, and the other byte hardly ever. None for
    // anything else (a NUL or two in a UTF-8 file, a file of zero bytes only).
    static std::optional<QStringConverter::Encoding> Utf16OhneMarke(QByteArrayView bytes);

private:
    bool m_utf8;
};
