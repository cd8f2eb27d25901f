/*
 * Turns the list model into scene items and passes clicks and drags back to it. Changes that move,
 * add or remove cards go to the model first and then through sync(), which creates, drops and
 * places views to match. Seat and record changes refresh just the one card's view, if it has one.
 * Views and texts are keyed by the card's serial, since indexes shift when tables go. Tables may
 * be announced before build() has run: the model and texts take them, and the sync() at the end of
 * build() shows them.
 */
#include "lobby/partide/TableManager.h"

#include "lobby/partide/GameProperties.h"
#include "lobby/partide/TableElementDisplay.h"
#include "protocol/Numbers.h"
#include "util/CustomPushButton.h"

#include <QGraphicsScene>
#include <QSet>

#include <QGraphicsSceneMouseEvent>

#include <algorithm>

namespace lobby::partide {

// The transparent rectangle behind the cards that takes the presses starting a drag; once it has the
// press, the move and the release are followed wherever the pointer goes.
class TableManager::DragArea : public platform::DisplayNode {
public:
    explicit DragArea(TableManager* list)
        : _list(list) {}
    QRectF boundingRect() const override { return {0, 0, 565, 437}; }

protected:
    // Accepting the press makes this item the scene's mouse grabber, which is what brings it the
    // later moves and the release. A refused press is ignored so that it can go on to items below.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        // The pointer's travel counts in device pixels: the scene is the device's.
        if (event->button() == Qt::LeftButton && _list->pressDrag(event->scenePos().y()))
            event->accept();
        else
            event->ignore();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override { _list->moveDrag(event->scenePos().y()); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        // The final pointer position is applied first, because the release picks the card nearest
        // the top slot from the positions as they stand.
        _list->moveDrag(event->scenePos().y());
        _list->releaseDrag();
    }

private:
    TableManager* _list;
};

namespace {

util::CustomPushButton* arrowButton(bool up) {
    auto* arrow = new util::CustomPushButton;
    const QString face = QStringLiteral("TablelistArrow");
    arrow->setSkins(face, face, face);
    arrow->setSize(60, 25);
    arrow->setPos(250, up ? 5 : 400);
    if (up) {
        // The centre of the 60 by 25 button, so the half turn flips the shared picture without
        // moving the button.
        arrow->setTransformOriginPoint(30, 12.5);
        arrow->setRotation(180);
    }
    arrow->setVisible(false);
    return arrow;
}

} // namespace

TableManager::TableManager() = default;

TableManager::~TableManager() = default;

QRectF TableManager::boundingRect() const {
    return {0, 0, TABLE_WIDTH, TABLE_HEIGHT};
}

void TableManager::onAddedToDisplay() {
    build();
}

void TableManager::build() {
    // Being added to the display again must not create a second set of items; sync() uses the same
    // pointer to tell whether the scene items exist.
    if (_dragArea)
        return;
    // Child order is stacking order: the drag area goes in first to lie behind the cards, the
    // arrows last to lie over them.
    _dragArea = new DragArea(this);
    addChild(_dragArea);
    _createCard = new CreateTableWindow;
    _createCard->setPos(CARD_X, TableListModel::TOP_SLOT);
    addChild(_createCard);
    listen(_createCard, [this](const protocol::GameEvent& event) { dispatchEvent(event.clone()); });
    _up = arrowButton(true);
    _down = arrowButton(false);
    addChild(_up);
    addChild(_down);
    connect(_up, &util::CustomPushButton::clicked, this, [this] {
        _model.stepUp();
        sync();
    });
    connect(_down, &util::CustomPushButton::clicked, this, [this] {
        _model.stepDown();
        sync();
    });
    sync();
}

TableViewer TableManager::viewer() const {
    return {GameProperties::_numeUtl, GameProperties::_numeJoc, GameProperties::_myRating};
}

TableElementDisplay* TableManager::viewOf(int index) const {
    const TableCard* card = _model.card(index);
    // Null for the create card, for an index of -1 or past the end, and for a card too far off to
    // have a view. Callers rely on this to skip the refresh.
    return card ? _views.value(card->serial, nullptr) : nullptr;
}

void TableManager::createTable(const TableRecord& record) {
    const int index = _model.addTable(record);
    // Stored now, not when the view is built, so a card scrolled into range after a language
    // change still shows its first texts.
    _texts.insert(_model.card(index)->serial, CardTexts::current());
    sync();
}

void TableManager::deleteTable(int nr) {
    const int index = _model.indexOf(nr);
    if (index < 0)
        return;
    // Must be read before the removal: afterwards the number may find nothing, or another card
    // with the same number.
    const quint64 serial = _model.card(index)->serial;
    _model.removeTable(nr);
    dropView(serial);
    _texts.remove(serial);
    sync();
}

void TableManager::joinTable(const QString& name, int nr, int level) {
    // Seats do not affect positions, so no sync() is needed. A card without a view loses nothing,
    // as sync() fills a new view from the current state.
    if (_model.join(nr, name, level))
        refreshIndex(_model.indexOf(nr));
}

void TableManager::leaveTable(const QString& name, int nr) {
    if (_model.leave(nr, name))
        refreshIndex(_model.indexOf(nr));
}

void TableManager::setTableParams(const TableRecord& params) {
    if (_model.setParams(params))
        refreshIndex(_model.indexOf(protocol::Numbers::leadingInt(params.nr)));
}

void TableManager::updateTables() {
    for (int i = 1; i < _model.count(); ++i) {
        if (TableElementDisplay* view = viewOf(i))
            refreshView(i, view);
    }
}

void TableManager::invitePlayer(int nr) {
    const int index = _model.indexOf(nr);
    if (index < 0)
        return;
    // Goes through the model, so it also works for a table whose card has no view.
    dispatchGameData(_model.card(index)->openGameCommand());
}

bool TableManager::isJoinable(int nr) const {
    return _model.isJoinable(nr, viewer());
}

bool TableManager::pressDrag(qreal deviceY) {
    return _model.pressDrag(deviceY);
}

void TableManager::moveDrag(qreal deviceY) {
    if (!_model.dragging())
        return;
    _model.moveDrag(deviceY);
    sync();
}

void TableManager::releaseDrag() {
    if (!_model.dragging())
        return;
    _model.releaseDrag();
    sync();
}

void TableManager::refreshIndex(int index) {
    if (TableElementDisplay* view = viewOf(index))
        refreshView(index, view);
}

void TableManager::refreshView(int index, TableElementDisplay* view) {
    // The index must be that of a table card, because the result of card() is dereferenced
    // unchecked.
    view->refresh(*_model.card(index), _model.buttons(index, viewer()));
}

void TableManager::dropView(quint64 serial) {
    TableElementDisplay* view = _views.take(serial);
    if (!view)
        return;
    view->cleanUp();
    // Cuts the openPressed connection, so a view waiting for deletion can no longer send a
    // command. deleteLater() keeps the object alive until control is back in the event loop.
    view->disconnect(this);
    removeChild(view);
    view->deleteLater();
}

void TableManager::sync() {
    if (!_dragArea)
        return;
    // Cards are stacked in order, so the ones within a slot of the visible part form one run of indexes.
    const QVector<qreal>& ys = _model.ys();
    // The limits are 3 - 170 - 168 = -335 and 438 + 170 = 608. With current 5 in a long list, card
    // 3 at -290 is the first inside and card 8 at 560 the last, so six cards have views. The
    // binary searches need _y in ascending order.
    const qreal top = VISIBLE_TOP - TableListModel::SLOT - TableElementDisplay::HEIGHT;
    const qreal bottom = VISIBLE_BOTTOM + TableListModel::SLOT;
    const int first = int(std::upper_bound(ys.begin(), ys.end(), top) - ys.begin());
    const int last = int(std::lower_bound(ys.begin(), ys.end(), bottom) - ys.begin()); // one past

    // Drop the views that left the range.
    QSet<quint64> wanted;
    // Index 0 is skipped because the create card has no TableCard; its item is permanent and
    // handled below.
    for (int i = std::max(first, 1); i < last; ++i)
        wanted.insert(_model.card(i)->serial);
    // A copy of the keys, since dropView() removes entries from _views.
    const QList<quint64> shown = _views.keys();
    for (quint64 serial : shown) {
        if (!wanted.contains(serial))
            dropView(serial);
    }
    for (int i = std::max(first, 1); i < last; ++i) {
        const TableCard* card = _model.card(i);
        TableElementDisplay* view = _views.value(card->serial, nullptr);
        if (!view) {
            view = new TableElementDisplay(card->serial, _texts.value(card->serial, CardTexts::current()));
            // Inserted just below the up arrow, so cards created later still stay under both
            // arrows.
            addChildAt(view, childIndex(_up));
            _views.insert(card->serial, view);
            // The handler keeps the serial and looks the card up at click time. An index or
            // pointer taken here could go stale when tables are added or removed.
            const quint64 serial = card->serial;
            connect(view, &TableElementDisplay::openPressed, this, [this, serial] {
                for (int k = 1; k < _model.count(); ++k) {
                    if (_model.card(k)->serial == serial) {
                        dispatchGameData(_model.card(k)->openGameCommand());
                        return;
                    }
                }
            });
            // Just new views are filled here; existing ones are only moved and dimmed, which keeps
            // sync() cheap during a drag.
            refreshView(i, view);
        }
        view->setPos(CARD_X, ys[i]);
        view->setOpacity(_model.opacity(i));
    }
    _createCard->setPos(CARD_X, ys[0]);
    _createCard->setOpacity(_model.opacity(0));
    // The create card is shown when index 0 lies in the run: at -290 with current 2 it still is,
    // at -460 with current 3 it is not.
    _createCard->setVisible(first <= 0 && last > 0);
    _up->setVisible(_model.upArrow());
    _down->setVisible(_model.downArrow());
}

void TableManager::cleanUp() {
    if (_model.dragging()) {
        // The grab is given up only if the drag area holds it, since Qt warns when another item
        // calls ungrabMouse().
        if (_dragArea && _dragArea->scene() && _dragArea->scene()->mouseGrabberItem() == _dragArea)
            _dragArea->ungrabMouse();
        // Ends the drag in the model directly, as releaseDrag() of this class would run sync() and
        // could create views during the clean-up.
        _model.releaseDrag();
    }
    if (_createCard) {
        _createCard->cleanUp();
        stopListening(_createCard);
    }
    // The views stay in _views and in the scene; they are only silenced. Iterating over a const
    // view of the hash avoids a needless detach.
    for (TableElementDisplay* view : std::as_const(_views)) {
        view->cleanUp();
        view->disconnect(this);
    }
    if (_up)
        _up->disconnect(this);
    if (_down)
        _down->disconnect(this);
}

} // namespace lobby::partide
