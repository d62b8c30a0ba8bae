#include "core/intranet/LoginDocument.h"

#include "core/Feedback.h"
#include "core/XmlTree.h"
#include "core/intranet/LocalUsers.h"
#include "core/intranet/LoginDatRead.h"
#include "db/Sql.h"
#include "db/Transaction.h"

#include <QScopeGuard>
#include <optional>

using namespace LoginDat;

LoginDocument::LoginDocument(Feedback& feedback) : m_feedback(feedback) {}

Sql& LoginDocument::rowStatement(const QString& table) {
    return m_statements[table];
}

Transaction::Nested LoginDocument::Stueck() const {
    // In the document's own transaction a piece needs no savepoint: its failure rolls the whole
    // document back. Each savepoint would make the engine copy every page the piece changes to
    // its sub-journal, once per piece: for a document of many clubs that copying took about as
    // long as writing the rows. A document read in a caller's transaction keeps its parts.
    return m_eigeneTransaktion ? Transaction::Nested::Join : Transaction::Nested::Part;
}

Column LoginDocument::sent(const QString& name, const QString& text) const {
    return Sent(name, text, m_sentIn);
}

template <class Write> bool LoginDocument::write(const QString& tag, Write&& w) {
    if (!m_inRecord)
        return versuchen(tag, std::forward<Write>(w));
    try {
        std::forward<Write>(w)();
        return true;
    } catch (const SqlExc& e) {
        m_feedback.Failure(tag, e);
        m_gescheitert = true;
        throw RecordFailed{};
    }
}

bool LoginDocument::versuchen(const QString& tag, const std::function<void()>& work) {
    if (m_feedback.Try(tag, work))
        return true;
    m_gescheitert = true;
    return false;
}

// ---- the document: associations, function kinds, user, club records

std::optional<QString> LoginDocument::ParseLoginInfo(const QByteArray& answer) {
    XmlNode doc;
    try {
        doc = ParseXml(answer);
    } catch (const XmlError& e) {
        return "XML parsing error: " + e.message;
    }
    return ParseLoginInfo(doc);
}

std::optional<QString> LoginDocument::ParseLoginInfo(const XmlNode& doc) {
    m_sentIn = doc.Encoding();
    const XmlNode& root = doc.FirstElement();
    m_inDocument = true;
    const auto done = qScopeGuard([this] {
        m_inDocument = false;
        m_eigeneTransaktion = false;
        m_sentIn = XmlEncoding::Latin1;
        m_statements.clear();
    });
    AlteVereinIDs.clear();
    m_gescheitert = false;
    m_umzuege.clear();
    m_verloren.clear();

    // The document is one transaction, written to the disk once at its end. A piece that fails
    // has said so once; the reading stops and the transaction is rolled back when `document`
    // goes without its commit: the database is as it was before the document.
    std::optional<Transaction> document;
    if (!versuchen("[ZelvorMain::ParseLoginInfo", [&] { document.emplace(); }))
        return std::nullopt; // nothing is written outside it
    m_eigeneTransaktion = document->Active();

    if (!hatVerbaende()) {
        // The list is one piece, like the function kinds: the whole list or none.
        const QList<const XmlNode*> items = root["kvqsportarten"].Elements();
        const int n = int(items.size());
        Ganz(QStringLiteral("[ZelvorMain::ClearSportArten()"), [&](QString& tag) {
            ClearSportArten();
            const QString text = QStringLiteral("Fachverbändeinformationen speichern");
            m_feedback.ProgressOpen(text, text);
            const auto close = qScopeGuard([this] { m_feedback.ProgressClose(); });
            tag = QStringLiteral("[ZelvorMain::InsertSportArt");
            for (int i = 0; i < n; ++i) {
                const XmlNode& item = *items[i];
                InsertSportArt(item["idobject"].GetText(), item["Name"].GetText(),
                               item["LangName"].GetText(), item["sparten_nr"].GetText());
                m_feedback.ProgressStep(i, n);
            }
        });
        if (m_gescheitert)
            return std::nullopt;
    }

    if (!hatFunktionen())
        SaveFunktionsArten(root["FKT_ARTEN"]);
    if (m_gescheitert)
        return std::nullopt;

    const QList<const XmlNode*> perspektiven = root["kvqperspectives"].Elements();
    QList<int> vereine;
    for (const XmlNode* p : perspektiven)
        vereine << ReadNumber((*p)["verein"]["idobject"].GetText());
    const XmlNode& info = root["logininfo"];
    SaveUser(Benutzer(info), info["userMD5"].GetText(), info["defaultperspective"].GetText(),
             vereine);
    if (m_gescheitert)
        return std::nullopt;

    m_clubReadClock.invalidate();
    for (qsizetype i = 0; i < perspektiven.size() && !m_gescheitert; ++i) {
        m_lastRecord = i + 1 == perspektiven.size();
        ProcVerein(*perspektiven[i]);
    }
    m_lastRecord = true;
    // The last refill shows the clubs with their members, departments and census again: only
    // now do they follow the clubs' new rows (until the next download's end the window shows it).
    const auto refill = [this] {
        if (ClubRead)
            ClubRead();
    };
    if (!m_gescheitert)
        UpdateOldReferences();
    if (!m_gescheitert)
        ClearVerwaisteBGB26();
    if (!m_gescheitert)
        versuchen("[ZelvorMain::ParseLoginInfo", [&] { document->Commit(); });
    // after a failure the rows as they were before the document
    const bool gespeichert = !m_gescheitert;
    document.reset();
    // stored: the old rows of the moved clubs are gone; rolled back: the new rows are
    m_verloren.clear();
    for (const auto& [alt, neu] : m_umzuege)
        if (!gespeichert || alt != 0)
            m_verloren.insert(gespeichert ? alt : neu);
    refill();
    return std::nullopt;
}

