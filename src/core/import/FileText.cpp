#include "core/import/FileText.h"

FileText::FileText(const QByteArray& wholeFile) {
    // Bytes that are not UTF-8 become replacement characters and do not come back.
    m_utf8 = QString::fromUtf8(wholeFile).toUtf8() == wholeFile;
}

QString FileText::operator()(const QByteArray& bytes) const {
    return m_utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}
