#pragma once

#include <QByteArray>
#include <QList>

// One line of an import file, in the bytes as the file holds them, without its line end.
struct DateiZeile {
    int zeile = 0; // counts the non-empty lines up to this one
    QByteArray bytes;
};

// The non-empty lines of a file of any line length; a line ends at LF, and a CR before it is
// part of the line end (CR LF files read like LF files).
QList<DateiZeile> NichtLeereZeilen(const QByteArray& datei);