// A failing check counts as a filled table: reading the list again would give the
// associations and kinds new row ids, which the census and the assignments refer to.
bool LoginDocument::hatVerbaende() {
    Sql sql;
    if (!sql.Execute(QStringLiteral("select ID from FACHVERBAND limit 1")))
        return true;
    return sql.Fetch();
}

bool LoginDocument::hatFunktionen() {
    Sql sql;
    if (!sql.Execute(QStringLiteral("select ID from FUNKTION limit 1")))
        return true;
    return sql.Fetch();
}

void LoginDocument::ClearSportArten() {
    Sql().Delete(QStringLiteral("FACHVERBAND"), QString());
}

void LoginDocument::InsertSportArt(const QString& idobject, const QString& Name,
                                   const QString& LangName, const QString& sparten_nr) {
    Sql sql;
    InsertRow(sql, QStringLiteral("FACHVERBAND"),
              {Val("NAME", Name), Val("LANG_NAME", LangName), sent("sparten_nr", sparten_nr),
               sent("idobject", idobject)});
}

void LoginDocument::SaveFunktionsArten(const XmlNode& fktArten) {
    const QList<const XmlNode*> items = fktArten.Elements();
    const int n = int(items.size());
    const QString text = QStringLiteral("Funktionen speichern");
    m_feedback.ProgressOpen(text, text);
    // The list is one piece: the old list is replaced by the whole new one or stays.
    Ganz(QStringLiteral("[ZelvorMain::ClearFunktionen()"), [&](QString& tag) {
        ClearFunktionen();
        tag = QStringLiteral("[ZelvorMain::InsertFunktionsArt");
        for (int i = 0; i < n; ++i) {
            const XmlNode& item = *items[i];
            InsertFunktionsArt(item["art"].GetText(), item["Bezeichnung"].GetText(),
                               item["idobject"].GetText());
            m_feedback.ProgressStep(i, n);
        }
        tag = QStringLiteral("[ZelvorMain::ClearFunktionen()");
    });
    m_feedback.ProgressClose();
}

void LoginDocument::ClearFunktionen() {
    Sql().Delete(QStringLiteral("FUNKTION"), QString());
}

