#pragma once

#include <QByteArray>
#include <QString>

// Copies of the documents exchanged with the intranet ("kvqdat.xml", "be.xml", "export_be.xml",
// "export_verein.xml") are kept in the working directory. They hold personal data and are
// readable by their owner only. A copy is written to a temporary file beside it and takes the
// old one's place only when it was written whole (core/TemporaryCopy; a link in its place is
// written through): when that fails, the old copy stays and the user is told (the exchange
// itself has already been done).
namespace DocumentCopy {
bool Save(const QString& name, const QByteArray& document);
// A document saved to a file the user chose, written the same way; a failure is said, and a
// file that stood there stays as it was.
bool SaveAs(const QString& path, const QByteArray& document);
} // namespace DocumentCopy
