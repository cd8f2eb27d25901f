/*
 * Draws one room tile and turns a press and a release on it into a click. The player count decides
 * whether the room is full, and through that the cursor, the words after the name and whether a
 * press counts. A press arms the tile and the release sends the command only if the tile is still
 * armed, so whatever rules out clicks in between also disarms it. Hovering only recolours the
 * texts, by writing them again in the other format.
 */
#include "login/RoomElement.h"

#include "login/RoomListRules.h"
#include "login/RoomPictures.h"
#include "util/AssetClasses.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>

namespace login {

namespace {

constexpr qreal TEXT_X = 20;
// QColor ignores the alpha part of a plain RGB number, so these colours are opaque.
const QColor NAME_COLOUR(0x66001A);
const QColor OVER_COLOUR(0x999999);

util::TextFormat nameFormat(bool over) {
    return util::TextFormat(util::Fonts::TAHOMA_BOLD, 14, over ? OVER_COLOUR : NAME_COLOUR, true,
                            util::TextFormat::Align::Center);
}

util::TextFormat smallFormat(bool over) {
    return util::TextFormat(util::Fonts::TAHOMA_REGULAR, 12, over ? OVER_COLOUR : QColor(Qt::black), false,
                            util::TextFormat::Align::Center);
}

} // namespace

const QStringList& RoomElement::picArray() {
    return rooms::picArray();
}

RoomElement::RoomElement(const QString& picture, int roomId, const QString& roomName, int roomLevel,
                         int usersOnline, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _picture(picture)
    , _roomId(roomId)
    , _roomName(roomName)
    , _roomLevel(roomLevel)
    , _usersOnline(usersOnline) {
    // Without this Qt delivers no hover events to the item, and the texts would never turn grey.
    setAcceptHoverEvents(true);
    updatePointer();
}

// The same rectangle as the white panel in onAddedToDisplay. It also limits where a release counts
// as a click, so the two must change together.
QRectF RoomElement::boundingRect() const {
    return {20, 13, 160, 110};
}

bool RoomElement::isFull() const {
    return rooms::isFull(_usersOnline);
}

void RoomElement::onAddedToDisplay() {
    // A panel or gift picture that cannot be made is left out, and the tile still gets its texts.
    if (util::Picture* panel = util::AssetClasses::create(QStringLiteral("Win_White"))) {
        panel->setPos(20, 13);
        panel->setSize(160, 110);
        addChild(panel);
    }
    _pictureNode = giftPicture(_picture);
    if (_pictureNode) {
        _pictureNode->setPos(48, 10);
        addChild(_pictureNode);
    }
    // The texts are centred under the picture, on the panel.
    _name = util::Util::createTextBox(TEXT_X, 74, 160, 20, true, nameFormat(false), false);
    addChild(_name);
    _players = util::Util::createTextBox(TEXT_X, 93, 160, 20, true, smallFormat(false), false);
    addChild(_players);
    showTexts();
}

void RoomElement::showTexts() {
    showName();
    showPlayers();
}

void RoomElement::showName() {
    if (!_name)
        return;
    // Room names are plain text: whatever the web service names a room, it shows as written.
    _name->setDefaultTextFormat(nameFormat(_hovered));
    if (isFull()) {
        const QString suffix = QStringLiteral(" (") + util::Lang::getLang(QStringLiteral("full_room")) + u')';
        _name->setText(_roomName + suffix);
        // The smaller format covers a range of the text just set, so it has to follow setText. For
        // the name "Rio" and the suffix " (full)" the range is 3 to 10.
        _name->setTextFormat(smallFormat(_hovered), int(_roomName.size()),
                             int(_roomName.size() + suffix.size()));
    } else {
        _name->setText(_roomName);
    }
}

void RoomElement::showPlayers() {
    if (!_players)
        return;
    _players->setDefaultTextFormat(smallFormat(_hovered));
    _players->setText(QString::number(_usersOnline) + QStringLiteral("/100"));
}

void RoomElement::setUsersOnline(int count) {
    if (count == _usersOnline)
        return;
    // Read before the count changes, because isFull looks at _usersOnline. Going from 99 to 100
    // rewrites the name as well; going from 100 to 101 rewrites only the count.
    const bool wasFull = isFull();
    _usersOnline = count;
    updatePointer();
    // The name changes only when the room fills up or has room again.
    if (wasFull != isFull())
        showName();
    showPlayers();
}

void RoomElement::updateLang() {
    showTexts();
}

void RoomElement::cleanup() {
    _cleaned = true;
    updatePointer();
}

void RoomElement::setTakesPresses(bool takes) {
    _takesPresses = takes;
    // Switching presses on again does not revive the old press; a click then needs a new one.
    if (!takes)
        _armed = false;
    updatePointer();
}

// Also drops a press under way: if the room fills between press and release, the release sends
// nothing, even if a place has come free by then.
void RoomElement::updatePointer() {
    const bool clickable = !_cleaned && !isFull();
    if (!clickable)
        _armed = false;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RoomElement::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // The press is taken either way, so that the grid beneath can follow a drag that starts here.
    event->accept();
    _armed = _takesPresses && !_cleaned && !isFull();
}

void RoomElement::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // Qt sends the release to the item that took the press, even when the pointer has left it, so
    // the position is tested here.
    const bool click = _armed && _takesPresses && boundingRect().contains(event->pos());
    // Disarmed before the command goes out, so no press is pending while it is handled.
    _armed = false;
    if (click)
        dispatchGameData(QStringLiteral("enter"));
}

void RoomElement::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    _hovered = true;
    showTexts();
}

void RoomElement::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    _hovered = false;
    showTexts();
}

} // namespace login
