#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace game::joc {
class GameManager;
}
namespace standin {
class TableRound;
}

namespace testsupport {

// A table's formations, strip and one rack as codes, to compare the client's board with the stand-in's
// truth: formations each in its own order (the list of them sorted), the strip in order, the rack sorted.
struct BoardCodes {
    QList<QList<int>> table;
    QList<int> strip;
    QList<int> rack;

    // The whole board as one comparable text: "table [..] [..] | strip .. | rack ..".
    QString describe() const;
    // What differs from the other board, part by part ("table: [..] here, [..] there; strip: ..."); empty
    // when they agree.
    QString diff(const BoardCodes& other, const QString& here, const QString& there) const;

    // The client's board, read from its board facade's image.
    static BoardCodes ofClient(const game::joc::GameManager& game);
    // The stand-in's "/standin/control?table=state" answer, the user's rack.
    static BoardCodes ofState(const QJsonObject& state);
    // The round's truth, the rack of one seat.
    static BoardCodes ofRound(const standin::TableRound& round, int seat = 0);
};

} // namespace testsupport