void LoginDocument::InsertFunktionsArt(const QString& art, const QString& Bezeichnung,
                                       const QString& idobject) {
    Sql sql;
    InsertRow(sql, QStringLiteral("FUNKTION"),
              {Val("BEZEICHNUNG", Bezeichnung), sent("Art", art), sent("idobject", idobject)});
}

bool LoginDocument::Ganz(const QString& tag, const std::function<void(QString& tag)>& work) {
    QString where = tag;
    std::optional<Transaction> part;
    try {
        part.emplace(Stueck());
        work(where);
        part->Commit();
        return true;
    } catch (const SqlExc& e) {
        m_feedback.Failure(where, e);
        m_gescheitert = true;
        if (part)
            part->Rollback();
        return false;
    }
}

void LoginDocument::SaveUser(const QString& user, const QString& md5, const QString&,
                             const QList<int>& vereine) {
    // The user with all of his clubs, or nothing of it.
    bool stored = false;
    QString nichtGeschuetzt;
    Ganz(QStringLiteral("[ZelvorMain::SaveUser"), [&](QString&) {
        const qint64 id = LocalUsers::SaveUser(user, md5, &nichtGeschuetzt);
        if (id != 0)
            LocalUsers::SavePerspectives(id, vereine);
        stored = id != 0;
    });
    // the user is stored without the new hash: the next start without the intranet needs it
    if (stored && !nichtGeschuetzt.isEmpty())
        m_feedback.Meldung(nichtGeschuetzt);
    if (stored && UserSaved)
        UserSaved(user);
}

// ---- one club record: the club row, its association memberships, bank account, tax
// exemption, links and addresses, its officials with their functions and its board under
// § 26 BGB

void LoginDocument::ProcVerein(const XmlNode& perspective) {
    const XmlNode& verein = perspective["verein"];
    const QString kurzname = verein["Kurzname"].GetText();

    m_feedback.ProgressOpen(QStringLiteral("Vereinsdaten Importieren"),
                            "Vereinsdaten für " + kurzname + " speichern");
    m_feedback.ProgressStep(0, 100);

    // The clean-up and every row of the record: written together or not at all.
    const QMap<int, int> alteIds = AlteVereinIDs;
    std::optional<Transaction> part;
    if (!m_feedback.Try("[ZelvorMain::ProcVerein", [&] { part.emplace(Stueck()); })) {
        // without its part no record is written: the reading stops, the document is undone
        m_gescheitert = true;
        AlteVereinIDs.clear();
        m_feedback.ProgressClose();
        return;
    }
    Transaction& transaction = *part;
    // in the document's own transaction the record has none of its own
    m_inRecord = transaction.Active() || m_eigeneTransaktion;
    m_altId = 0;
    try {
        const int club = ProcVereinAllg(verein);
        m_feedback.ProgressStep(20, 100);
        if (club != 0) {
            ProcVerbaende(perspective["verbaende"], club);
            ProcKonten(verein["konten"]["kontoblock"], club);
            m_feedback.ProgressStep(21, 100);
            ProcFreistellungen(verein["Freistellungen"]["Freistellung"], club);
            m_feedback.ProgressStep(22, 100);
            ProcVerbindungen(verein["verbindungen"], club, 0);
            m_feedback.ProgressStep(23, 100);
            ProcAdressen(verein["adressen"], club, 0);
            m_feedback.ProgressStep(24, 100);
            m_feedback.ProgressStep(30, 100);
            ProcPerson(verein["funktionsinhaber"], club);
            m_feedback.ProgressStep(80, 100);
            ProcV26BGB(verein["verein26liste"], club);
            m_feedback.ProgressStep(99, 100);
        }
        write("[ZelvorMain::ProcVerein", [&] { transaction.Commit(); });
        if (!m_inDocument) {
            m_umzuege.clear();
            m_verloren.clear();
        }
        if (club != 0 && club != m_altId) {
            m_umzuege.append({m_altId, club});
            if (m_altId != 0)
                m_verloren.insert(m_altId);
        }
    } catch (const RecordFailed&) {
        AlteVereinIDs = alteIds; // the club keeps its old row: nothing to move
        transaction.Rollback();
    }
    m_inRecord = false;
    const bool last = m_lastRecord || m_gescheitert;
    // A document refills after its last record once the old rows are moved (ParseLoginInfo).
    if (ClubRead && !(last && m_inDocument) &&
        (last || !m_clubReadClock.isValid() || m_clubReadClock.elapsed() >= ClubReadMs)) {
        ClubRead();
        m_clubReadClock.start();
    }
    m_feedback.ProgressClose();
    if (!m_inDocument)
        m_statements.clear();
}

