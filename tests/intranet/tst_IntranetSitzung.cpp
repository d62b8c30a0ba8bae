/*
 * Checks that IntranetSitzung counts a sent cookie as confirmed only when it equals the cookie
 * header the session held when LoginBestaetigt was called. Each row sets a first cookie, may
 * confirm the login, then sets a later cookie and asks IstBestaetigt about a sent cookie. Setting
 * the later cookie must not move the confirmation to it, and it must not change what CookieHeader
 * and UserAgentHeader return.
 */
#include "intranet/IntranetSitzung.h"

#include <QTest>

// The session state: which cookie counts as that of a login the intranet confirmed.
class tst_IntranetSitzung : public QObject {
    Q_OBJECT
private slots:
    void confirmedSession_data();
    void confirmedSession();
};

void tst_IntranetSitzung::confirmedSession_data() {
    QTest::addColumn<QString>("cookieAtLogin"); // the cookie when the login was confirmed
    QTest::addColumn<QString>("cookieLater");   // the cookie the session holds afterwards
    QTest::addColumn<bool>("confirm");          // the login was confirmed at all
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("confirmed");

    const QString a = "Cookie: SID=\"a\";\n";
    const QString b = "Cookie: SID=\"b\";\n";
    QTest::newRow("cookie of the confirmed login") << a << a << true << a << true;
    QTest::newRow("no login confirmed") << a << a << false << a << false;
    QTest::newRow("another cookie than the confirmed one") << a << a << true << b << false;
    QTest::newRow("new cookie since, not confirmed: the old one still counts")
        << a << b << true << a << true;
    QTest::newRow("new cookie since, not confirmed itself") << a << b << true << b << false;
    // When the login is confirmed while the cookie header is empty, nothing counts as confirmed
    // afterwards, not even an empty sent cookie.
    QTest::newRow("confirmed without a cookie: nothing counts")
        << QString() << QString() << true << QString() << false;
}

void tst_IntranetSitzung::confirmedSession() {
    QFETCH(QString, cookieAtLogin);
    QFETCH(QString, cookieLater);
    QFETCH(bool, confirm);
    QFETCH(QString, sent);
    QFETCH(bool, confirmed);

    IntranetSitzung s(QStringLiteral("User-Agent: x\n"));
    s.SetCookieHeader(cookieAtLogin);
    if (confirm)
        s.LoginBestaetigt("12345");
    // This comes after the optional confirmation, so the rows with a different later cookie show
    // that the confirmation stays with the earlier cookie instead of following the current one.
    s.SetCookieHeader(cookieLater);
    QCOMPARE(s.IstBestaetigt(sent), confirmed);
    QCOMPARE(s.CookieHeader(), cookieLater);
    QCOMPARE(s.UserAgentHeader(), QString("User-Agent: x\n"));
}

QTEST_APPLESS_MAIN(tst_IntranetSitzung)
#include "tst_IntranetSitzung.moc"
