#include "db/SqlFailureSentence.h"

QString SqlFailureSentence(const SqlExc& e) {
    switch (e.code()) {
    case SqlExc::Full:
        return QStringLiteral("Der Datenträger ist voll: Die Änderung konnte nicht gespeichert "
                              "werden.");
    case SqlExc::ReadOnly:
        return QStringLiteral("Die Datenbank ist schreibgeschützt: Die Änderung konnte nicht "
                              "gespeichert werden.");
    case SqlExc::Busy:
    case SqlExc::Locked:
        return QStringLiteral("Die Datenbank ist von einem anderen Programm gesperrt: Die "
                              "Änderung konnte nicht gespeichert werden.");
    case SqlExc::IoErr:
        return QStringLiteral("Beim Lesen oder Schreiben der Datenbank ist ein Fehler des "
                              "Datenträgers aufgetreten.");
    case SqlExc::Corrupt:
    case SqlExc::NotADb:
        return QStringLiteral("Die Datenbank ist beschädigt.");
    default:
        return QString();
    }
}
