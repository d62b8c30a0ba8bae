#pragma once

#include "core/XmlTree.h"
#include "core/intranet/LoginDatRead.h"
#include "db/Sql.h"
#include "db/Transaction.h"

#include <QByteArray>
#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <optional>

class Feedback;

// Reading the login document into the database: the federation's associations and function
// kinds (while their tables are empty), the user's entry, and one record per club of the user,
// each club first cleared of what an earlier download of it left.
//
// The document is one transaction, written to the disk once at its end: a failure in any
// piece of it (the association list, the function kinds, the user, a club record, the moves of
// the clubs' rows to their new row ids, the final commit) is shown once, the reading stops there
// and the whole document is rolled back: the database stays as it was before the document. A
// club record read on its own (outside a document) is a transaction of its own.
class LoginDocument {
public:
    explicit LoginDocument(Feedback& feedback);

    // Called when the user's row is stored (he is the current user from then on) and after the
    // club records (the window refills its club selector): after the first, after the last one
    // read, and in between after a record when the last call is at least 50 ms ago; the window
    // shows the records no more often than it is redrawn.
    std::function<void(const QString& user)> UserSaved;
    std::function<void()> ClubRead;
    static constexpr int ClubReadMs = 50;
    // The clubs' row ids that name no club since the last document (or club record read on its
    // own), as far as it has been read: the old row of each club that moved to a new one, or,
    // where the document was rolled back, the new rows it had given the clubs. A club list read
    // before the document or while it was read (ClubRead) may hold them; a club whose record
    // kept its row id is not among them.
    const QSet<int>& VerloreneVereinIDs() const { return m_verloren; }

    // The whole document. When it is not well-formed nothing is written and the message for
    // the user ("XML parsing error: ...") is returned.
    std::optional<QString> ParseLoginInfo(const QByteArray& answer);
    // The document as it was parsed (once, for its check and its copy too): nothing is
    // returned, as it is well-formed.
    std::optional<QString> ParseLoginInfo(const XmlNode& doc);

    // Associations and function kinds. A failing check counts as a filled table.
    bool hatVerbaende();
    bool hatFunktionen();
    // The association list: stored whole or not at all, as a row left out would stay missing
    // (the list is read only into an empty table). The two writers raise SqlExc.
    void ClearSportArten();
    void InsertSportArt(const QString& idobject, const QString& Name, const QString& LangName,
                        const QString& sparten_nr);
    // The function kinds: the old list is replaced by the whole new one, or stays (a failure
    // is shown). The two writers raise SqlExc.
    void SaveFunktionsArten(const XmlNode& fktArten);
    void ClearFunktionen();
    void InsertFunktionsArt(const QString& art, const QString& Bezeichnung,
                            const QString& idobject);
    // The user's row and clubs (see LocalUsers::SaveUser), together or not at all.
    void SaveUser(const QString& user, const QString& md5, const QString& defaultPerspective,
                  const QList<int>& vereine);

