#pragma once

#include <QString>

#include <vector>

namespace standin {

class TableRound;

// The resume document ("rezumat") of a round in progress, as one player receives it: every seat with
// its score and games, that player's rack, the strip, the wall's count and indicator, the tile drawn
// next ("0" while the doubles exchange is open) and the table's formations by who laid them (area0 the
// receiver's own, then the other seats in order). A spectator (seat -1) gets an empty rack.
struct ResumeWriter {
    struct Seat {
        QString name;
        int seat = 0;
        int score = 0;
        int games = 0;
    };
    static QString write(const std::vector<Seat>& seats, const TableRound& round, int receiverSeat);
};

} // namespace standin
