#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>

// German order of names and a name filter that ignores case beyond ASCII, registered on the
// club database's SQLite connection (SQLite itself orders bytes and folds ASCII letters only).
//
//   collation DEUTSCH   "order by NachName collate DEUTSCH": letters in German order, case
//                       ignored; Ä with A, Ö with O, Ü with U, ß as ss, other accented Latin
//                       letters with their base letter. Names equal so far put the plain letter
//                       before the accented one (Muller, Müller; Strasse, Straße), then lower
//                       case before upper case; texts that still tie go by their bytes, so the
//                       order is total.
//   function KLEIN(x)   x in lower case for every letter (NULL stays NULL):
//                       "KLEIN(NachName) like KLEIN(?)" finds "Überall" for "ü"; "ß" matches
//                       itself only, "%" and "_" keep their pattern meaning.
class GermanCollation {
public:
    static constexpr const char* Collation = "DEUTSCH";
    static constexpr const char* LowerFunction = "KLEIN";

    // Registers both on the connection; false when the connection is not an open SQLite one.
    // The SQLite library linked here must be the one of Qt's driver (Debian's Qt uses the
    // system library).
    static bool Register(const QSqlDatabase& db);

    // The collation on two UTF-8 texts: less than, equal to or greater than 0.
    static int Compare(QByteArrayView a, QByteArrayView b);
};
