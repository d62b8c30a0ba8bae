/*
 * Checks DownloadDokument::Fehler on a table of downloaded answers, judged either as a login
 * document or as a census. Before each row, init starts a fresh club database holding one club,
 * with row ID 3 and idobject 100101, and cleanup drops it afterwards. Each row builds its bytes
 * with small helpers that put user info or club perspectives under a root element of the row's
 * choosing. A row's expected text is empty when Fehler returns no value, that is, when the answer
 * is a document to store. An empty text from Fehler is shown as the NichtsZuSpeichern marker so it
 * can be told apart from no value.
 */
#include "core/intranet/DownloadDokument.h"
#include "db/Sql.h"
#include "support/StartedClubDatabase.h"

#include <QTest>
#include <memory>

using DownloadDokument::Art;

// Which downloaded answers are documents to store: judged by what they hold, whatever the name
// of their root element.
class tst_DownloadDokument : public QObject {
    Q_OBJECT
private slots:
    // Runs before every data row, so each row sees a new database with only club 100101 stored,
    // and census answers naming that club find it.
    void init();
    void cleanup();
    void judgedByContent_data();
    void judgedByContent();

private:
    // Held by pointer so that cleanup can close the database between rows and init can open a new
    // one.
    std::unique_ptr<StartedClubDatabase> db;
};

namespace {
const QByteArray Decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n";
// Thirty-two hexadecimal characters in mixed case, which is the one length and alphabet the rows
// below accept as a password hash.
const QByteArray Hash = "0123456789abcdef0123456789ABCDEF";
// What the check says of an answer with nothing to store and nothing to say (an empty text).
const QString NichtsZuSpeichern = QStringLiteral("<nichts zu speichern, nichts zu sagen>");

// A login answer: the given info, then one perspective for club 100101, all under the given root.
QByteArray login(const QByteArray& root, const QByteArray& info) {
    return Decl + "<" + root + ">" + info +
           "<kvqperspectives><perspective><verein><idobject>100101</idobject></verein>"
           "</perspective></kvqperspectives></" +
           root + ">";
}
QByteArray info(const QByteArray& user, const QByteArray& hash) {
    return "<logininfo><benutzer>" + user + "</benutzer><userMD5>" + hash +
           "</userMD5></logininfo>";
}
// A census answer: the given perspectives inside kvqperspectives, under the given root.
QByteArray census(const QByteArray& root, const QByteArray& perspectives) {
    return Decl + "<" + root + "><kvqperspectives>" + perspectives + "</kvqperspectives></" + root +
           ">";
}
// A club perspective that carries its idobject as an attribute and has an empty sportarten list.
QByteArray club(const QByteArray& idobject) {
    return "<perspective idobject=\"" + idobject + "\"><sportarten/></perspective>";
}
} // namespace

void tst_DownloadDokument::init() {
    db = std::make_unique<StartedClubDatabase>();
    Sql().ExecuteX("insert into VEREIN (ID, KURZNAME, idobject) values (3, 'TSV', 100101)");
}

void tst_DownloadDokument::cleanup() {
    db.reset();
}

