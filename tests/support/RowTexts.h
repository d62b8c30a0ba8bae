#pragma once

#include <QString>
#include <QStringList>

class EditGrid;

// Rows as one text each, for comparing lists in one go.

// The grid's rows in grid order, every column (the hidden ones too) joined with ":".
QStringList GridRows(const EditGrid& grid);

// The rows of a query on the default connection, columns joined with "|", Null as "<null>".
QStringList QueryLines(const QString& query);
