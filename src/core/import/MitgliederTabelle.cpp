#include "core/import/MitgliederTabelle.h"

#include "core/ScanDatum.h"
#include "core/ScanInt.h"
#include "core/census/Mitglieder.h"

#include <algorithm>

namespace {

constexpr int ErstesJahr = 1890;
constexpr int LetztesJahrAlsZahl = 2050; // larger numbers are day numbers

QString DatumText(const QDate& d) {
    return census::GeburtsDatumText(d.year(), d.month(), d.day());
}

class Zeile {
public:
    Zeile(TabellenImportArt art, int zeile, const QString& datei, int erfassungsJahr)
        : m_art(art), m_zeile(zeile), m_datei(datei), m_erfassungsJahr(erfassungsJahr) {}

    TabellenZeile Fehler(bool schreibfehler, const QString& jahrgang) const {
        TabellenZeile z;
        z.art = TabellenZeile::Art::Fehler;
        z.mitglied.zeile = m_zeile;
        z.meldung = QStringLiteral("Fehler beim ") +
                    (schreibfehler ? QStringLiteral("Einlesebn") : QStringLiteral("Einlesen")) +
                    QStringLiteral(" der Datei ") + m_datei + QStringLiteral(", Zeile ") +
                    QString::number(m_zeile) + QStringLiteral("!\r\n") + jahrgang;
        return z;
    }
    static QString Unter(const QString& jahr) {
        return QStringLiteral("Der Jahrgang ") + jahr +
               QStringLiteral(" liegt unter dem Jahrgang 1890!\r\n");
    }
    QString Ueber(int jahr) const {
        return QStringLiteral("Der Jahrgang ") + QString::number(jahr) +
               QStringLiteral(" liegt über dem Jahrgang ") + QString::number(m_erfassungsJahr - 1) +
               QStringLiteral("!\r\n");
    }

    // A birth date within both limits; `schreibfehler` for the census-year message of the
    // dates that the Excel import made from a text or a day number.
    bool Datum(TabellenZeile& z, const QDate& d, bool schreibfehler) const {
        const int jahr = d.isValid() ? d.year() : 0;
        if (jahr < ErstesJahr) {
            z = Fehler(false, Unter(QString::number(jahr)));
            return false;
        }
        if (jahr >= m_erfassungsJahr) {
            z = Fehler(schreibfehler, Ueber(jahr));
            return false;
        }
        z.mitglied.Jahr = jahr;
        z.mitglied.mitGeburtsjahr = true;
        z.GeburtsDatum = DatumText(d);
        return true;
    }

    // The text of the birth cell taken as a number: a year or a day number.
    void Zahl(TabellenZeile& z, const QString& text) const {
        const int n = ScanInt(text).value_or(0);
        if (m_art == TabellenImportArt::OpenOffice && n < 0) {
            z = Fehler(false, Unter(QString()));
            return;
        }
        if (n < ErstesJahr) {
            z = Fehler(false, Unter(QString::number(n)));
            return;
        }
        if (n <= LetztesJahrAlsZahl) {
            z.mitglied.Jahr = n;
            z.mitglied.mitGeburtsjahr = true;
            z.GeburtsDatum = census::GeburtsDatumText(n, 1, 1);
            return;
        }
        const QDate d = SerialDatum(n);
        if (!d.isValid() || d.year() >= m_erfassungsJahr) {
            z = Fehler(m_art == TabellenImportArt::Excel, Ueber(d.year()));
            return;
        }
        z.mitglied.Jahr = d.year();
        z.mitglied.mitGeburtsjahr = true;
        z.GeburtsDatum = DatumText(d);
    }

private:
    TabellenImportArt m_art;
    int m_zeile;
    const QString& m_datei;
    int m_erfassungsJahr;
};

} // namespace

namespace {
// The header row: the Excel import compares its first cell trimmed, the OpenOffice one as it is.
bool kopfzeile(TabellenImportArt art, const QString& name) {
    return (art == TabellenImportArt::Excel ? name.trimmed() : name) == u"Name";
}
} // namespace

std::function<bool(const OdsZelle&)> MitNamen(TabellenImportArt art) {
    return [art](const OdsZelle& zelle) {
        const QString name = zelle.Text();
        return !name.trimmed().isEmpty() && !kopfzeile(art, name);
    };
}

QString NichtGeleseneZeilen(const QString& datei, qint64 leereZeile, qint64 mitName,
                            qint64 ersteMitName) {
    return QStringLiteral("Die Datei ") + datei + QStringLiteral(" wurde ab Zeile ") +
           QString::number(leereZeile) +
           QStringLiteral(" nicht gelesen: Die leere Zeile beendet die Mitgliederliste. ") +
           (mitName == 1
                ? QStringLiteral("1 Zeile mit einem Namen danach (Zeile ") +
                      QString::number(ersteMitName) + QStringLiteral(") wird nicht eingelesen.")
                : QString::number(mitName) +
                      QStringLiteral(" Zeilen mit einem Namen danach (ab Zeile ") +
                      QString::number(ersteMitName) + QStringLiteral(") werden nicht eingelesen."));
}

QDate SerialDatum(qint64 n) {
    return QDate(1899, 12, 30).addDays(n);
}

QDate ScanDatumOderHeute(const QString& text, const QDate& heute) {
    if (text.isEmpty())
        return QDate();
    const QDate d = ScanDatum(QStringView(text), heute);
    return d.isValid() ? d : heute;
}

TabellenZeile LeseTabellenZeile(TabellenImportArt art, int zeile, const QList<OdsZelle>& zellen,
                                const QString& datei, int erfassungsJahr, const QDate& heute) {
    auto zelle = [&](int i) { return i < zellen.size() ? zellen[i] : OdsZelle(); };
    const QString name = zelle(0).Text();
    TabellenZeile z;
    z.mitglied.zeile = zeile;
    if (kopfzeile(art, name)) {
        z.art = TabellenZeile::Art::Kopfzeile;
        return z;
    }
    // A wholly empty row ends the list: what stands below it (a note, an average, a second
    // list) is no member. A row with only its name cell left empty is a member without a name,
    // said, wherever it stands.
    if (std::all_of(zellen.begin(), zellen.begin() + std::min<qsizetype>(zellen.size(), 5),
                    [](const OdsZelle& c) { return c.Text().isEmpty(); })) {
        z.art = TabellenZeile::Art::Ende;
        return z;
    }
    z.mitglied.NachName = name.trimmed();
    z.mitglied.VorName = zelle(1).Text().trimmed();
    z.mitglied.Geschlecht = GeschlechtAus(zelle(3).Text().trimmed());
    z.mitglied.Abteilungen = zelle(4).Text().trimmed();
    // A row without a name (empty or only blanks) is no member, whatever its birth cell holds:
    // the import skips it (the rule of every member list) and does not stop at its year.
    if (z.mitglied.NachName.isEmpty())
        return z;

    const Zeile regeln(art, zeile, datei, erfassungsJahr);
    const OdsZelle geburt = zelle(2);
    if (geburt.typ == OdsZelle::Typ::Datum) {
        regeln.Datum(z, geburt.datum.date(), false);
        return z;
    }
    const QString text = geburt.Text();
    if (art == TabellenImportArt::Excel) {
        const QDate d = ScanDatumOderHeute(text, heute);
        if (d != heute) {
            regeln.Datum(z, d, true);
            return z;
        }
    }
    regeln.Zahl(z, text);
    return z;
}
