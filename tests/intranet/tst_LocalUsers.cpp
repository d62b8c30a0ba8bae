/*
 * Exercises the offline user list kept in the USERS and PERSPECTIVES tables.
 * LoginDocument::SaveUser writes a user with a protected hash and his club ids, CheckUser compares
 * a typed password with the stored hash, and GetUserMD5 reads the hash back for the session's
 * current user. Each test builds an IntranetFixture, drives these calls through
 * f.main->Intranet(), then inspects the tables with f.rows, the boxes in f.prompt.shown and the
 * log file. The cases cover replacing a user's rows, refusing unusable hashes, hashes an earlier
 * version stored in the clear or in capitals, a missing or unreadable key, and failing statements.
 */
#include "IntranetFixture.h"
#include "support/ClubDataFailure.h"

#include "core/AppPaths.h"
#include "core/Md5.h"
#include "core/SecretStore.h"
#include "core/intranet/LoginDocument.h"
#include "support/ReadDenied.h"

// The local user list: SaveUser, CheckUser and GetUserMD5 on a new club database.
class tst_LocalUsers : public QObject {
    Q_OBJECT
private slots:
    void saveUserReplacesTheUsersRows();
    void saveUserWithoutUserNumberChangesNothing();
    void checkUser_data();
    void checkUser();
    void hashStoredInTheClearByAnEarlierVersion();
    void hashUnreadableWithoutTheKey();
    void failingStatementShowsTagAndKeepsSecretsOutOfTheLog();
    void unreadableUserIsNotStoredTwice();
    void storedHashNeverReplacedByNone_data();
    void storedHashNeverReplacedByNone();
    void hashStoredInCapitalsByAnEarlierVersion_data();
    void hashStoredInCapitalsByAnEarlierVersion();
};

namespace {
// This is the reference hash of the password the tests type. md5hex gives 32 hexadecimal
// characters, which the rows of storedHashNeverReplacedByNone shorten or alter to build invalid
// forms.
const QString Hash = md5hex(QString("geheim"));
}

void tst_LocalUsers::saveUserReplacesTheUsersRows() {
    IntranetFixture f;
    // The club list may repeat an id: the three ids become three PERSPECTIVES rows in the given
    // order, with the duplicate kept. SaveUser also makes the saved user the session's current
    // user.
    f.main->Intranet().LoginDokument().SaveUser("12345", Hash, "100101", {100101, 100102, 100101});
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("12345"));
    // A second user with a different number gets a row of his own, so the first user's row
    // survives and USERS ends up with two rows.
    f.main->Intranet().LoginDokument().SaveUser("777", md5hex(QString("x")), "", {9});
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("777"));

    const auto users = f.rows("select ID, username, md5_pw, PERS_IDOBJECT from USERS order by ID");
    QCOMPARE(users.size(), 2);
    const QString oldId = users[0][0];
    const QString stored = users[0][2];
    QCOMPARE(users[0][1], QString("12345"));
    // The stored value carries the zv1: prefix of the protected form. The next two checks show
    // that the raw hash cannot be read in it and that IsPlainHash does not take it for one.
    QVERIFY(stored.startsWith("zv1:"));
    QVERIFY(!stored.contains(Hash));
    QVERIFY(!SecretStore::IsPlainHash(stored));
    // The fixture shows SQL NULL as the text <null>. SaveUser leaves PERS_IDOBJECT and each club's
    // Verein_ID empty and keys the user's clubs only by idobject.
    QCOMPARE(users[0][3], QString("<null>"));
    QCOMPARE(
        f.rows("select idobject, Verein_ID from PERSPECTIVES where user_ID = " + oldId +
               " order by ID"),
        QList<QStringList>({{"100101", "<null>"}, {"100102", "<null>"}, {"100101", "<null>"}}));

    // Saving the same user number again removes his row and his clubs and inserts new ones. The
    // new row therefore gets a new ID, and only club 5 remains linked to it.
    f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("neu")), "", {5});
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("12345"));
    const auto after = f.rows("select ID, username from USERS where username = '12345'");
    QCOMPARE(after.size(), 1);
    QVERIFY(after[0][0] != oldId);
    QVERIFY(f.rows("select * from PERSPECTIVES where user_ID = " + oldId).isEmpty());
    QCOMPARE(f.rows("select idobject from PERSPECTIVES where user_ID = " + after[0][0]),
             QList<QStringList>({{"5"}}));
    // the other user keeps its row and clubs
    QCOMPARE(f.rows("select count(*) from PERSPECTIVES p, USERS u where p.user_ID = u.ID and "
                    "u.username = '777'"),
             QList<QStringList>({{"1"}}));
    // The new hash has replaced the old one, so only the new password still logs in.
    QVERIFY(f.main->Intranet().CheckUser("12345", "neu"));
    QVERIFY(!f.main->Intranet().CheckUser("12345", "geheim"));
    // never a plain hash in the table
    for (const auto& r : f.rows("select md5_pw from USERS"))
        QVERIFY(!SecretStore::IsPlainHash(r[0]));
    // A successful save shows no box.
    QVERIFY(f.prompt.shown.isEmpty());
}

