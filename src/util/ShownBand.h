#pragma once

#include <QList>
#include <QtGlobal>

#include <algorithm>

namespace util {

// The lines of a stacked column (each below the one before it, in order) that meet a view of the column:
// only those are kept visible, so that a long column paints as fast as a short one. A line is anything
// with y(), height() and setVisible().
class ShownBand {
public:
    // Shows the lines that meet the rows from top to top + height and hides the ones shown before that
    // no longer do.
    template <typename Line> void show(const QList<Line*>& lines, qreal top, qreal height) {
        // The first line whose bottom lies below top.
        const auto first = std::partition_point(lines.cbegin(), lines.cend(), [top](const Line* line) {
            return line->y() + line->height() <= top;
        });
        const qsizetype from = first - lines.cbegin();
        qsizetype to = from;
        while (to < lines.size() && lines.at(to)->y() < top + height)
            ++to;
        for (qsizetype i = _from; i < _to && i < lines.size(); ++i) {
            if (i < from || i >= to)
                lines.at(i)->setVisible(false);
        }
        for (qsizetype i = from; i < to; ++i)
            lines.at(i)->setVisible(true);
        _from = from;
        _to = to;
    }

    // The first line has gone from the list: the lines shown keep their places among the rest.
    void dropFirst() {
        _from = std::max<qsizetype>(0, _from - 1);
        _to = std::max<qsizetype>(0, _to - 1);
    }

private:
    qsizetype _from = 0; // the lines shown: [from, to)
    qsizetype _to = 0;
};

} // namespace util
