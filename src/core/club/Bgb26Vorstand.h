#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>

// The function kinds that form a club's board under § 26 BGB (VereinBGB26: Organisation = the
// club, Funktion = the kind number). Rows of the readers: kind number (Art), kind name.

// Every kind of FUNKTION that is not one of the club's, in the database's order.
QList<QVariantList> LeseVerfuegbareFunktionen(const QVariant& verein);
// The club's kinds that have a FUNKTION row, by kind number.
QList<QVariantList> LeseBgb26Funktionen(const QVariant& verein);

// Raise SqlExc when the write fails.
void NeueBgb26Funktion(int verein, int art);
void LoescheBgb26Funktion(int verein, int art);
