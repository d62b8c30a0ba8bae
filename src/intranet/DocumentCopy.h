#pragma once

#include <QByteArray>
#include <QString>

// Copies of the documents exchanged with the intranet ("kvqdat.xml", "be.xml", "export_be.xml",
// "export_verein.xml") are kept in the working directory. A copy that cannot be written is
// skipped: the exchange itself has already been done.
namespace DocumentCopy {
enum class Access { Default, OwnerOnly };
void Save(const QString& name, const QByteArray& document, Access access = Access::Default);
} // namespace DocumentCopy
