#pragma once

#include <QString>

namespace lobby::partide {

// One announced table, every value the word as the server sent it. A "creeaza" line fills all seven; a
// "parametrii" line brings nr, tp, tm, rtd and extra only, which replace those of the listed table.
struct TableRecord {
    QString nr;    // table number
    QString tp;    // "0" public, anything else private
    QString tm;    // seconds per turn
    QString rtd;   // "f" friendly (no points), anything else rated
    QString scor;  // target score
    QString tip;   // fixed number of games, "0" when not fixed
    QString extra; // stake in points, "0" for none

    // Takes the five values a "parametrii" line carries.
    void setParams(const TableRecord& params) {
        nr = params.nr;
        tp = params.tp;
        tm = params.tm;
        rtd = params.rtd;
        extra = params.extra;
    }

    bool operator==(const TableRecord&) const = default;
};

} // namespace lobby::partide
