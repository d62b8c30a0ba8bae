#pragma once

#include <QString>
#include <QtGlobal>

// The federation's ids of a club.
struct VereinInfo {
    qint32 op_id = 0;
    qint32 idobject = 0; // the federation's id of the club
};

// The ids of the club with this row id; both 0 when there is no such row or the ids are NULL.
// Raises SqlExc when the query fails: an upload never goes out under the club id 0.
VereinInfo ReadVereinInfo(int vereinId);

// A club by the federation's id; zeros and an empty name when there is none or the query
// fails (the persons import looks the club up without using it).
struct VereinRecord {
    int ID = 0;
    int op_id = 0;
    int idobject = 0;
    QString KURZNAME;
};
VereinRecord getVereinInfoByIdobject(int idobject);