    // One club record and its rows.
    void ProcVerein(const XmlNode& perspective);
    int ProcVereinAllg(const XmlNode& verein);
    int SaveVereinAllg(const QString& op_id, const QString& kennzeichen, const QString& GJAHR,
                       const QString& Kurzname, const QString& Name, const QString& E_V,
                       const QString& MSTATUS, const QString& idobject, const QString& Sitz);
    void ProcVerbaende(const XmlNode& verbaende, int verein);
    void SaveVereinFachverband(const QString& idobject, int verein);
    void ProcKonten(const XmlNode& kontoblock, int verein);
    void SaveBankVerbind(const QString& idobject, const QString& KontoNr, const QString& BankName,
                         const QString& KontoInhaber, const QString& BLZ, int verein,
                         const QString& BIC, const QString& IBAN);
    void ProcFreistellungen(const XmlNode& freistellung, int verein);
    void SaveFreisetellung(const QString& idobject, const QString& Bis,
                           const QDate& FStellungsDatum, const QString& FinanzAmt,
                           const QString& GemeinNuetzNr, const QString& GemeinNuetzigkeit,
                           const QDate& GueltigkeitsDatum, const QDate& AusstellungsDatum,
                           const QString& Von, int verein);
    void ProcVerbindungen(const XmlNode& verbindungen, int owner, int istPerson);
    void SaveVerbindung(const QString& idobject, const QString& art, const QString& Verbindung,
                        const QString& Freigabe, int owner, int istPerson);
    void ProcAdressen(const XmlNode& adressen, int owner, int istPerson);
    void SaveAdresse(const QString& idobject, const QString& art, const QString& adresse,
                     const QString& PLZ, const QString& Ort, const QString& freigabe, int istPerson,
                     int owner);
    void ProcPerson(const XmlNode& funktionsinhaber, int verein);
    int SavePerson(int verein, const QString& kennzeichen, const QString& Anrede,
                   const QDate& Geburtsdatum, const QDate& Sterbedatum, const QString& NachName,
                   const QString& Geburtsname, const QString& VorName, const QString& Titel,
                   int MitgliedArt, const QString& edvNr, const QString& idobject);
    void SavePers_Ver(int person, int verein);
    void ProcFunktionen(const XmlNode& funktionen, int person, int verein);
    void SaveFunktionVerbindung(const QDate& Beginn, const QDate& Ende, const QString& FunktionNr,
                                int verein, int person, const QString& IBezeichnung,
                                const QString& idobject);
    void ProcV26BGB(const XmlNode& verein26liste, int verein);

    // Clean-up of a club before its record is read again, and the move of the rows that still
    // carry its old row id after the last record.
    void ClearVereinByIdobject(int idobject);
    void ClearVereinVorstand(int verein);
    void ClearVerein(int verein);
    // Every club's rows move to its new row id, or none does (a failure is shown).
    void UpdateOldReferences();
    // After the records: removes the board rows under § 26 BGB that name no club row.
    void ClearVerwaisteBGB26();

    // Old row id of a club -> its federation id, for the clubs cleared since the document's
    // reading began.
    QMap<int, int> AlteVereinIDs;

private:
    // A write of a club record failed: its message has been shown, the record is rolled back.
    struct RecordFailed {};
    // Runs a write of the reader. Within a club record a failure is shown and ends the record
    // (RecordFailed); outside one it is shown and false returned. Either way a document being
    // read has failed (gescheitert).
    template <class Write> bool write(const QString& tag, Write&& w);
    // Runs a piece of work outside a club record; a failure is shown and fails the document.
    bool versuchen(const QString& tag, const std::function<void()>& work);
    // Runs one piece of work of the document whole or not at all: in the document's transaction,
    // which a failure rolls back whole (a transaction of its own outside a document). A failure
    // is shown under the tag that `work` last set, undoes the piece and fails a document being
    // read; false then.
    bool Ganz(const QString& tag, const std::function<void(QString& tag)>& work);
    // How a piece (a club record, a list) joins the work around it: the document's own
    // transaction itself, else a part of its own (a transaction outside any).
    Transaction::Nested Stueck() const;
    // The insert of one kind of row of a club record: the rows of a document reuse its
    // prepared statement, which is given up when the document (or a record read on its own)
    // has been read.
    Sql& rowStatement(const QString& table);
    // A text stored with the bytes it was sent with, in the encoding of the document being read.
    LoginDat::Column sent(const QString& name, const QString& text) const;

    Feedback& m_feedback;
    bool m_inRecord = false;
    bool m_gescheitert = false;       // a piece of the document failed: it is rolled back whole
    bool m_inDocument = false;        // ParseLoginInfo is reading a document
    bool m_eigeneTransaktion = false; // ... in a transaction of its own
    XmlEncoding m_sentIn = XmlEncoding::Latin1; // the encoding of the document being read
    std::map<QString, Sql> m_statements;
    bool m_lastRecord = true;      // no record of the document follows the one being read
    QElapsedTimer m_clubReadClock; // since the last ClubRead
    // The records of the document written with a new row id: old row id (0: a club new here),
    // new row id.
    QList<QPair<int, int>> m_umzuege;
    int m_altId = 0; // the old row id of the club whose record is read (0: none)
    QSet<int> m_verloren;
};
