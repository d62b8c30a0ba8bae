/*
 * Reads the board file's fixed-length records and builds one DosbVorstandSatz per record. Each
 * field is taken by byte offset and length, as trimmed ISO-8859-1 text, as a number or as a date.
 * The communication fields come from the Verbindungsfelder table, so only the filled ones become
 * links, each tagged with its kind.
 */
#include "core/import/DosbVorstand.h"

#include "core/ScanDatum.h"
#include "core/ScanInt.h"
#include "core/import/DosbSaetze.h"

namespace {
constexpr qsizetype VorstandSatzLaenge = 637;

QString text(const QByteArray& satz, qsizetype offset, qsizetype laenge) {
    return QString::fromLatin1(satz.mid(offset, laenge)).trimmed();
}

// The communication fields in file order: offset, length, kind (VERBINDUNG_ART.Art).
struct Verbindungsfeld {
    qsizetype offset, laenge;
    int art;
};
constexpr Verbindungsfeld Verbindungsfelder[] = {
    {294, 20, 1}, // Telefon
    {314, 20, 2}, // Telefon dienstlich
    {334, 20, 3}, // Fax
    {354, 20, 4}, // Fax dienstlich
    {374, 80, 7}, // E-Mail
    {454, 20, 5}, // Handy
    {474, 80, 9}, // Internet
};

QString abgebildet(const QByteArray& satz, qsizetype offset, char a, const char* zuA, char b,
                   const char* zuB) {
    // Every record is exactly 637 bytes long, so the fixed offsets 52 and 554 always lie inside
    // it.
    const char c = satz.at(offset);
    if (c == a)
        return QString::fromLatin1(zuA);
    if (c == b)
        return QString::fromLatin1(zuB);
    // Any other character, a space too, is returned as it stands, untrimmed.
    return QString::fromLatin1(satz.mid(offset, 1));
}
} // namespace

DosbVorstandDatei ReadDosbVorstand(const QByteArray& datei, const QDate& heute) {
    const DosbSaetze saetze = ReadDosbSaetze(datei, VorstandSatzLaenge);
    DosbVorstandDatei out;
    out.falscheLaenge = saetze.falscheLaenge;
    for (const DosbSatz& s : saetze.saetze) {
        const QByteArray& b = s.bytes;
        DosbVorstandSatz v;
        v.zeile = s.zeile;
        v.Funktion_ID = ScanInt(QString::fromLatin1(b.mid(39, 3)));
        v.anrede = text(b, 42, 10);
        v.Geschlecht = abgebildet(b, 52, 'M', "Mann", 'W', "Frau");
        v.Titel = text(b, 53, 15);
        v.VorName = text(b, 68, 30);
        v.NachName = text(b, 98, 30);
        v.GeburtsDatum = ScanDatum(text(b, 158, 10), heute);
        v.Strasse = text(b, 168, 30);
        v.PLZ = text(b, 201, 5);
        v.ORT = text(b, 206, 30);
        v.Strasse2 = text(b, 236, 20);
        for (const Verbindungsfeld& f : Verbindungsfelder) {
            const QString verbindung = text(b, f.offset, f.laenge);
            if (!verbindung.isEmpty())
                v.verbindungen.append({f.art, verbindung});
        }
        v.freigabe = abgebildet(b, 554, 'J', "ja", 'N', "nein");
        // The field holds ten characters from offset 555. It is read as 64-bit because ten digits
        // can exceed the range of int.
        v.op_id = ScanInt64(QString::fromLatin1(b.mid(555, 10)));
        out.saetze.append(v);
    }
    return out;
}
