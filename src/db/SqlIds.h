/*
 * Gives each table and column name of the club database a compile-time constant of type SqlId
 * whose identifier is the name it holds. SqlId keeps only a pointer to a string literal. toString
 * and the implicit QString conversion build a QString from that pointer. The four operator+
 * overloads let a constant stand on either side of + with a QString or a C string while statements
 * are composed. The X-macro list is expanded once by ZELVOR_DECLARE_SQL_ID, so listing a name is
 * all it takes to add a constant.
 */
#pragma once

#include <QString>

// The name of a table or column of the club database, usable wherever statements are composed
// and as a grid column id. Holds a literal, so the constants below exist from program start.
class SqlId {
public:
    // Explicit, so a bare const char* never turns into an SqlId by accident. Constexpr, so the
    // constants below are constant-initialized and can be used even from other objects' static
    // initializers. The pointer must outlive the object, which the string literals produced by the
    // macro below do.
    constexpr explicit SqlId(const char* name) : m_name(name) {}
    // The stored pointer as is, with no conversion or allocation, for code that takes a C string.
    const char* name() const { return m_name; }
    // Builds a new QString on each call. fromLatin1 maps each byte to one character, which for the
    // plain ASCII names of the list gives the name unchanged.
    QString toString() const { return QString::fromLatin1(m_name); }
    // Implicit, so a constant can be passed wherever a QString is expected, e.g. as a grid column
    // id, without calling toString.
    operator QString() const { return toString(); }

private:
    // Not owned: copying an SqlId copies only the pointer, and nothing is ever freed.
    const char* m_name;
};

// With these four overloads a concatenation is composed left to right, e.g. "select " + NAME + "
// from " + VEREIN yields the QString "select NAME from VEREIN": literal plus constant gives a
// QString, then QString plus literal, then QString plus constant.
inline QString operator+(const QString& a, const SqlId& b) {
    return a + b.toString();
}
// The mirror case with the constant on the left, e.g. VEREIN + QString(".ID") gives "VEREIN.ID".
inline QString operator+(const SqlId& a, const QString& b) {
    return a.toString() + b;
}
// The literal on the left is read as UTF-8, while the name is read as Latin-1; for ASCII text both
// give the same characters.
inline QString operator+(const char* a, const SqlId& b) {
    return QString::fromUtf8(a) + b.toString();
}
// E.g. PERSON + " p" gives "PERSON p", a QString that further + operations extend.
inline QString operator+(const SqlId& a, const char* b) {
    return a.toString() + QString::fromUtf8(b);
}