// An empty user number is refused before anything changes: the session's current user, the single
// user row and its single club row all stay as they were.
void tst_LocalUsers::saveUserWithoutUserNumberChangesNothing() {
    IntranetFixture f;
    f.main->Intranet().LoginDokument().SaveUser("12345", Hash, "", {1});
    f.main->Intranet().Sitzung().SetAktuellerBenutzer("vorher");
    f.main->Intranet().LoginDokument().SaveUser("", Hash, "", {2, 3});
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString("vorher"));
    QCOMPARE(f.rows("select count(*) from USERS"), QList<QStringList>({{"1"}}));
    QCOMPARE(f.rows("select count(*) from PERSPECTIVES"), QList<QStringList>({{"1"}}));
}

void tst_LocalUsers::checkUser_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("result");
    // The comparison is exact. The rows below show that a different letter case, or a trailing
    // blank in either field, makes the check fail.
    QTest::newRow("stored user and password") << "12345"
                                              << "geheim" << true;
    QTest::newRow("wrong password") << "12345"
                                    << "Geheim" << false;
    QTest::newRow("password with a trailing blank") << "12345"
                                                    << "geheim " << false;
    QTest::newRow("user number with a trailing blank") << "12345 "
                                                       << "geheim" << false;
    QTest::newRow("unknown user") << "54321"
                                  << "geheim" << false;
    // Empty input must fail even though user 99 has an empty password, because no stored user has
    // an empty number.
    QTest::newRow("empty input") << ""
                                 << "" << false;
}

void tst_LocalUsers::checkUser() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, result);
    IntranetFixture f;
    // The club list may be empty; the user row is still written, which the passing row proves.
    f.main->Intranet().LoginDokument().SaveUser("12345", Hash, "", {});
    f.main->Intranet().LoginDokument().SaveUser("99", md5hex(QString("")), "",
                                                {}); // another user whose password is empty
    QCOMPARE(f.main->Intranet().CheckUser(user, password), result);
}

void tst_LocalUsers::hashStoredInTheClearByAnEarlierVersion() {
    IntranetFixture f;
    Sql sql;
    // The direct insert reproduces a row an earlier version wrote with the hash unprotected.
    // CheckUser and GetUserMD5 must still accept such a row.
    QVERIFY(sql.Execute("insert into USERS(username, md5_pw) values(?, ?)", {"12345", Hash}));
    QVERIFY(f.main->Intranet().CheckUser("12345", "geheim"));
    f.main->Intranet().Sitzung().SetAktuellerBenutzer("12345");
    QCOMPARE(f.main->Intranet().GetUserMD5(), Hash);

    // Saving the user again turns the row into the protected zv1: form, and both reads still give
    // the same hash.
    f.main->Intranet().LoginDokument().SaveUser("12345", Hash, "", {100101});
    const auto stored = f.rows("select md5_pw from USERS");
    QCOMPARE(stored.size(), 1);
    QVERIFY(stored[0][0].startsWith("zv1:"));
    QCOMPARE(f.main->Intranet().GetUserMD5(), Hash);
    QVERIFY(f.main->Intranet().CheckUser("12345", "geheim"));
}

void tst_LocalUsers::hashUnreadableWithoutTheKey() {
    IntranetFixture f;
    f.main->Intranet().LoginDokument().SaveUser("12345", Hash, "", {});
    QCOMPARE(f.main->Intranet().GetUserMD5(), Hash);
    // GetUserMD5 reads the row of the session's current user, so an unknown current user yields an
    // empty string.
    f.main->Intranet().Sitzung().SetAktuellerBenutzer("54321");
    QCOMPARE(f.main->Intranet().GetUserMD5(), QString());

    // another system user (another key) reads nothing
    f.main->Intranet().Sitzung().SetAktuellerBenutzer("12345");
    QTemporaryDir otherHome;
    // With HOME moved to an empty directory, the key the hash was protected with is not found,
    // just as for another system user. GetUserMD5 then returns empty, and CheckUser refuses even
    // the right password.
    qputenv("HOME", QFile::encodeName(otherHome.path()));
    QCOMPARE(f.main->Intranet().GetUserMD5(), QString());
    QVERIFY(!f.main->Intranet().CheckUser("12345", "geheim"));
}

