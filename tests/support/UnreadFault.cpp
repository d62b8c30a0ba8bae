/*
 * Sets up one of two read faults, chosen by the fault text, and adds the matching data-driven rows
 * that name the expected box.
 */
#include "support/UnreadFault.h"

#include "db/Sql.h"
#include "support/SqlFailureText.h"

#include <QTest>

UnreadFault::UnreadFault(const QString& databaseFile, const QString& fault)
    : m_other(databaseFile) {
    // If the second connection failed to open, m_ok stays false and no fault is set.
    if (!m_other.ok())
        return;
    if (fault == "begin exclusive") {
        // The exclusive transaction on the other connection holds the lock for as long as m_other
        // lives.
        m_ok = Sql(m_other.db()).Execute(fault);
        return;
    }
    // "T.C" gives table "T" and column "C"; a plain "T" gives an empty column through value(1).
    const QStringList parts = fault.split('.');
    m_denied = std::make_unique<ReadDenied>(parts[0], parts.value(1));
    m_ok = true;
}

void AddUnreadFaultRows(const char* deniedRow, const QString& fault, const QString& tag) {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("box");
    QTest::newRow("another program holds the database")
        << "begin exclusive"
        << "Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm benutzt: Die Daten "
           "konnten nicht gelesen werden.";
    // The expected box is the read-failure sentence followed by the command's tag.
    QTest::newRow(deniedRow) << fault << NichtGelesen + tag;
}