void tst_DownloadDokument::judgedByContent_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("art");       // 0 login document, 1 census
    QTest::addColumn<QString>("error"); // empty: a document to store
    const QString keineVereinsdaten = "Die Antwort des Intranets enthält keine Vereinsdaten.";
    const QString andererBenutzer =
        "Das Login-Dokument des Intranets gehört nicht zum angemeldeten Benutzer 12345.";
    const QString keinHash =
        "Das Login-Dokument des Intranets enthält keinen gültigen Passwort-Hash.";
    const QString keineBestandsdaten = "Die Antwort des Intranets enthält keine Bestandsdaten.";
    const QString keinVerein =
        "Die Bestandsdaten des Intranets gehören zu keinem der gespeicherten Vereine.";

    QTest::newRow("login: kvqdat") << login("kvqdat", info("12345", Hash)) << 0 << "";
    QTest::newRow("login: another root") << login("antwort", info("12345", Hash)) << 0 << "";
    // Valid user info with no clubs at all is still a login document to store.
    QTest::newRow("login: without clubs") << Decl + "<x>" + info("12345", Hash) + "</x>" << 0 << "";
    QTest::newRow("login: user number only")
        << Decl + "<kvqdat><logininfo><benutzer>12345</benutzer></logininfo></kvqdat>" << 0
        << keinHash;
    QTest::newRow("login: no logininfo") << login("kvqdat", "") << 0 << keineVereinsdaten;
    QTest::newRow("login: error page of the intranet")
        << Decl + "<fehler><text>Sitzung abgelaufen</text></fehler>" << 0 << keineVereinsdaten;
    QTest::newRow("login: another user")
        << login("kvqdat", info("54321", Hash)) << 0 << andererBenutzer;
    // Only blanks around the user number are dropped, so "123 45" or an empty user does not match
    // the signed-in user 12345.
    QTest::newRow("login: user with a blank inside")
        << login("kvqdat", info("123 45", Hash)) << 0 << andererBenutzer;
    // blanks and line breaks around the user number and the hash are the document's layout
    QTest::newRow("login: blanks around user and hash")
        << login("kvqdat", info("\r\n\t12345 ", " " + Hash + "\r\n")) << 0 << "";
    QTest::newRow("login: hash in capitals")
        << login("kvqdat", info("12345", Hash.toUpper())) << 0 << "";
    QTest::newRow("login: hash with a blank inside")
        << login("kvqdat", info("12345", Hash.left(16) + " " + Hash.mid(16))) << 0 << keinHash;
    QTest::newRow("login: no user") << login("kvqdat", info("", Hash)) << 0 << andererBenutzer;
    QTest::newRow("login: empty hash") << login("kvqdat", info("12345", "")) << 0 << keinHash;
    // The hash must be exactly 32 characters, so 31 or 33 is refused, and so is a single non-hex
    // character.
    QTest::newRow("login: hash of 31")
        << login("kvqdat", info("12345", Hash.left(31))) << 0 << keinHash;
    QTest::newRow("login: hash of 33")
        << login("kvqdat", info("12345", Hash + "0")) << 0 << keinHash;
    QTest::newRow("login: hash not hexadecimal")
        << login("kvqdat", info("12345", "g" + Hash.mid(1))) << 0 << keinHash;
    QTest::newRow("login: empty answer")
        << QByteArray("\r\n") << 0 << "Das Intranet hat eine leere Antwort gesendet.";

    QTest::newRow("census: kvqdat") << census("kvqdat", club("100101")) << 1 << "";
    QTest::newRow("census: another root") << census("BeDat", club("100101")) << 1 << "";
    QTest::newRow("census: a stored club beside an unknown one")
        << census("kvqdat", club("999") + club("100101")) << 1 << "";
    // A census with no club perspectives has nothing to store and no message, so Fehler returns an
    // empty text.
    QTest::newRow("census: no clubs") << census("kvqdat", "") << 1 << NichtsZuSpeichern;
    QTest::newRow("census: no kvqperspectives")
        << Decl + "<kvqdat><logininfo><benutzer>12345</benutzer></logininfo></kvqdat>" << 1
        << keineBestandsdaten;
    QTest::newRow("census: only a club unknown here")
        << census("kvqdat", club("999")) << 1 << keinVerein;
    // A perspective without an idobject matches no stored club, just like the unknown club 999.
    QTest::newRow("census: a club without id")
        << census("kvqdat", "<perspective><sportarten/></perspective>") << 1 << keinVerein;
}

void tst_DownloadDokument::judgedByContent() {
    QFETCH(QByteArray, answer);
    QFETCH(int, art);
    QFETCH(QString, error);
    const auto fehler = DownloadDokument::Fehler(
        answer, art == 0 ? Art::LoginDokument : Art::Bestand, QStringLiteral("12345"));
    // Maps no value to an empty string and an empty text to the marker, so both outcomes can be
    // compared against one column.
    QCOMPARE(fehler ? (fehler->isEmpty() ? NichtsZuSpeichern : *fehler) : QString(), error);
}

QTEST_MAIN(tst_DownloadDokument)
#include "tst_DownloadDokument.moc"
