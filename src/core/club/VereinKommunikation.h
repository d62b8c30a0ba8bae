#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The club's communication links (VERBINDUNG rows with IstPerson 0) and the two e-mail checks
// of the club-data upload.
namespace VereinKommunikation {

// One link of the club: id, kind name, link text, release.
struct Verbindung {
    int id = 0;
    QString art;
    QVariant verbindungStr;
    QVariant freigabe;
};
// The club's links ordered by kind number; a link of an unknown kind is left out.
QList<Verbindung> Lese(int verein);

// Writers; each raises SqlExc. Empty texts are stored as NULL.
int Insert(int verein, int art, const QVariant& verbindungStr, const QVariant& freigabe);
void Update(int id, int art, const QVariant& verbindungStr, const QVariant& freigabe);
void Remove(int id);

// The e-mail checks before the club upload decide whether it is sent: a failed read raises
// SqlExc, it is never "no e-mail".
// Whether the club has a link of kind "E-Mail" or "E-Mail dienstlich" (the text is not
// looked at).
bool EmailVorhandenGeschaeftsstelle(int verein);
// Whether the first holder of function 20 whose function has no end has such a link.
bool EmailVorhandenPostanschrift(int verein);

} // namespace VereinKommunikation