int LoginDocument::ProcVereinAllg(const XmlNode& verein) {
    const QString idobject = verein["idobject"].GetText();
    ClearVereinByIdobject(ReadNumber(idobject));
    return SaveVereinAllg(verein["op_id"].GetText(), verein["kennzeichen"].GetText(),
                          verein["GruendungsDatum"].GetText().left(4), verein["Kurzname"].GetText(),
                          verein["Name"].GetText(), MapEV(verein["E_V"].GetText()),
                          MapMStatus(verein["MitgliedStatus"].GetText()), idobject,
                          verein["Sitz"].GetText());
}

int LoginDocument::SaveVereinAllg(const QString& op_id, const QString& kennzeichen,
                                  const QString& GJAHR, const QString& Kurzname,
                                  const QString& Name, const QString& E_V, const QString& MSTATUS,
                                  const QString& idobject, const QString& Sitz) {
    int club = 0;
    write("ZelvorMain::SaveVereinAllg", [&] {
        // the status is stored as text: its names are ours (UTF-8), the numbers it keeps as
        // sent are plain digits
        Sql sql;
        InsertRow(sql, QStringLiteral("VEREIN"),
                  {sent("OP_ID", op_id), sent("KENNZEICHEN", kennzeichen), sent("GJAHR", GJAHR),
                   Val("KURZNAME", Kurzname), Val("NAME", Name), sent("E_V", E_V),
                   Val("MSTATUS", MSTATUS), sent("idobject", idobject), Val("SITZ", Sitz)});
        club = int(sql.GetInsertedId());
    });
    return club;
}

void LoginDocument::ProcVerbaende(const XmlNode& verbaende, int verein) {
    for (const XmlNode* item : verbaende.Elements())
        SaveVereinFachverband((*item)["idobject"].GetText(), verein);
}

void LoginDocument::SaveVereinFachverband(const QString& idobject, int verein) {
    write("ZelvorMain::SaveVereinFachverband", [&] {
        int verband = 0;
        Sql sql;
        sql.ExecuteX(QStringLiteral("select ID from FACHVERBAND where idobject = ?"), {idobject});
        if (sql.Fetch())
            verband = sql[0].toInt();
        InsertRow(sql, QStringLiteral("VereinFachverbandZuordnung"),
                  {Val("Verein_ID", verein), Val("Fachverband_ID", verband)});
    });
}

void LoginDocument::ProcKonten(const XmlNode& kontoblock, int verein) {
    SaveBankVerbind(kontoblock["idobject"].GetText(), kontoblock["KontoNr"].GetText(),
                    kontoblock["BankName"].GetText(), kontoblock["KontoInhaber"].GetText(),
                    kontoblock["BankLeitZahl"].GetText(), verein, kontoblock["BIC"].GetText(),
                    kontoblock["IBAN"].GetText());
}

void LoginDocument::SaveBankVerbind(const QString& idobject, const QString& KontoNr,
                                    const QString& BankName, const QString& KontoInhaber,
                                    const QString& BLZ, int verein, const QString& BIC,
                                    const QString& IBAN) {
    write("ZelvorMain::SaveBankVerbind", [&] {
        Sql sql;
        InsertRow(sql, QStringLiteral("BANKVERBINDUNG"),
                  {sent("idobject", idobject), sent("KontoNr", KontoNr), Val("BankName", BankName),
                   Val("KontoInhaber", KontoInhaber), sent("BLZ", BLZ), Val("Verein_ID", verein),
                   sent("BIC", BIC), sent("IBAN", IBAN)});
    });
}