// One constant per table and column name of the club database, named as the name it holds.
// These names have none: SAktivitaetListe, SAktivitaet_ID, Bestaetigt, USERS, PERS_IDOBJECT,
// PERSPECTIVES, user_ID, BIC, IBAN, VON, BIS, VereinFachverbandZuordnung, Fachverband_ID.
#define ZELVOR_SQL_IDS(X)                                                                          \
    X(VEREIN)                                                                                      \
    X(ID)                                                                                          \
    X(OP_ID)                                                                                       \
    X(KENNZEICHEN)                                                                                 \
    X(KURZNAME)                                                                                    \
    X(NAME)                                                                                        \
    X(SITZ)                                                                                        \
    X(GJAHR)                                                                                       \
    X(MSTATUS)                                                                                     \
    X(E_V)                                                                                         \
    X(idobject)                                                                                    \
    X(ADRESSE_ART)                                                                                 \
    X(BEZEICHNUNG)                                                                                 \
    X(Art)                                                                                         \
    X(ADRESSE)                                                                                     \
    X(ORT)                                                                                         \
    X(PLZ)                                                                                         \
    X(STRASSE)                                                                                     \
    X(Adresse_Art_ID)                                                                              \
    X(AdrPerson_ID)                                                                                \
    X(freigabe)                                                                                    \
    X(zusatz)                                                                                      \
    X(HausNummer)                                                                                  \
    X(Apartment)                                                                                   \
    X(IstPerson)                                                                                   \
    X(VERBINDUNG_ART)                                                                              \
    X(VERBINDUNG)                                                                                  \
    X(VerbindungStr)                                                                               \
    X(Verbindung_Art_ID)                                                                           \
    X(VerbPerson_ID)                                                                               \
    X(v_freigabe)                                                                                  \
    X(FUNKTION)                                                                                    \
    X(FUNKTION_VERBINDUNG)                                                                         \
    X(Beginn)                                                                                      \
    X(Ende)                                                                                        \
    X(Funktion_ID)                                                                                 \
    X(FunktionsGeber_ID)                                                                           \
    X(FunktionsNehmer_ID)                                                                          \
    X(IBezeichnung)                                                                                \
    X(PERSON)                                                                                      \
    X(Verein_ID)                                                                                   \
    X(kennzeichen)                                                                                 \
    X(op_id)                                                                                       \
    X(anrede)                                                                                      \
    X(GeburtsDatum)                                                                                \
    X(SterbeDatum)                                                                                 \
    X(GeburtsName)                                                                                 \
    X(NachName)                                                                                    \
    X(VorName)                                                                                     \
    X(Titel)                                                                                       \
    X(Geschlecht)                                                                                  \
    X(MitgliedArt)                                                                                 \
    X(Abteilungen)                                                                                 \
    X(PERSON_VEREIN)                                                                               \
    X(Person_ID)                                                                                   \
    X(Abteilung)                                                                                   \
    X(sparten_nr)                                                                                  \
    X(AbteilVerbandZuordn)                                                                         \
    X(Abteilung_ID)                                                                                \
    X(Verband_ID)                                                                                  \
    X(AbteilPersonZuordn)                                                                          \
    X(VerbandPersonZuordn)                                                                         \
    X(FACHVERBAND)                                                                                 \
    X(LANG_NAME)                                                                                   \
    X(BESTAND)                                                                                     \
    X(ErfassungsJahr)                                                                              \
    X(aktiv_frau)                                                                                  \
    X(aktiv_mann)                                                                                  \
    X(jahrgang)                                                                                    \
    X(SAktivitaet)                                                                                 \
    X(BE_Abgeschlossen)                                                                            \
    X(CFG_VALS)                                                                                    \
    X(Conf_Name)                                                                                   \
    X(Conf_Val)                                                                                    \
    X(username)                                                                                    \
    X(md5_pw)                                                                                      \
    X(BANKVERBINDUNG)                                                                              \
    X(KontoNr)                                                                                     \
    X(BLZ)                                                                                         \
    X(BankName)                                                                                    \
    X(KontoInhaber)                                                                                \
    X(FREISTELLUNG)                                                                                \
    X(FinanzAmt)                                                                                   \
    X(GemeinNuetzNr)                                                                               \
    X(Ausstellungsdatum)                                                                           \
    X(FStellungsDatum)                                                                             \
    X(Gueltigkeitssdatum)                                                                          \
    X(FB_Art)                                                                                      \
    X(VereinBGB26)                                                                                 \
    X(Organisation)                                                                                \
    X(Funktion)                                                                                    \
    X(Vereinsbeitrag)                                                                              \
    X(BeitragsArt)                                                                                 \
    X(BeitragsTyp)                                                                                 \
    X(Betrag)                                                                                      \
    X(VereinsbeitragTyp)                                                                           \
    X(VereinsbeitragZahlArt)                                                                       \
    X(KvqDosbZuordnung)                                                                            \
    X(DOSB_Id)                                                                                     \
    X(KVQ_Id)                                                                                      \
    X(DosbFACHVERBAND)                                                                             \
    X(Morvaleg)                                                                                    \
    X(DosbSportarten)

// Stringizes the entry: X(GJAHR) becomes inline constexpr SqlId GJAHR("GJAHR");, so identifier and
// held text can never differ. Being inline variables, each constant has a single definition across
// all translation units that include this header.
#define ZELVOR_DECLARE_SQL_ID(n) inline constexpr SqlId n(#n);
// One declaration per listed name. Names that differ only in case, such as KENNZEICHEN and
// kennzeichen or FUNKTION and Funktion, are distinct identifiers and so distinct constants.
// Listing the same name twice is a redefinition and stops compilation, and a C++ keyword cannot be
// listed.
ZELVOR_SQL_IDS(ZELVOR_DECLARE_SQL_ID)
#undef ZELVOR_DECLARE_SQL_ID
