#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The room list's rules, without a scene: the rooms answer, the grid, the merge of a later answer into
// the tiles, the picture of a new tile, the play button's choice and the daily-bonus answer.
namespace login {

// One room of a rooms answer.
struct RoomInfo {
    int id = 0;
    QString name;
    int level = 0;
    int playersOnline = 0;
};

// The rooms answer, read.
struct RoomsAnswer {
    enum class Kind {
        Logout, // exactly "error 1": the stored sign-in is no longer valid
        Record, // a well-formed document with a user name: it changes the record and the tiles
        Nothing // anything else: it changes nothing
    };
    Kind kind = Kind::Nothing;
    QString userName;
    QString rating;
    QString level;
    QString country;
    QString email;
    QString usersOnline;
    bool chatBanned = false;
    QList<RoomInfo> rooms;

    // The five texts of "userDataChanged", in order.
    QStringList recordTexts() const { return {userName, rating, level, country, email}; }
};

namespace rooms {

// More rooms than this in one answer are not read: no answer makes the screen build without end.
inline constexpr int MAX_ROOMS = 500;
// A tile with this many players online or more is full.
inline constexpr int FULL_ROOM = 100;
// The play button opens the busiest room below this count.
inline constexpr int PLAY_LIMIT = 95;
inline constexpr qreal ROW_HEIGHT = 130;
inline constexpr qreal WINDOW_HEIGHT = 250;
// Dragging of the grid is switched on once there are more tiles than this.
inline constexpr int DRAG_FROM = 6;

RoomsAnswer parseAnswer(const QString& text);

// "userDataChanged" with the five texts when the answer's name, rating, level or country differs from
// the record (name, rating, level, country); none when they are equal or when a text holds a blank,
// which would shift the command's words.
std::optional<QString> userDataChanged(const RoomsAnswer& answer, const QStringList& record);

// Where each of n tiles lies in the grid, in list order.
QList<QPointF> gridPositions(int n);
// Rows of the grid and the largest scroll offset of the grid window.
int gridRows(int n);
qreal scrollMaximum(int n);
inline bool dragOn(int n) {
    return n > DRAG_FROM;
}
inline bool isFull(int playersOnline) {
    return playersOnline >= FULL_ROOM;
}

// One step of merging an answer into the tiles: the room updates the tile at tileIndex, or (-1) makes
// a new tile at the end.
struct MergeStep {
    int tileIndex = -1;
    RoomInfo room;
};
// The steps for the answer's rooms over the tiles of these ids, in document order. With no tile yet
// every room makes one; later, a room finds the tile of its id (one made by this answer included) and
// only rooms without one make new tiles. Tiles whose rooms are gone are left alone.
QList<MergeStep> mergePlan(const QList<int>& tileIds, const QList<RoomInfo>& rooms);

// The six gift pictures of the tiles.
const QStringList& picArray();
// The picture of a new tile, given the pictures the tiles show: from the seventh tile on the first
// picture; before that up to 100 draws of randomIndex (0 to 5) for one no tile shows, else the first.
QString choosePicture(const QStringList& shownPictures, const std::function<int()>& randomIndex);

// The room the play button opens: among (id, players online) sorted by players, most first, the first
// with fewer than PLAY_LIMIT players; none when there is none.
std::optional<int> playRoom(const QList<RoomInfo>& rooms);

// A daily-bonus answer that opens the slot machine: no "error" in it and exactly four fields at "_".
bool isBonusData(const QString& answer);

// The auth pair of an open-room answer: well-formed XML with non-empty a and c; none otherwise.
std::optional<std::pair<QString, QString>> openRoomPair(const QString& answer);

} // namespace rooms
} // namespace login
