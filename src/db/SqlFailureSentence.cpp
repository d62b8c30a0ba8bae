/*
 * Turns a database failure into German sentences for the user. SqlFailureSentence picks a sentence
 * by the engine's primary result code. SqlFailureWithoutSentence chooses by the method named in a
 * log tag, or else by whether the failed statement only read. SqlFailureLines stacks a caller's
 * heading, the code sentence when there is one, and the engine's text.
 */
#include "db/SqlFailureSentence.h"

#include <QStringList>

QString SqlFailureSentence(const SqlExc& e) {
    // code() is already the primary code, because FromError masks with 0xff. An extended code such
    // as 261 arrives here as 5 (261 & 0xff) and is handled as Busy.
    switch (e.code()) {
    case SqlExc::Full:
        return QStringLiteral("Der Datenträger ist voll: Die Änderung konnte nicht gespeichert "
                              "werden.");
    case SqlExc::ReadOnly:
        return QStringLiteral("Die Datenbank ist schreibgeschützt: Die Änderung konnte nicht "
                              "gespeichert werden.");
    // Both lock codes share one sentence. Only its middle part changes with read(): data not read,
    // or change not stored.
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
    // Code 0 (a failure that did not come from the engine) and every unlisted code give an empty
    // text, which SqlFailureLines leaves out.
    default:
        return QString();
    }
}

namespace {
// The method a tag names: "[ZelvorMain::SaveAdresse " -> "SaveAdresse".
QString methode(const QString& tag) {
    // lastIndexOf takes the last qualifier, so "[A::B::CheckUser]" yields "CheckUser". A tag
    // without "::" gives an empty name that matches neither list.
    const qsizetype start = tag.lastIndexOf(QLatin1String("::"));
    if (start < 0)
        return QString();
    qsizetype end = start + 2;
    // Scanning stops at the first character that is not a letter, digit or underscore, such as the
    // space or bracket closing the tag.
    while (end < tag.size() && (tag[end].isLetterOrNumber() || tag[end] == u'_'))
        ++end;
    return tag.mid(start + 2, end - start - 2);
}
} // namespace

QString SqlFailureWithoutSentence(const QString& tag, const SqlExc& e) {
    // The pieces of the intranet's club data (the login document and a club record): read
    // whole or not at all.
    static const QStringList Vereinsdaten = {"ParseLoginInfo",
                                             "ClearSportArten",
                                             "InsertSportArt",
                                             "ClearFunktionen",
                                             "InsertFunktionsArt",
                                             "SaveUser",
                                             "ProcVerein",
                                             "SaveVereinAllg",
                                             "SaveVereinFachverband",
                                             "SaveBankVerbind",
                                             "SaveFreisetellung",
                                             "SaveVerbindung",
                                             "SaveAdresse",
                                             "SavePerson",
                                             "SavePers_Ver",
                                             "SaveFunktionVerbindung",
                                             "ProcV26BGB",
                                             "ProcPerson",
                                             "ClearVereinVorstand",
                                             "ClearVerein",
                                             "UpdateOldReferences"};
    // Checked after the club-data list; a name present in both would get the club-data sentence.
    static const QStringList Benutzer = {"CheckUser", "GetUserMD5"};
    const QString name = methode(tag);
    // The list checks come before the read flag, so these methods get their own sentence whether
    // the statement read or wrote.
    if (Vereinsdaten.contains(name))
        return QStringLiteral("Die Vereinsdaten aus dem Intranet konnten nicht gespeichert "
                              "werden. Es wurde nichts davon übernommen: Die gespeicherten Daten "
                              "bleiben, wie sie vor dem Laden waren.");
    if (Benutzer.contains(name))
        return QStringLiteral("Die gespeicherten Benutzer konnten nicht aus der Datenbank "
                              "gelesen werden, das Passwort wurde nicht geprüft. Es wurde nichts "
                              "geändert.");
    // Any other command: a failed read changed nothing, a failed change stored nothing of it
    // (its transaction is rolled back).
    if (e.read())
        return QStringLiteral("Die Daten konnten nicht aus der Datenbank gelesen werden. Es wurde "
                              "nichts geändert.");
    // Reached for a statement that was to change something, including any tag whose method is in
    // neither list.
    return QStringLiteral("Die Änderung konnte nicht in der Datenbank gespeichert werden. Es "
                          "wurde nichts davon gespeichert: Die Daten bleiben, wie sie vorher "
                          "waren.");
}

QString SqlFailureLines(const QString& what, const SqlExc& e) {
    const QString sentence = SqlFailureSentence(e);
    // With code 0 the result is the heading and the engine text on two lines. With a known code,
    // the sentence sits on its own line between them.
    return what + '\n' + (sentence.isEmpty() ? QString() : sentence + '\n') + e.text();
}