void LoginDocument::ProcFreistellungen(const XmlNode& freistellung, int verein) {
    const XmlNode& f = freistellung;
    SaveFreisetellung(f["idobject"].GetText(), f["Bis"].GetText(),
                      ReadDate(f["FStellungsDatum"].GetText()), f["FinanzAmt"].GetText(),
                      f["GemeinNuetzNr"].GetText(), f["GemeinNuetzigkeit"].GetText(),
                      ReadDate(f["GueltigkeitsDatum"].GetText()),
                      ReadDate(f["AusstellungsDatum"].GetText()), f["Von"].GetText(), verein);
}

void LoginDocument::SaveFreisetellung(const QString& idobject, const QString& Bis,
                                      const QDate& FStellungsDatum, const QString& FinanzAmt,
                                      const QString& GemeinNuetzNr,
                                      const QString& GemeinNuetzigkeit,
                                      const QDate& GueltigkeitsDatum,
                                      const QDate& AusstellungsDatum, const QString& Von,
                                      int verein) {
    write("ZelvorMain::SaveFreisetellung", [&] {
        Sql sql;
        InsertRow(sql, QStringLiteral("FREISTELLUNG"),
                  {sent("idobject", idobject), sent("BIS", Bis),
                   Val("FStellungsDatum", FStellungsDatum), Val("FinanzAmt", FinanzAmt),
                   sent("GemeinNuetzNr", GemeinNuetzNr),
                   Val("Gueltigkeitssdatum", GueltigkeitsDatum), Val("FB_Art", GemeinNuetzigkeit),
                   Val("Ausstellungsdatum", AusstellungsDatum), sent("VON", Von),
                   Val("Verein_ID", verein)});
    });
}

void LoginDocument::ProcVerbindungen(const XmlNode& verbindungen, int owner, int istPerson) {
    for (const XmlNode* item : verbindungen.Elements()) {
        const XmlNode& v = *item;
        SaveVerbindung(v["idobject"].GetText(), v["verbindung_nr"].GetText(),
                       v["Verbindung"].GetText(), MapFreigabe(v["Freigabe"].GetText()), owner,
                       istPerson);
    }
}

void LoginDocument::SaveVerbindung(const QString& idobject, const QString& art,
                                   const QString& Verbindung, const QString& Freigabe, int owner,
                                   int istPerson) {
    write("ZelvorMain::SaveVerbindung", [&] {
        Sql& sql = rowStatement(QStringLiteral("VERBINDUNG"));
        InsertRow(sql, QStringLiteral("VERBINDUNG"),
                  {sent("idobject", idobject), sent("Verbindung_Art_ID", art),
                   sent("VerbindungStr", Verbindung), sent("v_freigabe", Freigabe),
                   Val("VerbPerson_ID", owner), Val("IstPerson", istPerson)});
    });
}

void LoginDocument::ProcAdressen(const XmlNode& adressen, int owner, int istPerson) {
    for (const XmlNode* item : adressen.Elements()) {
        const XmlNode& a = *item;
        const QString post = a.Attr(QStringLiteral("postanschrift"));
        if (!post.isEmpty() && post != QLatin1String("0"))
            continue;
        SaveAdresse(a["idobject"].GetText(), a["adresse_nr"].GetText(), a["adresse"].GetText(),
                    a["PLZ"].GetText(), a["Ort"].GetText(),
                    MapAdrFreigabe(a["AdrFreigabe"].GetText()), istPerson, owner);
    }
}

void LoginDocument::SaveAdresse(const QString& idobject, const QString& art, const QString& adresse,
                                const QString& PLZ, const QString& Ort, const QString& freigabe,
                                int istPerson, int owner) {
    write("ZelvorMain::SaveAdresse", [&] {
        Sql& sql = rowStatement(QStringLiteral("ADRESSE"));
        InsertRow(sql, QStringLiteral("ADRESSE"),
                  {sent("idobject", idobject), sent("Adresse_Art_ID", art), Val("STRASSE", adresse),
                   sent("PLZ", PLZ), Val("Ort", Ort), sent("freigabe", freigabe),
                   Val("IstPerson", istPerson), Val("AdrPerson_ID", owner)});
    });
}

