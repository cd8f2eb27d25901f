#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <utility>

namespace lobby::partide {

// One player present in the lobby.
struct PlayerEntry {
    static inline const QString STATUS_HERE = QStringLiteral("STATUS_HERE");
    static inline const QString STATUS_AWAY = QStringLiteral("STATUS_AWAY");

    quint64 serial = 0; // given by the list; stays with the entry while it is listed
    QString playerName;
    double score = 0;
    QString country;
    int clientKind = 0; // 1 mobile, 2 Facebook, any other value none
    QString status = STATUS_HERE;
    bool statusSet = false; // once a status was set, the rating text stands right-aligned
    int level = 1;

    bool mobile() const { return clientKind == 1; }
    bool facebook() const { return clientKind == 2; }
    bool away() const { return status == STATUS_AWAY; }
};

} // namespace lobby::partide

Q_DECLARE_TYPEINFO(lobby::partide::PlayerEntry, Q_RELOCATABLE_TYPE);

namespace lobby::partide {

// The players panel as plain state: the entries in display order, their places in two columns, the
// scroll position within its range and the two indicator bars. No scene is needed.
//
// Order: mobile players first, then Facebook players, then the rest; within each group by name in
// character-code order (capitals before small letters). A new entry is inserted at its place (after any
// equal one); a change of rating or status does not move it.
class PlayerListModel {
public:
    static constexpr qreal PLAYER_WIDTH = 230;
    static constexpr qreal PLAYER_HEIGHT = 222; // the viewport
    static constexpr qreal ROW_HEIGHT = 38;
    static constexpr qreal COLUMN_WIDTH = 100;
    static constexpr qreal LEFT = 6;
    // The lower bar shows while the position is more than this below the range.
    static constexpr qreal LOWER_BAR_SLACK = 5;

    // Whether a comes before b in display order.
    static bool comesBefore(const PlayerEntry& a, const PlayerEntry& b);
    // floor(rating / 1000) and "k" above 99,999, else the number as written back ("99999", "1234.5").
    static QString ratingText(double rating);

    // Inserts the entry at its place; answers its index. The serial is the list's own.
    int add(PlayerEntry entry);
    // Removes the first entry of that name; answers the index it had, -1 when the name is not listed.
    int remove(const QString& name);
    void clear();

    int indexOf(const QString& name) const;
    const PlayerEntry* find(const QString& name) const;
    PlayerEntry* find(const QString& name);
    int count() const { return int(_entries.size()); }
    const PlayerEntry& at(int index) const { return _entries.at(index); }
    const QList<PlayerEntry>& entries() const { return _entries; }

    // Entry i in the content: x = 6 + 100 * (i mod 2), y = 38 * floor(i / 2).
    static QPointF place(int index);
    qreal contentHeight() const;
    // The content height less the viewport's when that is above 0, else 1.
    qreal scrollRange() const;
    qreal scrollPosition() const { return _position; }
    // Held within 0 .. the range; answers whether it moved.
    bool setScrollPosition(qreal position);

    bool upperBarShown() const { return _position > 0; }
    bool lowerBarShown() const { return _position < scrollRange() - LOWER_BAR_SLACK; }

    // The entry under a point of the content (inside its 100 x 38 cell), -1 for none.
    int entryAt(const QPointF& contentPoint) const;
    // The entries whose rows lie within the viewport or one row beyond it: [first, last).
    std::pair<int, int> band() const;

private:
    void clampPosition();

    QList<PlayerEntry> _entries;
    qreal _position = 0;
    quint64 _nextSerial = 1;
};

} // namespace lobby::partide