void tst_LocalUsers::failingStatementShowsTagAndKeepsSecretsOutOfTheLog() {
    IntranetFixture f;
    Sql sql;
    // Dropping PERSPECTIVES makes the club part of SaveUser fail.
    QVERIFY(sql.Execute("drop table PERSPECTIVES"));
    f.main->Intranet().LoginDokument().SaveUser("12345", Hash, "", {100101});
    QCOMPARE(f.prompt.shown.size(), 1);
    const QString text = f.prompt.shown[0].text;
    // The box text is the VereinsdatenNichtGespeichert prefix followed by a bracketed tag that
    // starts with ZelvorMain::SaveUser and carries the database error. The error names the missing
    // table but must not contain the hash.
    QVERIFY2(text.startsWith(VereinsdatenNichtGespeichert + "[ZelvorMain::SaveUser ") &&
                 text.endsWith("]"),
             qPrintable(text));
    QVERIFY(text.contains("PERSPECTIVES"));
    QVERIFY(!text.contains(Hash));
    // the user and his clubs are one piece: the user is not stored without his clubs
    QVERIFY(f.rows("select md5_pw from USERS where username = '12345'").isEmpty());

    // The log records the same failure: the table name appears there, but neither the hash nor the
    // user number does.
    QFile log(AppPaths::logFile());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    QVERIFY(logged.contains("PERSPECTIVES"));
    QVERIFY(!logged.contains(Hash.toLatin1()));
    QVERIFY(!logged.contains("12345"));
}

// The look-up of the user's row decides whether it is replaced: when it fails, the one box,
// and the user keeps the one row and clubs it had.
void tst_LocalUsers::unreadableUserIsNotStoredTwice() {
    IntranetFixture f;
    f.main->Intranet().LoginDokument().SaveUser("12345", Hash, "", {100101});
    // Clearing the current user lets the check below show that a failed save does not set it.
    f.main->Intranet().Sitzung().SetAktuellerBenutzer("");
    const auto users = f.rows("select * from USERS order by ID");
    const auto clubs = f.rows("select * from PERSPECTIVES order by ID");
    {
        // While denied is in scope, the look-up of the user's row fails. refused() > 0 proves the
        // look-up was attempted and refused, and leaving the block ends the refusal before the
        // tables are read back.
        ReadDenied denied("USERS", "ID");
        f.main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("neu")), "", {5});
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(f.prompt.texts().size(), 1);
    QVERIFY2(
        f.prompt.texts()[0].startsWith(VereinsdatenNichtGespeichert + "[ZelvorMain::SaveUser "),
        qPrintable(f.prompt.texts()[0]));
    // Both tables match their earlier snapshots row for row, so the failed save neither duplicated
    // nor removed anything.
    QCOMPARE(f.rows("select * from USERS order by ID"), users);
    QCOMPARE(f.rows("select * from PERSPECTIVES order by ID"), clubs);
    QCOMPARE(f.main->Intranet().Sitzung().AktuellerBenutzer(), QString()); // not taken as saved
    QVERIFY(f.main->Intranet().CheckUser("12345", "geheim"));
}

// A login document without a usable hash, or a hash that cannot be protected, leaves the stored
// one in place: an empty one would lock the user out of the next start without the intranet.
// The user's clubs are replaced as always.
void tst_LocalUsers::storedHashNeverReplacedByNone_data() {
    // hash is what the new login document carries, keyBroken replaces the key file with a folder,
    // and replaced says whether the stored hash must change.
    QTest::addColumn<QString>("hash");
    QTest::addColumn<bool>("keyBroken");
    QTest::addColumn<bool>("replaced");
    const QString neu = md5hex(QString("neu"));
    QTest::newRow("empty") << QString() << false << false;
    // This is one character short of the 32 that an MD5 hash has in hexadecimal.
    QTest::newRow("31 characters") << neu.left(31) << false << false;
    // The length stays 32, but the first character is not a hex digit.
    QTest::newRow("not hexadecimal") << "x" + neu.mid(1) << false << false;
    // Only ordinary blanks and line breaks around the hash are dropped, as the last row shows. A
    // blank inside it, or a no-break space around it, makes the hash unusable.
    QTest::newRow("blank inside it") << neu.left(16) + " " + neu.mid(16) << false << false;
    QTest::newRow("no-break space around it") << "\u00a0" + neu << false << false;
    QTest::newRow("cannot be protected") << neu << true << false;
    // A valid hash of another password replaces the stored one.
    QTest::newRow("a new hash takes its place") << neu << false << true;
    // the same hash written otherwise: stored in lower case, without the layout around it
    QTest::newRow("in capitals it does too") << neu.toUpper() << false << true;
    QTest::newRow("blanks and line breaks around it")
        << " \r\n\t" + neu.toUpper() + "\r\n " << false << true;
}

