#include "lobby/partide/PlayerListModel.h"

#include "protocol/Numbers.h"

#include <algorithm>
#include <cmath>

namespace lobby::partide {

namespace {

int group(const PlayerEntry& e) {
    if (e.mobile())
        return 0;
    return e.facebook() ? 1 : 2;
}

} // namespace

bool PlayerListModel::comesBefore(const PlayerEntry& a, const PlayerEntry& b) {
    const int ga = group(a);
    const int gb = group(b);
    if (ga != gb)
        return ga < gb;
    // Character codes: QString's operator< compares UTF-16 units.
    return a.playerName < b.playerName;
}

QString PlayerListModel::ratingText(double rating) {
    if (rating > 99999)
        return QString::number(protocol::Numbers::integerPart(std::floor(rating / 1000))) + QLatin1Char('k');
    return protocol::Numbers::formatReal(rating);
}

int PlayerListModel::add(PlayerEntry entry) {
    entry.serial = _nextSerial++;
    const auto it = std::upper_bound(_entries.begin(), _entries.end(), entry, comesBefore);
    const int index = int(it - _entries.begin());
    _entries.insert(index, std::move(entry));
    clampPosition();
    return index;
}

int PlayerListModel::remove(const QString& name) {
    const int index = indexOf(name);
    if (index < 0)
        return -1;
    _entries.removeAt(index);
    clampPosition();
    return index;
}

void PlayerListModel::clear() {
    _entries.clear();
    _position = 0;
}

int PlayerListModel::indexOf(const QString& name) const {
    for (int i = 0; i < _entries.size(); ++i) {
        if (_entries.at(i).playerName == name)
            return i;
    }
    return -1;
}

const PlayerEntry* PlayerListModel::find(const QString& name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &_entries.at(i);
}

PlayerEntry* PlayerListModel::find(const QString& name) {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &_entries[i];
}

QPointF PlayerListModel::place(int index) {
    return QPointF(LEFT + COLUMN_WIDTH * (index % 2), ROW_HEIGHT * (index / 2));
}

qreal PlayerListModel::contentHeight() const {
    return ROW_HEIGHT * ((count() + 1) / 2);
}

qreal PlayerListModel::scrollRange() const {
    const qreal over = contentHeight() - PLAYER_HEIGHT;
    return over > 0 ? over : 1;
}

bool PlayerListModel::setScrollPosition(qreal position) {
    const qreal held = std::clamp<qreal>(position, 0, scrollRange());
    if (held == _position)
        return false;
    _position = held;
    return true;
}

void PlayerListModel::clampPosition() {
    // A removal can shrink the range below the position: the view follows at once.
    _position = std::clamp<qreal>(_position, 0, scrollRange());
}

int PlayerListModel::entryAt(const QPointF& p) const {
    if (p.x() < LEFT || p.y() < 0)
        return -1;
    const int column = int((p.x() - LEFT) / COLUMN_WIDTH);
    const int row = int(p.y() / ROW_HEIGHT);
    if (column > 1)
        return -1;
    const int index = row * 2 + column;
    return index < count() ? index : -1;
}

std::pair<int, int> PlayerListModel::band() const {
    const int firstRow = std::max(0, int(std::floor(_position / ROW_HEIGHT)) - 1);
    const int lastRow = int(std::ceil((_position + PLAYER_HEIGHT) / ROW_HEIGHT)) + 1;
    return {std::min(count(), firstRow * 2), std::min(count(), lastRow * 2)};
}

} // namespace lobby::partide
