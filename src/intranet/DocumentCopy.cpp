#include "intranet/DocumentCopy.h"

#include <QDir>
#include <QFile>

namespace DocumentCopy {

void Save(const QString& name, const QByteArray& document, Access access) {
    QFile file(QDir::current().filePath(name));
    if (access == Access::OwnerOnly) {
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly))
            return;
        file.setPermissions(ownerOnly);
    } else if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return;
    }
    file.write(document);
}

} // namespace DocumentCopy
