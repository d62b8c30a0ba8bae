#pragma once

#include "core/XmlTree.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The check of a downloaded answer before it is read into the database and kept as the copy:
// only a document with something in it to store may replace what is stored. A document is
// judged by what it holds; its root is its first element, whatever its name.
namespace DownloadDokument {

enum class Art {
    LoginDokument, // logininfo with the user who logged in and a password hash
    Bestand,       // kvqperspectives with at least one club stored here, or with none
};

// An answer read once: the tree that is checked and stored, and for the login document the
// copy without the password hash, made from the same reading.
struct Dokument {
    XmlNode baum;
    XmlWithout ohneHash{QStringLiteral("userMD5")}; // the login document's copy
    // The failure is the database's: the stored clubs could not be read for the check. The
    // answer itself is a document of its kind.
    bool datenbankFehler = false;
};

// Why the answer is no document of that kind to store, in German (a parser's own text follows
// on a line of its own); nothing for a document to read. An empty text: nothing to store and
// nothing to say (a census whose kvqperspectives names no club). `benutzer` is the user whose
// login the intranet confirmed (the login document must be that user's). `gelesen`, when given,
// receives what the check read.
std::optional<QString> Fehler(const QByteArray& answer, Art art, const QString& benutzer,
                              Dokument* gelesen = nullptr);

} // namespace DownloadDokument
