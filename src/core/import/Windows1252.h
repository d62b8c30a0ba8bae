#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Bytes in the Windows code page 1252 of older office programs, one character per byte: the
// ISO-8859-1 characters, but 0x80 to 0x9F hold typographic characters such as "€", "–", "„"
// and "“" instead of control characters. The five bytes the code page leaves free stay the
// control characters of the same number.
QString FromWindows1252(QByteArrayView bytes);

// A text in that code page: the inverse of FromWindows1252; a character it lacks becomes "?".
QByteArray ToWindows1252(QStringView text);