void LoginDocument::ProcPerson(const XmlNode& funktionsinhaber, int verein) {
    for (const XmlNode* item : funktionsinhaber.Elements()) {
        const XmlNode& p = *item;
        const QString idobject = p["idobject"].GetText();
        // An official without a federation id is always a new person: matching on the empty
        // id would take any person without one, such as an imported member.
        // A person who cannot be looked up is not stored a second time: the record stops.
        int person = 0;
        if (!idobject.isEmpty() && !write("[ZelvorMain::ProcPerson", [&] {
                Sql sql;
                sql.ExecuteX(QStringLiteral("select id from PERSON where idobject = ? limit 1"),
                             {idobject});
                if (sql.Fetch())
                    person = sql[0].toInt();
            }))
            continue;
        if (person == 0) {
            person = SavePerson(verein, QStringLiteral("p"), p["Anrede"].GetText(),
                                ReadDate(p["Geburtsdatum"].GetText()),
                                ReadDate(p["Sterbedatum"].GetText()), p["NachName"].GetText(),
                                p["Geburtsname"].GetText(), p["VorName"].GetText(),
                                p["Titel"].GetText(), 0, p["edvNr"].GetText(), idobject);
            if (person == 0)
                continue;
            ProcVerbindungen(p["verbindungen"], person, 1);
            ProcAdressen(p["adressen"], person, 1);
        } else {
            SavePers_Ver(person, verein);
        }
        ProcFunktionen(p["funktionen"], person, verein);
    }
}

int LoginDocument::SavePerson(int verein, const QString& kennzeichen, const QString& Anrede,
                              const QDate& Geburtsdatum, const QDate& Sterbedatum,
                              const QString& NachName, const QString& Geburtsname,
                              const QString& VorName, const QString& Titel, int MitgliedArt,
                              const QString& edvNr, const QString& idobject) {
    int person = 0;
    const bool written = write("ZelvorMain::SavePerson", [&] {
        Sql& sql = rowStatement(QStringLiteral("PERSON"));
        InsertRow(sql, QStringLiteral("PERSON"),
                  {Val("Verein_ID", verein), sent("kennzeichen", kennzeichen),
                   sent("anrede", Anrede), Val("GeburtsDatum", Geburtsdatum),
                   Val("SterbeDatum", Sterbedatum), Val("NachName", NachName),
                   Val("GeburtsName", Geburtsname), Val("VorName", VorName), Val("Titel", Titel),
                   sent("Geschlecht", Anrede), Val("MitgliedArt", MitgliedArt),
                   sent("op_id", edvNr), sent("idobject", idobject)});
        person = int(sql.GetInsertedId());
    });
    if (!written)
        return 0;
    SavePers_Ver(person, verein);
    return person;
}

void LoginDocument::SavePers_Ver(int person, int verein) {
    write("ZelvorMain::SavePers_Ver", [&] {
        Sql& sql = rowStatement(QStringLiteral("PERSON_VEREIN"));
        InsertRow(sql, QStringLiteral("PERSON_VEREIN"),
                  {Val("Person_ID", person), Val("Verein_ID", verein)});
    });
}

void LoginDocument::ProcFunktionen(const XmlNode& funktionen, int person, int verein) {
    for (const XmlNode* item : funktionen.Elements()) {
        const XmlNode& f = *item;
        SaveFunktionVerbindung(ReadDate(f["FunktionAnfang"].GetText()),
                               ReadDate(f["FunktionEnde"].GetText()), f["FunktionNr"].GetText(),
                               verein, person, f["IBezeichnung"].GetText(),
                               f["idobject"].GetText());
    }
}