void tst_LocalUsers::storedHashNeverReplacedByNone() {
    QFETCH(QString, hash);
    QFETCH(bool, keyBroken);
    QFETCH(bool, replaced);
    IntranetFixture f;
    LoginDocument& doc = f.main->Intranet().LoginDokument();
    doc.SaveUser("12345", Hash, "", {100101});
    const QString before = f.rows("select md5_pw from USERS")[0][0];
    if (keyBroken) { // the key file is a folder now: it cannot be read
        QVERIFY(QFile::remove(SecretStore::keyFile()));
        QVERIFY(QDir().mkdir(SecretStore::keyFile()));
    }

    // Clearing the boxes here makes the count below cover only the second SaveUser.
    f.prompt.shown.clear();
    doc.SaveUser("12345", hash, "", {100102});
    // a hash that cannot be protected is said where it happens, not only in the log
    QCOMPARE(f.prompt.shown.size(), keyBroken ? 1 : 0);
    if (keyBroken)
        QCOMPARE(f.prompt.shown[0].text,
                 "Das Passwort für die Anmeldung ohne Intranet konnte nicht gespeichert werden: "
                 "Die Schlüsseldatei " +
                     SecretStore::keyFile() +
                     " kann nicht angelegt oder gelesen werden.\nOhne Verbindung zum Intranet "
                     "kann die Anmeldung beim nächsten Start deshalb fehlschlagen.");
    // Whatever the hash is, the user keeps exactly one row, and its value is never empty.
    const auto after = f.rows("select md5_pw from USERS where username = '12345'");
    QCOMPARE(after.size(), 1);
    // The stored value is unchanged exactly when replaced is false.
    QCOMPARE(after[0][0] == before, !replaced);
    QVERIFY(!after[0][0].isEmpty());
    // The clubs follow the new document in every row, so only 100102 remains.
    QCOMPARE(f.rows("select p.idobject from PERSPECTIVES p, USERS u where p.user_ID = u.ID"),
             QList<QStringList>({{"100102"}}));
    // With the key broken, the stored hash cannot be unprotected, so the password checks are left
    // out for that row.
    if (!keyBroken) {
        QCOMPARE(f.main->Intranet().CheckUser("12345", "geheim"), !replaced);
        QCOMPARE(f.main->Intranet().CheckUser("12345", "neu"), replaced);
    }
    // The stored value unprotects to the lower-case hash of the new password, also for the rows
    // sent in capitals or with layout around the hash.
    if (replaced)
        QCOMPARE(SecretStore::Unprotect(after[0][0]), md5hex(QString("neu")));
}

// A hash that an earlier version stored in capitals, protected or in the clear, still logs the
// user in without the intranet, and the reload logs in with it without asking.
void tst_LocalUsers::hashStoredInCapitalsByAnEarlierVersion_data() {
    // protectedForm says whether the capitals are stored through SecretStore::Protect or as plain
    // text.
    QTest::addColumn<bool>("protectedForm");
    QTest::newRow("protected") << true;
    QTest::newRow("in the clear") << false;
}

void tst_LocalUsers::hashStoredInCapitalsByAnEarlierVersion() {
    QFETCH(bool, protectedForm);
    IntranetFixture f;
    const QString capitals = Hash.toUpper();
    Sql sql;
    QVERIFY(sql.Execute("insert into USERS(username, md5_pw) values(?, ?)",
                        {"12345", protectedForm ? SecretStore::Protect(capitals) : capitals}));
    // The stored capitals match the lower-case hash of the typed password, while a password
    // differing only in case still fails.
    QVERIFY(f.main->Intranet().CheckUser("12345", "geheim"));
    QVERIFY(!f.main->Intranet().CheckUser("12345", "Geheim"));
    f.main->Intranet().Sitzung().SetAktuellerBenutzer("12345");
    // GetUserMD5 returns the lower-case form of the hash.
    QCOMPARE(f.main->Intranet().GetUserMD5(), Hash);

    // With the login dialog set to cancel, the reload must succeed without running it. It logs in
    // with the stored hash, fetches the login document once, and leaves the hash stored protected
    // and in lower case.
    f.cancelLogin();
    f.main->Intranet().VereinsdatenNeuLaden();
    QCOMPARE(f.dialogRuns, 0);
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(f.sim.requests("/zelvor_verein.osp").size(), 1);
    QCOMPARE(SecretStore::Unprotect(f.rows("select md5_pw from USERS")[0][0]), Hash);
}

QTEST_MAIN(tst_LocalUsers)
#include "tst_LocalUsers.moc"
