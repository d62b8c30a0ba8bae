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
        return QStringLiteral("Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm "
                              "benutzt: ") +
               (e.read() ? QStringLiteral("Die Daten konnten nicht gelesen werden.")
                         : QStringLiteral("Die Änderung konnte nicht gespeichert werden.")) +
               QStringLiteral(" Bitte versuchen Sie es noch einmal, wenn das andere Programm "
                              "beendet ist.");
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

QString SqlFailureLines(const QString& what, const SqlExc& e) {
    const QString sentence = SqlFailureSentence(e);
    return what + '\n' + (sentence.isEmpty() ? QString() : sentence + '\n') + e.text();
}
