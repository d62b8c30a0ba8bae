#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The check of a downloaded answer before it is read into the database and kept as the copy:
// only a document of the kind the download asks for, with something in it to store, may
// replace what is stored.
namespace DownloadDokument {

enum class Art {
    LoginDokument, // root kvqdat with the user (logininfo/benutzer)
    Bestand,       // root kvqdat with at least one club (kvqperspectives/perspective)
};

// Why the answer is no document of that kind to store, in German (a parser's own text follows
// on a line of its own); nothing for a document to read.
std::optional<QString> Fehler(const QByteArray& answer, Art art);

} // namespace DownloadDokument
