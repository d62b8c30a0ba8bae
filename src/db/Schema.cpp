/*
 * Declares the club database's tables on a SqlSchema builder and copies each table's name, column
 * names and key column into SchemaRegistry during static initialization. registerTables runs
 * All_Tables on a local builder and walks the collected tables in order. It takes as key the
 * column whose inline attribute mentions a primary key. SchemaRegistered reports that this step
 * has run. Each table definition is a Table call, then its Column calls in the order in which they
 * are registered, then EndTable before the next Table.
 */
#include "db/Schema.h"

#include "db/SchemaRegistry.h"
#include "db/SqlIds.h"
#include "db/SqlSchema.h"

// The club database: 31 tables in the order in which their statements run. Every table but
// KvqDosbZuordnung, DosbFACHVERBAND and DosbSportarten starts with the row key ID. References
// between tables are plain integer columns; there are no other constraints.
void All_Tables(SqlSchema& schema) {
    // The order of the Table calls here becomes the order of SchemaRegistry::Tables(), because
    // registerTables appends one entry per collected table.
    schema.Table(VEREIN);
    // registerTables reports a key only for a column whose inline attribute contains "primary key"
    // in any letter case.
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(OP_ID, "integer").Index();
    schema.Column(KENNZEICHEN, "text").Index();
    schema.Column(KURZNAME, "text").Index();
    schema.Column(NAME, "text").Index();
    schema.Column(SITZ, "text");
    schema.Column(GJAHR, "integer");
    schema.Column(MSTATUS, "text");
    schema.Column(E_V, "text");
    // Every idobject column in this schema is indexed; 18 of the 31 tables carry one.
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    schema.Table(ADRESSE_ART);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(BEZEICHNUNG, "text");
    // Art is indexed here and in VERBINDUNG_ART, but not in FUNKTION, VereinsbeitragTyp or
    // VereinsbeitragZahlArt, so filtering those three by Art reads the whole table.
    schema.Column(Art, "integer").Index();
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    schema.Table(ADRESSE);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(ORT, "text");
    schema.Column(PLZ, "text");
    schema.Column(STRASSE, "text");
    schema.Column(Adresse_Art_ID, "integer").Index();
    schema.Column(AdrPerson_ID, "integer").Index();
    schema.Column(freigabe, "text");
    schema.Column(zusatz, "text");
    schema.Column(HausNummer, "text");
    schema.Column(Apartment, "text");
    schema.Column(IstPerson, "integer").Index();
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    schema.Table(VERBINDUNG_ART);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(BEZEICHNUNG, "text");
    schema.Column(Art, "integer").Index();
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    schema.Table(VERBINDUNG);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(VerbindungStr, "text");
    schema.Column(Verbindung_Art_ID, "integer").Index();
    schema.Column(VerbPerson_ID, "integer").Index();
    schema.Column(v_freigabe, "text");
    schema.Column(IstPerson, "integer").Index();
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    schema.Table(FUNKTION);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(BEZEICHNUNG, "text");
    schema.Column(Art, "integer");
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    schema.Table(FUNKTION_VERBINDUNG);
    schema.Column(ID, "integer").PrimaryKey();
    // A declared type of date gives SQLite numeric affinity. The YYYY-MM-DD text that
    // Sql::dateText writes is not a well-formed number, so it stays stored as text, and
    // Sql::dateFrom parses it back.
    schema.Column(Beginn, "date");
    schema.Column(Ende, "date");
    schema.Column(Funktion_ID, "integer").Index();
    schema.Column(FunktionsGeber_ID, "integer").Index();
    schema.Column(FunktionsNehmer_ID, "integer").Index();
    schema.Column(IBezeichnung, "text");
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    schema.Table(PERSON);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Verein_ID, "integer").Index();
    schema.Column(kennzeichen, "text");
    schema.Column(op_id, "integer").Index();
    schema.Column(freigabe, "text");
    schema.Column(anrede, "text");
    schema.Column(GeburtsDatum, "date");
    schema.Column(SterbeDatum, "date");
    schema.Column(GeburtsName, "text");
    schema.Column(NachName, "text");
    schema.Column(VorName, "text");
    schema.Column(Titel, "text");
    schema.Column(Geschlecht, "text");
    schema.Column(MitgliedArt, "integer").Index();
    schema.Column(Abteilungen, "text");
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    // Like the other linking tables that follow (Abteilung, the three Zuordn tables), it has no
    // idobject column.
    schema.Table(PERSON_VEREIN);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Person_ID, "integer").Index();
    schema.Column(Verein_ID, "integer").Index();
    schema.EndTable();

    schema.Table(Abteilung);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(NAME, "text").Index();
    schema.Column(sparten_nr, "integer").Index();
    schema.Column(Verein_ID, "integer").Index();
    schema.EndTable();

    schema.Table(AbteilVerbandZuordn);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Abteilung_ID, "integer").Index();
    schema.Column(Verband_ID, "integer").Index();
    schema.Column(Verein_ID, "integer").Index();
    schema.EndTable();

    schema.Table(AbteilPersonZuordn);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Abteilung_ID, "integer").Index();
    schema.Column(Person_ID, "integer").Index();
    schema.EndTable();

    schema.Table(VerbandPersonZuordn);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Verband_ID, "integer").Index();
    schema.Column(Person_ID, "integer").Index();
    schema.EndTable();

    schema.Table(FACHVERBAND);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(NAME, "text").Index();
    schema.Column(sparten_nr, "integer").Index();
    schema.Column(LANG_NAME, "text");
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    // aktiv_frau and aktiv_mann are unindexed. Lookups go through the indexed ErfassungsJahr,
    // jahrgang, Verein_ID and Verband_ID.
    schema.Table(BESTAND);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(ErfassungsJahr, "integer").Index();
    schema.Column(aktiv_frau, "integer");
    schema.Column(aktiv_mann, "integer");
    schema.Column(jahrgang, "integer").Index();
    schema.Column(Verein_ID, "integer").Index();
    schema.Column(Verband_ID, "integer").Index();
    schema.EndTable();

    // Named by a string literal, so this text is the table name used in SQL exactly as written.
    schema.Table("SAktivitaetListe");
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Verein_ID, "integer").Index();
    schema.Column("SAktivitaet_ID", "integer").Index();
    schema.Column(ErfassungsJahr, "integer").Index();
    schema.EndTable();

    schema.Table(SAktivitaet);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(NAME, "text");
    schema.Column(sparten_nr, "integer").Index();
    schema.EndTable();

    schema.Table(BE_Abgeschlossen);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Verein_ID, "integer").Index();
    schema.Column(ErfassungsJahr, "integer").Index();
    schema.Column("Bestaetigt", "integer");
    schema.EndTable();

    schema.Table(CFG_VALS);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Conf_Name, "text").Index();
    schema.Column(Conf_Val, "text");
    schema.EndTable();

    schema.Table("USERS");
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(username, "text").Index();
    schema.Column(md5_pw, "text");
    schema.Column("PERS_IDOBJECT", "integer");
    schema.EndTable();

    schema.Table("PERSPECTIVES");
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column("user_ID", "integer").Index();
    schema.Column(Verein_ID, "integer").Index();
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    // Verein_ID is indexed in most tables, but not here, nor in FREISTELLUNG, Vereinsbeitrag and
    // VereinFachverbandZuordnung.
    schema.Table(BANKVERBINDUNG);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Verein_ID, "integer");
    schema.Column(KontoNr, "text");
    schema.Column(BLZ, "integer");
    schema.Column(BankName, "text");
    schema.Column(KontoInhaber, "text");
    schema.Column(idobject, "integer").Index();
    // BIC and IBAN follow idobject, so they close this table's registered column list.
    schema.Column("BIC", "text");
    schema.Column("IBAN", "text");
    schema.EndTable();

    schema.Table(FREISTELLUNG);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Verein_ID, "integer");
    schema.Column(FinanzAmt, "text");
    schema.Column(GemeinNuetzNr, "text");
    schema.Column(Ausstellungsdatum, "date");
    schema.Column(FStellungsDatum, "date");
    schema.Column(Gueltigkeitssdatum, "date");
    schema.Column("VON", "text");
    schema.Column("BIS", "text");
    schema.Column(FB_Art, "text");
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    schema.Table(VereinBGB26);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Organisation, "integer").Index();
    schema.Column(Funktion, "integer").Index();
    schema.EndTable();

    schema.Table(Vereinsbeitrag);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(idobject, "integer").Index();
    schema.Column(Verein_ID, "integer");
    schema.Column(BeitragsArt, "integer");
    schema.Column(BeitragsTyp, "integer");
    schema.Column(ErfassungsJahr, "integer");
    schema.Column(IBezeichnung, "text");
    // Because of the real affinity, an amount bound as text that reads as a number is stored as a
    // floating-point value.
    schema.Column(Betrag, "real");
    schema.EndTable();

    schema.Table(VereinsbeitragTyp);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(idobject, "integer").Index();
    schema.Column(BEZEICHNUNG, "text");
    schema.Column(Art, "integer");
    schema.EndTable();

    schema.Table(VereinsbeitragZahlArt);
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(idobject, "integer").Index();
    schema.Column(BEZEICHNUNG, "text");
    schema.Column(Art, "integer");
    schema.EndTable();

    // With no column naming a primary key, registerTables registers an empty key for this table.
    // SQLite still gives each row its hidden rowid.
    schema.Table(KvqDosbZuordnung);
    schema.Column(idobject, "integer").Index();
    schema.Column(DOSB_Id, "integer").Index();
    schema.Column(KVQ_Id, "integer").Index();
    schema.EndTable();

    // DosbFACHVERBAND and DosbSportarten declare the same four columns in the same order.
    schema.Table(DosbFACHVERBAND);
    schema.Column(NAME, "text");
    schema.Column(sparten_nr, "integer").Index();
    schema.Column(Morvaleg, "integer");
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    schema.Table(DosbSportarten);
    schema.Column(NAME, "text");
    schema.Column(sparten_nr, "integer").Index();
    schema.Column(Morvaleg, "integer");
    schema.Column(idobject, "integer").Index();
    schema.EndTable();

    // The last table registered. Neither Verein_ID nor Fachverband_ID is indexed.
    schema.Table("VereinFachverbandZuordnung");
    schema.Column(ID, "integer").PrimaryKey();
    schema.Column(Verein_ID, "integer");
    schema.Column("Fachverband_ID", "integer");
    schema.EndTable();
}

namespace {
// Every table enters the schema registry at program start, before any window exists.
bool registerTables() {
    // A local builder that only collects the definitions; it is gone once registration returns.
    SqlSchema schema;
    All_Tables(schema);
    for (const SqlSchema::TableDef& t : schema.tables()) {
        QStringList columns;
        QString key;
        for (const SqlSchema::ColumnDef& c : t.columns) {
            columns << c.name;
            // If several columns matched, the last would win. With no match, key stays a null
            // QString, which the registry treats as a table without a key.
            if (c.inlineAttribute.contains("primary key", Qt::CaseInsensitive))
                key = c.name;
        }
        // Register appends without checking names, so a second run would list every table twice.
        // The single run comes through s_registered.
        SchemaRegistry::Register(t.name, columns, key);
    }
    return true;
}

// Initialized during static initialization, before main. Until this file's initializers have run,
// the bool holds its zero-initialized false.
const bool s_registered = registerTables();
} // namespace

// Called from another file's static initializer before this file's have run, it returns false.
bool SchemaRegistered() {
    return s_registered;
}
