#pragma once

#include "lobby/partide/TableRecord.h"

#include <QList>
#include <QString>
#include <QVector>

namespace lobby::partide {

// Who looks at the list: the user's own name, the game of the auth document and the user's own rating.
struct TableViewer {
    QString me;
    QString game;
    double rating = 0;
};

struct SeatedPlayer {
    QString name;
    int level = 1;
};

// One table card's state: its record and the players seated in the order they joined (at most four).
struct TableCard {
    quint64 serial = 0; // unique for the life of the list: views follow it across removals
    TableRecord record;
    QList<SeatedPlayer> players;
    int revision = 0; // raised whenever the record or the seats change
    int number = 0;   // the integer of nr, the card's identity

    int id() const { return number; }
    bool seats(const QString& name) const;
    // The lobby command its join and watch buttons send: "openGame nr tp tm <1 when friendly> extra".
    QString openGameCommand() const;
};

// What a card's buttons show: the join button in seat box joinSeat (when joinable), else the watch button
// while the user does not sit there.
struct CardButtons {
    bool join = false;
    int joinSeat = 0;
    bool watch = false;
    bool operator==(const CardButtons&) const = default;
};

// The table list as plain state: the cards (index 0 the create card, then the table cards in the order
// of their announcements), the current index (the card in the top slot), every card's y and opacity, the
// arrows and the drag. The scene items only follow it.
//
// Slots are 170 apart, the top slot at y 50 and the second at 220; at rest card i sits at
// 50 + 170 * (i - current).
class TableListModel {
public:
    static constexpr qreal TOP_SLOT = 50;
    static constexpr qreal SECOND_SLOT = 220;
    static constexpr qreal SLOT = 170;
    static constexpr qreal DIM = 0.3;
    static constexpr int PLAYER_NUM = 4;
    // A drag moves the cards three logical units per device pixel of the pointer.
    static constexpr qreal DRAG_FACTOR = 3;

    TableListModel();

    // Cards, the create card included.
    int count() const { return int(_y.size()); }
    int tableCount() const { return int(_tables.size()); }
    int current() const { return _current; }
    qreal y(int index) const { return _y.value(index); }
    qreal opacity(int index) const { return _opacity.value(index); }
    const QVector<qreal>& ys() const { return _y; }
    bool upArrow() const { return _current > 0; }
    bool downArrow() const { return _current < count() - 2; }

    // Table card i of the list (index 1 and up); nullptr for the create card or beyond the list.
    const TableCard* card(int index) const;
    // The index of the first table card with that number; -1 when none has it.
    int indexOf(int nr) const;

    // Appends a card; returns its index. No check against the cards already listed.
    int addTable(const TableRecord& record);
    // Removes the first card with that number; false when none has it.
    bool removeTable(int nr);
    // A player sits down in the first free seat; false (nothing changes) when the table is not listed, the
    // player sits there already, or all four seats are taken.
    bool join(int nr, const QString& name, int level);
    // The player leaves; those who joined later move back one seat. False when nothing changed.
    bool leave(int nr, const QString& name);
    // Overwrites nr, tp, tm, rtd and extra of the card numbered params.nr; false when none is.
    bool setParams(const TableRecord& params);

    // Joinable: public, the stake condition, the user not seated, fewer than four seated. For the game
    // "rummy" the stake condition is the user's rating at least the stake (a stake that is no number
    // fails); for any other game it holds.
    bool joinable(int index, const TableViewer& viewer) const;
    bool isJoinable(int nr, const TableViewer& viewer) const;
    CardButtons buttons(int index, const TableViewer& viewer) const;

    void stepUp();
    void stepDown();

    // Dragging, with the pointer's y in device pixels. A press starts a drag only when a table card exists.
    bool pressDrag(qreal deviceY);
    void moveDrag(qreal deviceY);
    void releaseDrag();
    bool dragging() const { return _dragging; }

private:
    void layOutAtRest();
    void dim();

    QVector<TableCard> _tables; // card i is _tables[i - 1]
    QVector<qreal> _y;
    QVector<qreal> _opacity;
    int _current = 0;
    quint64 _nextSerial = 1;
    bool _dragging = false;
    qreal _pressPointer = 0;
    QVector<qreal> _pressY;
};

} // namespace lobby::partide
