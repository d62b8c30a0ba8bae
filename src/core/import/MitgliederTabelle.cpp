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

namespace {
// Why the list ends at that row, and what the user can do to read the rows after it.
QString endeGrund(const TabellenEnde& e) {
    return QStringLiteral(", denn ") +
           (e.leer ? QStringLiteral("die Zeile ist leer")
                   : QStringLiteral("die erste Spalte (Nachname) der Zeile ist leer")) +
           (!e.verborgen ? QStringLiteral(".")
            : e.leer     ? QStringLiteral(" und in der Datei ausgeblendet.")
                         : QStringLiteral("; die Zeile ist in der Datei ausgeblendet."));
}

QString endeDanach(const TabellenEnde& e) {
    return e.mitNamen == 1
               ? QStringLiteral("Danach folgt noch 1 Zeile mit einem Nachnamen: Zeile ") +
                     QString::number(e.ersteMitNamen) + QStringLiteral(".")
               : QStringLiteral("Danach folgen noch ") + QString::number(e.mitNamen) +
                     QStringLiteral(" Zeilen mit einem Nachnamen, ab Zeile ") +
                     QString::number(e.ersteMitNamen) + QStringLiteral(".");
}

QString endeAbhilfe(const TabellenEnde& e) {
    const QString n = QString::number(e.zeile);
    return QStringLiteral("Um die Zeilen danach einzulesen, ") +
           (e.verborgen
                ? QStringLiteral("blenden Sie Zeile ") + n +
                      QStringLiteral(" in der Datei ein und löschen Sie sie")
                : QStringLiteral("löschen Sie Zeile ") + n + QStringLiteral(" in der Datei")) +
           (e.leer ? QString() : QStringLiteral(" oder tragen Sie dort den Nachnamen ein")) +
           QStringLiteral(", speichern Sie die Datei und lesen Sie sie erneut ein.");
}
} // namespace

QString TabellenEndeFrage(const QString& datei, const TabellenEnde& ende, qsizetype mitglieder,
                          std::optional<qint64> bisherige) {
    const QString n = QString::number(ende.zeile);
    // What OK removes: the club's members as stored (said without their number when it could
    // not be read), replaced by those above the end.
    QString ersetzen;
    if (bisherige != 0)
        ersetzen = (mitglieder == 1 ? QStringLiteral("; es ersetzt ")
                                    : QStringLiteral("; sie ersetzen ")) +
                   (!bisherige        ? QStringLiteral("die bisherigen Mitglieder")
                    : *bisherige == 1 ? QStringLiteral("das bisherige Mitglied")
                                      : QStringLiteral("die ") + QString::number(*bisherige) +
                                            QStringLiteral(" bisherigen Mitglieder")) +
                   QStringLiteral(" des Vereins");
    return QStringLiteral("Die Mitgliederliste der Datei ") + datei +
           QStringLiteral(" endet in Zeile ") + n + endeGrund(ende) + '\n' + endeDanach(ende) +
           QStringLiteral("\n\nOK: nur ") +
           (mitglieder == 1 ? QStringLiteral("das eine Mitglied")
                            : QStringLiteral("die ") + QString::number(mitglieder) +
                                  QStringLiteral(" Mitglieder")) +
           QStringLiteral(" über Zeile ") + n + QStringLiteral(" einlesen") + ersetzen +
           QStringLiteral(".\nAbbrechen: nichts ändern. ") + endeAbhilfe(ende);
}

QString TabellenEndeVorMitgliedern(const QString& datei, const TabellenEnde& ende) {
    return QStringLiteral("Die Mitgliederliste der Datei ") + datei +
           QStringLiteral(" endet in Zeile ") + QString::number(ende.zeile) +
           QStringLiteral(" vor ihrem ersten Mitglied") + endeGrund(ende) + '\n' +
           endeDanach(ende) +
           QStringLiteral("\nEs wurde nichts eingelesen, die bisherigen Mitglieder bleiben "
                          "erhalten. ") +
           endeAbhilfe(ende);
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
    // An empty first cell ends the list: what stands below it (a note, an average, a caption
    // over former members) is no member. A wholly empty row ends it as well, once it has begun.
    if (name.isEmpty()) {
        z.art = std::all_of(zellen.begin(), zellen.begin() + std::min<qsizetype>(zellen.size(), 5),
                            [](const OdsZelle& c) { return c.Text().isEmpty(); })
                    ? TabellenZeile::Art::Leer
                    : TabellenZeile::Art::Ende;
        return z;
    }
    z.mitglied.NachName = name.trimmed();
    z.mitglied.VorName = zelle(1).Text().trimmed();
    z.mitglied.Geschlecht = GeschlechtAus(zelle(3).Text().trimmed());
    z.mitglied.Abteilungen = zelle(4).Text().trimmed();
    // A name of blanks only is no name: the row is no member, whatever its birth cell holds;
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