void LoginDocument::SaveFunktionVerbindung(const QDate& Beginn, const QDate& Ende,
                                           const QString& FunktionNr, int verein, int person,
                                           const QString& IBezeichnung, const QString& idobject) {
    write("ZelvorMain::SaveFunktionVerbindung", [&] {
        Sql& sql = rowStatement(QStringLiteral("FUNKTION_VERBINDUNG"));
        InsertRow(sql, QStringLiteral("FUNKTION_VERBINDUNG"),
                  {Val("Beginn", Beginn), Val("Ende", Ende), sent("Funktion_ID", FunktionNr),
                   Val("FunktionsGeber_ID", verein), Val("FunktionsNehmer_ID", person),
                   Val("IBezeichnung", IBezeichnung), sent("idobject", idobject)});
    });
}

void LoginDocument::ProcV26BGB(const XmlNode& verein26liste, int verein) {
    const QList<const XmlNode*> items = verein26liste.Elements();
    if (items.isEmpty())
        return;
    write("[ZelvorMain::ProcV26BGB", [&] {
        Sql().Delete(QStringLiteral("VereinBGB26"), QStringLiteral("Organisation = ?"), {verein});
        for (const XmlNode* item : items) {
            int art = 0;
            {
                Sql sql;
                sql.ExecuteX(QStringLiteral("select Art from FUNKTION where idobject = ?"),
                             {item->GetText()});
                if (sql.Fetch())
                    art = sql[0].toInt();
            }
            if (art == 0)
                continue;
            Sql().Insert(QStringLiteral("VereinBGB26"),
                         {{"Organisation", verein}, {"Funktion", art}});
        }
    });
}

// ---- clean-up before a club record is read: what an earlier download of the same club left
// is removed, the club row with its downloaded master data and its function holders; after the
// last record the rows that still carry the club's old row id move to its new one

void LoginDocument::ClearVereinByIdobject(int idobject) {
    // A club row that cannot be looked up is not taken for a new club: the record stops, or
    // the club would be stored a second time beside its old row.
    write("[ZelvorMain::ClearVerein", [&] {
        int alt = 0;
        {
            Sql sql;
            sql.ExecuteX(QStringLiteral("select ID from VEREIN where idobject = ?"), {idobject});
            if (sql.Fetch())
                alt = sql[0].toInt();
        }
        // A club new here has no rows to clear or to move: rows under no club (0) stay where
        // they are and never become the new club's.
        m_altId = alt;
        if (alt == 0)
            return;
        AlteVereinIDs[alt] = idobject;
        ClearVereinVorstand(alt);
        ClearVerein(alt);
    });
}

void LoginDocument::ClearVereinVorstand(int verein) {
    // The club's officials who are no members and belong to no other club go, with their links
    // and addresses: one statement per table for all of them, the person rows last (the others
    // find the officials through them).
    // The owner kinds are written "+IstPerson": that keeps SQLite from searching by the kind's
    // index (half of all links and addresses of every club) instead of by the owner's, which
    // made each club's clean-up grow with the clubs stored before it.
    const QString officials =
        QStringLiteral("select PERSON_VEREIN.Person_ID from PERSON_VEREIN "
                       "inner join PERSON on PERSON.ID = PERSON_VEREIN.Person_ID "
                       "where PERSON_VEREIN.Verein_ID = ? and PERSON.MitgliedArt = 0 and not "
                       "exists (select ID from PERSON_VEREIN as andere where andere.Person_ID = "
                       "PERSON_VEREIN.Person_ID and andere.Verein_ID <> ?)");
    write("[ZelvorMain::ClearVereinVorstand()", [&] {
        Sql del;
        del.Delete(QStringLiteral("VERBINDUNG"),
                   "+IstPerson = 1 and VerbPerson_ID in (" + officials + ")", {verein, verein});
        del.Delete(QStringLiteral("ADRESSE"),
                   "+IstPerson = 1 and AdrPerson_ID in (" + officials + ")", {verein, verein});
        del.Delete(QStringLiteral("PERSON"), "ID in (" + officials + ")", {verein, verein});
        del.Delete(QStringLiteral("FUNKTION_VERBINDUNG"), QStringLiteral("FunktionsGeber_ID = ?"),
                   {verein});
        del.Delete(QStringLiteral("PERSON_VEREIN"), QStringLiteral("Verein_ID = ?"), {verein});
    });
}

