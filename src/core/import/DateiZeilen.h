#pragma once

#include <QByteArray>
#include <QList>

// One line of an import file, in the bytes as the file holds them, without its line end.
struct DateiZeile {
    int zeile = 0; // counts the non-empty lines up to this one
    QByteArray bytes;
};

// The non-empty lines of a file of any line length; a line ends at LF, at CR LF or at a CR
// alone (as older office programs write), so files of each kind read alike.
QList<DateiZeile> NichtLeereZeilen(const QByteArray& datei);
