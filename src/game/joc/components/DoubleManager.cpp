/*
 * Offers the pairs found in a rack and sends the codes of those ticked. showChangeWindow sets
 * _pairs, _ticked and _width, and refresh then brings the widgets into line with them. A tick
 * changes through the tile (toggle) or the box (its changed signal), and both end in _ticked, the
 * one place the sent line is read from. The button and the time-out share onSendClick, which sends
 * and then hides the panel.
 */
#include "game/joc/components/DoubleManager.h"

#include "game/joc/components/CustomCheckBox.h"
#include "game/joc/components/rummy/Tile.h"
#include "protocol/rummy/Doubles.h"
#include "protocol/rummy/TileCode.h"
#include "util/AssetClasses.h"
#include "util/ClickControl.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/Util.h"

namespace game::joc::components {

namespace {
constexpr QSizeF SEND_SIZE{170, 80};
constexpr qreal TEXT_HEIGHT = 100;
constexpr QPointF TEXT_POINT{15, 10};
constexpr QPointF TILE_POINT{12, 90};
constexpr QPointF BOX_POINT{27, 160};
constexpr qreal BOX_SIDE = 15;
} // namespace

DoubleManager::DoubleManager() = default;
DoubleManager::~DoubleManager() = default;

QRectF DoubleManager::boundingRect() const {
    return {0, 0, _width, HEIGHT};
}

void DoubleManager::onAddedToDisplay() {
    _window = util::AssetClasses::create(QStringLiteral("Win_Beige"));
    if (_window)
        addChild(_window);
    _text = util::Util::createTextBox(
        TEXT_POINT.x(), TEXT_POINT.y(), TEXT_WIDTH, TEXT_HEIGHT, true,
        util::TextFormat(util::Fonts::TAHOMA_REGULAR, 16, Qt::black, false, util::TextFormat::Align::Center),
        false);
    _text->setMultiline(true);
    _text->setWordWrap(true);
    addChild(_text);

    for (int i = 0; i < PLACES; ++i) {
        auto* area = new util::ClickControl;
        area->setPos(TILE_POINT + QPointF(PLACE_STEP * i, 0));
        auto* tile = new rummy::Tile;
        tile->setScale(TILE_SCALE);
        tile->setTileBack();
        // The tile lets presses through to the ClickControl around it, whose clicked signal drives
        // toggle.
        tile->setAcceptedMouseButtons(Qt::NoButton);
        area->addChild(tile);
        addChild(area);
        connect(area, &util::ClickControl::clicked, this, [this, i] { toggle(i); });
        _tileArea[size_t(i)] = area;
        _tileArray[size_t(i)] = tile;

        auto* box = new CustomCheckBox(BOX_SIDE, BOX_SIDE);
        box->setPos(BOX_POINT + QPointF(PLACE_STEP * i, 0));
        addChild(box);
        // The box turns itself over; the panel keeps the tick.
        connect(box, &CustomCheckBox::changed, this, [this, i](bool on) {
            if (i < int(_pairs.size()))
                _ticked[size_t(i)] = on;
        });
        _checkboxArray[size_t(i)] = box;
    }

    _send = new util::CustomButton;
    _send->setSize(SEND_SIZE.width(), SEND_SIZE.height());
    addChild(_send);
    connect(_send, &util::CustomPushButton::clicked, this, &DoubleManager::onSendClick);
    updateLang();
    // Catches up with a showChangeWindow that came before the widgets existed.
    refresh();
}

void DoubleManager::showChangeWindow(const std::vector<int>& codes) {
    _pairs = protocol::rummy::Doubles::findPairs(codes);
    // Ticks belong to places, not to codes, so they are cleared whenever the places get new pairs.
    _ticked.fill(false);
    const int extra = std::max(0, int(_pairs.size()) - 2);
    // Two pairs or fewer keep the width of 300; four give 300 + 47 x 2 = 394.
    _width = WIDTH + PLACE_STEP * extra;
    prepareGeometryChange();
    refresh();
    setVisible(true);
}

QPointF DoubleManager::sendButtonPos() const {
    // The button moves right by as much as the window grows, so its distance to the right edge
    // stays the same: 300 - 110 = 190, and 394 - 204 = 190 with four pairs.
    return SEND_POINT + QPointF(_width - WIDTH, 0);
}

// Safe to repeat, as it only copies the stored state to the widgets. The null checks let it run
// before onAddedToDisplay has made them.
void DoubleManager::refresh() {
    if (_window)
        _window->setSize(_width, HEIGHT);
    if (_text)
        _text->setSize(TEXT_WIDTH + (_width - WIDTH), TEXT_HEIGHT);
    if (_send)
        _send->setPos(sendButtonPos());
    for (int i = 0; i < PLACES; ++i) {
        const bool offered = i < int(_pairs.size());
        if (rummy::Tile* tile = _tileArray[size_t(i)]) {
            if (offered)
                tile->setFace(protocol::rummy::TileCode::fromParts(_pairs[size_t(i)], false));
            else
                tile->setTileBack();
            tile->setVisible(offered);
        }
        if (_tileArea[size_t(i)])
            _tileArea[size_t(i)]->setVisible(offered);
        if (CustomCheckBox* box = _checkboxArray[size_t(i)]) {
            // The box is only following _ticked here, so its changed signal must not come back as
            // if the player had clicked.
            const QSignalBlocker quiet(box);
            box->setSelected(_ticked[size_t(i)]);
            box->setVisible(offered);
        }
    }
}

void DoubleManager::toggle(int place) {
    // A place without a pair has nothing to send and must not gather a tick.
    if (place < 0 || place >= int(_pairs.size()))
        return;
    _ticked[size_t(place)] = !_ticked[size_t(place)];
    if (CustomCheckBox* box = _checkboxArray[size_t(place)]) {
        const QSignalBlocker quiet(box);
        box->setSelected(_ticked[size_t(place)]);
    }
}

QList<int> DoubleManager::getSelectedTiles() const {
    QList<int> codes;
    // Pairs beyond the sixth have no place and no tick, so the loop ends at whichever limit comes
    // first.
    for (size_t i = 0; i < _pairs.size() && i < size_t(PLACES); ++i)
        if (_ticked[i])
            codes << _pairs[i];
    return codes;
}

// With codes 12 and 25 ticked this gives "mutare changeDoubles 12 25"; with none ticked, the bare
// command.
QString DoubleManager::line() const {
    QString out = LINE;
    for (const int code : getSelectedTiles())
        out += u' ' + QString::number(code);
    return out;
}

void DoubleManager::onSendClick() {
    // onTimeout and direct calls do not pass through the signals that cleanUp disconnects, so this
    // flag is what stops them.
    if (_cleanedUp)
        return;
    // Sent even when nothing is ticked, so the answer can be an empty choice. Visibility is not
    // looked at: the caller decides when a time-out applies.
    dispatchEvent(protocol::GameEvent(protocol::GameEvent::Send_Data, line()));
    hideChangeWindow();
}

void DoubleManager::onTimeout() {
    onSendClick();
}

void DoubleManager::hideChangeWindow() {
    setVisible(false);
}

QString DoubleManager::text() const {
    return util::Lang::getLang(TEXT_KEY);
}

void DoubleManager::updateLang() {
    if (_text)
        _text->setText(text());
    if (_send)
        _send->setLabel(util::Lang::getLang(SEND_KEY));
}

// Null for a place out of range, and also before the panel is built.
rummy::Tile* DoubleManager::placeTile(int place) const {
    return place >= 0 && place < PLACES ? _tileArray[size_t(place)] : nullptr;
}

CustomCheckBox* DoubleManager::placeBox(int place) const {
    return place >= 0 && place < PLACES ? _checkboxArray[size_t(place)] : nullptr;
}

void DoubleManager::cleanUp() {
    _cleanedUp = true;
    for (util::ClickControl* area : _tileArea)
        if (area)
            disconnect(area, nullptr, this, nullptr);
    for (CustomCheckBox* box : _checkboxArray)
        if (box)
            disconnect(box, nullptr, this, nullptr);
    if (_send)
        disconnect(_send, nullptr, this, nullptr);
}

} // namespace game::joc::components
