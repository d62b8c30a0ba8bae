#pragma once

#include <QtGlobal>

// The federation's ids of a club.
struct VereinInfo {
    qint32 op_id = 0;
    qint32 idobject = 0; // the federation's id of the club
};

// The ids of the club with this row id; both 0 when there is no such row, the ids are NULL or
// the query fails.
VereinInfo ReadVereinInfo(int vereinId);