void LoginDocument::ClearVerein(int verein) {
    write("[ZelvorMain::ClearVerein", [&] {
        Sql del;
        // searched by the owner's index, as in ClearVereinVorstand
        del.Delete(QStringLiteral("VERBINDUNG"),
                   QStringLiteral("VerbPerson_ID = ? and +IstPerson = 0"), {verein});
        del.Delete(QStringLiteral("ADRESSE"), QStringLiteral("AdrPerson_ID = ? and +IstPerson = 0"),
                   {verein});
        del.Delete(QStringLiteral("BANKVERBINDUNG"), QStringLiteral("Verein_ID = ?"), {verein});
        del.Delete(QStringLiteral("FREISTELLUNG"), QStringLiteral("Verein_ID = ?"), {verein});
        del.Delete(QStringLiteral("VEREIN"), QStringLiteral("ID = ?"), {verein});
        // Whether the club's associations are removed: a probe that fails stops the record, or
        // they would stay under the old row id.
        Sql sql;
        sql.ExecuteX(QStringLiteral("select tbl_name from sqlite_master where tbl_name = ?"),
                     {QStringLiteral("VereinFachverbandZuordnung")});
        if (sql.Fetch())
            del.Delete(QStringLiteral("VereinFachverbandZuordnung"),
                       QStringLiteral("Verein_ID = ?"), {verein});
    });
}

void LoginDocument::UpdateOldReferences() {
    // All moves are one piece: every club's rows follow it, or none does. The look-up of a
    // club's new row decides where its rows go: a failed one is never "no new row".
    Ganz(QStringLiteral("[ZelvorMain::UpdateOldReferences()"), [&](QString&) {
        QMap<int, int> neu;
        for (auto it = AlteVereinIDs.cbegin(); it != AlteVereinIDs.cend(); ++it) {
            Sql sql;
            sql.ExecuteX(QStringLiteral("select ID from VEREIN where idobject = ?"), {it.value()});
            if (sql.Fetch())
                neu[it.key()] = sql[0].toInt();
            // without a new row (its insert failed) the old id's rows stay where they are
        }
        for (auto it = neu.cbegin(); it != neu.cend(); ++it) {
            const int alt = it.key();
            const int id = it.value();
            Sql sql;
            // the club's sports activities and fees are not downloaded again: they follow the
            // club like its members, departments and census
            for (const char* table : {"PERSON_VEREIN", "PERSON", "Abteilung", "AbteilVerbandZuordn",
                                      "BESTAND", "SAktivitaetListe", "Vereinsbeitrag"})
                sql.Update(QString::fromLatin1(table), {{"Verein_ID", id}},
                           QStringLiteral("Verein_ID = ?"), {alt});
            // The board under § 26 BGB follows unless the record brought one of its own, which
            // replaces it. A club new to the database (old id 0) had no board.
            if (alt == id || alt == 0)
                continue;
            // Which board stays decides a delete: a failed look-up stops the moves.
            Sql board;
            board.ExecuteX(QStringLiteral("select ID from VereinBGB26 where Organisation = ? "
                                          "limit 1"),
                           {id});
            if (board.Fetch())
                sql.Delete(QStringLiteral("VereinBGB26"), QStringLiteral("Organisation = ?"),
                           {alt});
            else
                sql.Update(QStringLiteral("VereinBGB26"), {{"Organisation", id}},
                           QStringLiteral("Organisation = ?"), {alt});
        }
    });
}

void LoginDocument::ClearVerwaisteBGB26() {
    // Board rows whose club row is gone (left by earlier versions at every reading, or by a club
    // whose new row could not be written) go: a club that later gets such an id would take them
    // over as its board.
    versuchen("[ZelvorMain::UpdateOldReferences()", [] {
        Sql().Delete(QStringLiteral("VereinBGB26"),
                     QStringLiteral("Organisation not in (select ID from VEREIN)"));
    });
}
