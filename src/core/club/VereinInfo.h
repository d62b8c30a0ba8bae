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
