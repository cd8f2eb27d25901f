/*
 * Keeps the table list as parallel arrays and does the arithmetic for stepping, dragging and
 * closing gaps. The position and opacity arrays hold one entry more than the records, because
 * index 0 is the create card, so adding and removing must change them together, along with the
 * press positions while a drag runs. A drag goes from pressDrag through moveDrag to releaseDrag,
 * which snaps the cards back to slots. Seat and record changes raise a card's revision and leave
 * positions alone.
 */
#include "lobby/partide/TableListModel.h"

#include "protocol/Numbers.h"

#include <algorithm>
#include <cmath>

namespace lobby::partide {

namespace {

// Half a unit absorbs the fractions a drag leaves, and is so small against the 170 between cards
// that at most one card can match a slot.
bool near(qreal a, qreal b) {
    return std::abs(a - b) < 0.5;
}

} // namespace

bool TableCard::seats(const QString& name) const {
    return std::any_of(players.begin(), players.end(), [&](const SeatedPlayer& p) { return p.name == name; });
}

QString TableCard::openGameCommand() const {
    // Table "12", public "0", 30 seconds, friendly, no stake gives "openGame 12 0 30 1 0".
    return QStringList{QStringLiteral("openGame"),
                       record.nr,
                       record.tp,
                       record.tm,
                       record.rtd == u"f" ? QStringLiteral("1") : QStringLiteral("0"),
                       record.extra}
        .join(u' ');
}

TableListModel::TableListModel() {
    // The create card, alone in the top slot.
    _y << TOP_SLOT;
    _opacity << 1;
}

const TableCard* TableListModel::card(int index) const {
    if (index < 1 || index > _tables.size())
        return nullptr;
    return &_tables[index - 1];
}

int TableListModel::indexOf(int nr) const {
    for (int i = 0; i < _tables.size(); ++i) {
        if (_tables[i].id() == nr)
            return i + 1;
    }
    return -1;
}

int TableListModel::addTable(const TableRecord& record) {
    TableCard card;
    // Numbers may repeat in the list, so the serial comes from a counter that is never wound back.
    card.serial = _nextSerial++;
    card.record = record;
    card.number = protocol::Numbers::leadingInt(record.nr);
    _tables.append(std::move(card));
    // _y has not grown yet, so its size is already the new card's index.
    const int index = count();
    const qreal y = TOP_SLOT + SLOT * (index - _current);
    _y << y;
    _opacity << (near(y, SECOND_SLOT) ? 1.0 : DIM);
    if (_dragging)
        _pressY << y;
    return index;
}

bool TableListModel::removeTable(int nr) {
    const int k = indexOf(nr);
    if (k < 0)
        return false;
    const int oldCurrent = _current;
    _tables.removeAt(k - 1);
    _y.removeAt(k);
    _opacity.removeAt(k);
    if (_dragging)
        _pressY.removeAt(k);

    // Close the gap.
    if (k < oldCurrent) {
        // A card above the top slot went, so those before it move down and the visible ones stay
        // put. With current 3 and card 1 removed, the create card goes from -460 to -290, which is
        // its rest position for current 2.
        for (int i = 0; i < k; ++i) {
            _y[i] += SLOT;
            if (_dragging)
                _pressY[i] += SLOT;
        }
        --_current;
    } else {
        for (int i = k; i < count(); ++i) {
            _y[i] -= SLOT;
            if (_dragging)
                _pressY[i] -= SLOT;
        }
    }

    // The removal touched one of the two main slots. If the last card now sits in the top slot,
    // everything moves down one so the second slot is not left empty: cards at -120, 50 and 220
    // with the middle one removed become -120 and 50, then 50 and 220, and current becomes 0.
    if (k == oldCurrent || (k == oldCurrent + 1 && !_dragging)) {
        const int last = count() - 1;
        if (count() > 1 && near(_y[last], TOP_SLOT)) {
            for (int i = 0; i < count(); ++i) {
                _y[i] += SLOT;
                if (_dragging)
                    _pressY[i] += SLOT;
            }
        }
        const auto top = std::find_if(_y.begin(), _y.end(), [](qreal y) { return near(y, TOP_SLOT); });
        if (top != _y.end()) {
            _current = int(top - _y.begin());
        } else {
            _current = 0;
            layOutAtRest();
        }
    }
    // The create card is never removed, so count() is at least 1 and the upper bound cannot fall
    // below the lower one.
    _current = std::clamp(_current, 0, count() - 1);
    dim();
    return true;
}

bool TableListModel::join(int nr, const QString& name, int level) {
    const int index = indexOf(nr);
    if (index < 0)
        return false;
    TableCard& card = _tables[index - 1];
    if (card.seats(name) || card.players.size() >= PLAYER_NUM)
        return false;
    card.players.append({name, level});
    ++card.revision;
    return true;
}

bool TableListModel::leave(int nr, const QString& name) {
    const int index = indexOf(nr);
    if (index < 0)
        return false;
    TableCard& card = _tables[index - 1];
    const auto it = std::find_if(card.players.begin(), card.players.end(),
                                 [&](const SeatedPlayer& p) { return p.name == name; });
    if (it == card.players.end())
        return false;
    // Erasing shifts later players down one index, and the index is the seat.
    card.players.erase(it);
    ++card.revision;
    return true;
}

bool TableListModel::setParams(const TableRecord& params) {
    const int index = indexOf(protocol::Numbers::leadingInt(params.nr));
    if (index < 0)
        return false;
    TableCard& card = _tables[index - 1];
    card.record.setParams(params);
    card.number = protocol::Numbers::leadingInt(card.record.nr);
    ++card.revision;
    return true;
}

bool TableListModel::joinable(int index, const TableViewer& viewer) const {
    const TableCard* c = card(index);
    if (!c)
        return false;
    if (c->record.tp != u"0")
        return false;
    if (viewer.game == u"rummy") {
        const double stake = protocol::Numbers::toReal(c->record.extra);
        // The negated comparison also turns away a rating that is not a number.
        if (std::isnan(stake) || !(viewer.rating >= stake))
            return false;
    }
    return !c->seats(viewer.me) && c->players.size() < PLAYER_NUM;
}

bool TableListModel::isJoinable(int nr, const TableViewer& viewer) const {
    const int index = indexOf(nr);
    return index >= 0 && joinable(index, viewer);
}

CardButtons TableListModel::buttons(int index, const TableViewer& viewer) const {
    CardButtons b;
    const TableCard* c = card(index);
    if (!c)
        return b;
    if (joinable(index, viewer)) {
        b.join = true;
        // Seats fill without gaps, so the number seated is the zero-based index of the first free
        // one: two players give seat 2, the third box.
        b.joinSeat = int(c->players.size());
    } else {
        b.watch = !c->seats(viewer.me);
    }
    return b;
}

void TableListModel::stepUp() {
    if (_current <= 0)
        return;
    for (qreal& y : _y)
        y += SLOT;
    --_current;
    dim();
}

void TableListModel::stepDown() {
    // Stops with the last card in the second slot: four cards allow current 2 at most. With the
    // create card alone the limit is -1, so nothing moves.
    if (_current >= count() - 2)
        return;
    for (qreal& y : _y)
        y -= SLOT;
    ++_current;
    dim();
}

bool TableListModel::pressDrag(qreal deviceY) {
    // With the create card alone, the two limits in moveDrag would contradict each other: at most
    // 0 and at least 170.
    if (_tables.isEmpty())
        return false;
    _dragging = true;
    _pressPointer = deviceY;
    _pressY = _y;
    return true;
}

void TableListModel::moveDrag(qreal deviceY) {
    if (!_dragging)
        return;
    // Measured from the press, not from the last move, so clamped or repeated moves add up no
    // error. With cards at 50, 220 and 390, moving the pointer up 100 pixels asks for -300 and the
    // second limit cuts it to -170.
    qreal offset = DRAG_FACTOR * (deviceY - _pressPointer);
    // The create card stays at or above the top slot, then the last card at or below the second slot.
    offset = std::min(offset, TOP_SLOT - _pressY.first());
    offset = std::max(offset, SECOND_SLOT - _pressY.last());
    for (int i = 0; i < count(); ++i) {
        const qreal y = _pressY[i] + offset;
        _y[i] = y;
        // 135 is halfway between the two main slots, so a card resting in either gets 1 - 85 *
        // 0.004 = 0.66 while the drag lasts.
        _opacity[i] = (y > -290 && y < 400) ? std::max<qreal>(0, 1 - std::abs(y - 135) * 0.004) : 1;
    }
}

void TableListModel::releaseDrag() {
    if (!_dragging)
        return;
    _dragging = false;
    _pressY.clear();
    int best = 0;
    for (int i = 1; i < count(); ++i) {
        // The strict comparison gives a tie to the earlier card: with cards at -35 and 135, both
        // 85 away, the first wins.
        if (std::abs(_y[i] - TOP_SLOT) < std::abs(_y[best] - TOP_SLOT))
            best = i;
    }
    _current = best;
    layOutAtRest();
    dim();
}

void TableListModel::layOutAtRest() {
    for (int i = 0; i < count(); ++i)
        _y[i] = TOP_SLOT + SLOT * (i - _current);
}

void TableListModel::dim() {
    for (int i = 0; i < count(); ++i)
        _opacity[i] = (i == _current || i == _current + 1) ? 1.0 : DIM;
}

} // namespace lobby::partide
