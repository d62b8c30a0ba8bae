#pragma once

// What the benchmarks share around their statements and times.

#include "db/Sql.h"

#include <QString>
#include <QVariantList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Runs a statement of a benchmark's set-up or floor; a failure ends the benchmark.
inline void BenchExec(Sql& sql, const QString& text, const QVariantList& binds = {}) {
    if (!sql.Execute(text, binds)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(text), qPrintable(sql.GetLastError()));
        std::exit(1);
    }
}

// The median of a series of times.
inline double BenchMedian(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}
