/*
 * Opens the club database as the start-up does, sets German as the default locale and makes a
 * fresh host window; reopen tears down as the destructor does, then opens again.
 */
#include "support/PageHost.h"

#include "db/InitDatabase.h"
#include "ui/DialogFeedback.h"

#include <QLocale>

PageHost::PageHost() {
    open();
}

PageHost::~PageHost() {
    // The window goes first, so its pages are destroyed while the database is still open.
    w.reset();
    ClubDatabase::Close();
}

void PageHost::open() {
    DialogFeedback feedback;
    const ClubDatabase::Start start = ClubDatabase::Open([](const QString&) {}, feedback);
    if (!start.open)
        qFatal("the scratch club database cannot be created");
    if (start.gesamtVerbandId)
        gesamtVerband = *start.gesamtVerbandId;
    // The start-up speaks German from the pages' set-up on.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    w = std::make_unique<QWidget>();
}

void PageHost::reopen() {
    w.reset();
    ClubDatabase::Close();
    open();
}
