/*
 * Draws one seat's panel: name and figures, picture, turn bar, host, kick and ready marks, and the
 * small tiles at its side. The parts are made in onAddedToDisplay; values set earlier are stored
 * and shown by the displayPlayer call at its end. setActive and resetActive switch the turn bar
 * and the yellow background together. The panel decides nothing itself: it passes the bar's
 * time-out and the kick request on as events. cleanUp cuts the timer, the kick button and a
 * picture request still under way.
 */
#include "game/joc/components/Player.h"

#include "game/joc/GameStates.h"
#include "game/joc/components/CustomTimer.h"
#include "game/joc/components/rummy/Tile.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "protocol/rummy/TileCode.h"
#include "util/AssetClasses.h"
#include "util/CustomRoundButton.h"
#include "util/RemotePicture.h"
#include "util/Util.h"

#include <QGraphicsPixmapItem>
#include <QImage>

namespace game::joc::components {

namespace {

util::TextFormat nameFormat() {
    return {util::Fonts::TAHOMA_BOLD, 12, Qt::white, true};
}
util::TextFormat valueFormat() {
    return {util::Fonts::TAHOMA_REGULAR, 11, Qt::white};
}

// The picture as the panel shows it, 50 x 50, worked out at twice that for sharp scaling.
constexpr int PICTURE_SIDE = 50;
// The item is scaled by 50 / 100 = 0.5, so a change of either number keeps the shown size at
// PICTURE_SIDE.
constexpr int PICTURE_RASTER = 100;

} // namespace

Player::Player(const QString& name, int points)
    : _playerName(name)
    , _points(points) {}

Player::~Player() = default;

QRectF Player::boundingRect() const {
    return {0, 0, WIDTH, HEIGHT};
}

void Player::onAddedToDisplay() {
    _background = util::AssetClasses::create(QStringLiteral("Backgr"));
    _backgroundYellow = util::AssetClasses::create(QStringLiteral("BackgrYellow"));
    // Added before everything else so that the other parts are drawn over them. Either may be null
    // if its artwork cannot be created, which is why later uses test for it.
    for (util::Picture* back : {_background, _backgroundYellow}) {
        if (!back)
            continue;
        back->setSize(WIDTH, HEIGHT);
        addChild(back);
    }
    if (_backgroundYellow)
        _backgroundYellow->setVisible(false);

    // The order of these four lines is fixed by displayPlayer, which fills them by index: name,
    // points, score, games.
    const qreal ys[] = {3, 18, 33, 48};
    for (int i = 0; i < 4; ++i) {
        util::TextBox* line =
            util::Util::createTextBox(65, ys[i], 90, 18, true, i == 0 ? nameFormat() : valueFormat(), false);
        addChild(line);
        _texts << line;
    }

    _timer = new CustomTimer;
    _timer->setPos(5, 66);
    _timer->setVisible(false);
    addChild(_timer);
    // Passes the bar's time-out on as the panel's own event, so a listener needs to know only the
    // panel. Other events of the bar stop here.
    listen(_timer, [this](const protocol::GameEvent& event) {
        if (event.type() == protocol::GameEvent::Game_Data && event.text() == QLatin1String("timeout"))
            dispatchGameData(QStringLiteral("timeout"));
    });

    _hostMark = new util::CustomRoundButton;
    _hostMark->setButttonIcon(QStringLiteral("IconHome"), QStringLiteral("IconHome"),
                              QStringLiteral("IconHome"));
    _hostMark->setEnabled(false);
    _kickButton = new util::CustomRoundButton;
    _kickButton->setButttonIcon(QStringLiteral("IconClose"), QStringLiteral("IconClose"),
                                QStringLiteral("IconClose"));
    // Both buttons stand at the same point, so they are not meant to show together; setHost hides
    // the kick button for that reason.
    for (util::CustomRoundButton* button : {_hostMark, _kickButton}) {
        button->setPos(140, 48);
        button->setVisible(false);
        addChild(button);
    }
    // The name is read when the button is clicked, not when the connection is made.
    connect(_kickButton, &util::CustomPushButton::clicked, this, [this] {
        dispatchEvent(
            protocol::GameEvent(protocol::GameEvent::Send_Data, QStringLiteral("daAfara ") + _playerName));
    });

    _readyMark = util::AssetClasses::create(QStringLiteral("CompCheckboxCheck"));
    if (_readyMark) {
        _readyMark->setPos(145, 55);
        _readyMark->setVisible(false);
        addChild(_readyMark);
    }

    _picture = new QGraphicsPixmapItem;
    _picture->setPos(10, 10);
    _picture->setTransformationMode(Qt::SmoothTransformation);
    _picture->setScale(qreal(PICTURE_SIDE) / PICTURE_RASTER);
    _picture->setAcceptedMouseButtons(Qt::NoButton);
    addChild(_picture);

    const QPointF sidePoints[2] = {{115, 0}, {135, -5}};
    const qreal sideTurns[2] = {-15, 15};
    for (int i = 0; i < 2; ++i) {
        auto* tile = new rummy::Tile;
        tile->setScale(SIDE_TILE_SCALE);
        tile->setPos(sidePoints[i]);
        tile->setRotation(sideTurns[i]);
        tile->setVisible(false);
        // These tiles are only for show, so they take no input. They stay hidden until
        // showLastTwoTiles gives them a face.
        tile->setEnabled(false);
        addChild(tile);
        _sideTiles[i] = tile;
    }

    requestPicture();
    displayPlayer();
}

// Writes the stored values to the panel and puts the plain background back. resetActive relies on
// the second part to end the highlight, and the value setters have the same effect because they
// come through here.
void Player::displayPlayer() {
    // Before the panel is built there are no lines yet, and the values simply wait in their
    // fields.
    if (_texts.size() == 4) {
        _texts[0]->setText(_playerName);
        _texts[1]->setText(QStringLiteral("points: ") + QString::number(_points));
        _texts[2]->setText(QStringLiteral("score: ") + QString::number(_score));
        _texts[3]->setText(QStringLiteral("games: ") + QString::number(_gameCount));
    }
    if (_background)
        _background->setVisible(true);
    if (_backgroundYellow)
        _backgroundYellow->setVisible(false);
}

QStringList Player::lines() const {
    QStringList out;
    for (const util::TextBox* line : _texts)
        out << line->text();
    return out;
}

void Player::setPoints(int value) {
    _points = value;
    displayPlayer();
}
void Player::setScore(int value) {
    _score = value;
    displayPlayer();
}
void Player::setGameCount(int value) {
    _gameCount = value;
    displayPlayer();
}
void Player::setGameState(int value) {
    _gameState = value;
    displayPlayer();
}
void Player::setDesignPos(int value) {
    _designPos = value;
    displayPlayer();
}

void Player::setActive() {
    if (_timer)
        _timer->startTimer();
    if (_background)
        _background->setVisible(false);
    if (_backgroundYellow)
        _backgroundYellow->setVisible(true);
}

void Player::resetActive() {
    if (_timer)
        _timer->stopTimer();
    displayPlayer();
}

// Stops the bar but leaves the yellow background as it is, unlike resetActive.
void Player::stopTimer() {
    if (_timer)
        _timer->stopTimer();
}

bool Player::isHighlighted() const {
    return _backgroundYellow && _backgroundYellow->isVisible();
}

// The kick button gives way to the host mark. removeHost does not bring it back; that takes a call
// to setKickVisibility.
void Player::setHost() {
    if (_kickButton)
        _kickButton->setVisible(false);
    if (_hostMark)
        _hostMark->setVisible(true);
}

void Player::removeHost() {
    if (_hostMark)
        _hostMark->setVisible(false);
}

void Player::setKickVisibility(bool visible) {
    if (_kickButton)
        _kickButton->setVisible(visible);
}

bool Player::isHostShown() const {
    return _hostMark && _hostMark->isVisible();
}
bool Player::isKickShown() const {
    return _kickButton && _kickButton->isVisible();
}
bool Player::isReadyShown() const {
    return _readyMark && _readyMark->isVisible();
}

void Player::ready(bool shown) {
    if (_readyMark)
        _readyMark->setVisible(shown);
}

void Player::showDoubles(int count) {
    // A call before the panel is built is dropped, not remembered.
    if (!isBuilt())
        return;
    // A second choice adds marks at the same places, over the first.
    for (int i = 0; i < std::clamp(count, 0, 7); ++i) {
        auto* tile = new rummy::Tile;
        tile->setTileBack();
        tile->setScale(SIDE_TILE_SCALE);
        // The marks run leftwards from x 138 in steps of 20, so the seventh and last stands at 138
        // - 120 = 18.
        tile->setPos(138 - 20 * i, -5);
        tile->setEnabled(false);
        addChild(tile);
        _doubles << tile;
    }
}

void Player::resetDoubles() {
    // Each tile leaves the panel at once but is deleted later, from the event loop. The list is
    // cleared afterwards so that no pointer to them remains.
    for (rummy::Tile* tile : std::as_const(_doubles)) {
        removeChild(tile);
        tile->deleteLater();
    }
    _doubles.clear();
}

void Player::showLastTwoTiles(const QList<int>& codes) {
    // Hiding both first means that with one code, or none, no tile from an earlier call stays in
    // view.
    hideLastTwoTiles();
    for (int i = 0; i < 2 && i < codes.size(); ++i) {
        const std::optional<rummy::TileFace> face = rummy::TileCode::decode(codes.at(i));
        // A code that does not decode leaves its own place empty; the other code keeps its place
        // and does not move up.
        if (!face || !_sideTiles[i])
            continue;
        _sideTiles[i]->setFace(*face);
        _sideTiles[i]->setVisible(true);
    }
}

void Player::hideLastTwoTiles() {
    for (rummy::Tile* tile : _sideTiles) {
        if (tile)
            tile->setVisible(false);
    }
}

// Reads the codes back from the tiles in view, so it holds at most two and skips a hidden place.
QList<int> Player::sideTilesShown() const {
    QList<int> out;
    for (const rummy::Tile* tile : _sideTiles) {
        if (tile && tile->isVisible())
            out << tile->tableCode();
    }
    return out;
}

void Player::cleanUp() {
    if (_timer) {
        _timer->cleanUp();
        stopListening(_timer);
    }
    if (_kickButton)
        disconnect(_kickButton, nullptr, this, nullptr);
    // A picture answer still on its way finds no one listening.
    _pictureContext.reset();
}

// Gets the picture in two steps: the server answers the player's name with an address, and the
// image is then fetched from there. Both steps hang on the same context object, so dropping it
// ends whichever one is under way. A new call replaces the context and with it any earlier
// request.
void Player::requestPicture() {
    _pictureContext = std::make_unique<QObject>();
    QObject* context = _pictureContext.get();
    platform::HttpClient& web = platform::HttpClient::instance();
    web.post(platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/get-user-picture")),
             {{QStringLiteral("userName"), _playerName}}, context, [this, context](const QString& answer) {
                 // As it stands: not trimmed, so an answer with a line break is no address.
                 if (!util::RemotePicture::isAllowedAddress(answer))
                     return; // the picture area stays empty, as after a failed load
                 // MAX_PICTURE_BYTES is handed over as the size limit for the download.
                 platform::HttpClient::instance().getBytes(
                     answer, MAX_PICTURE_BYTES, context,
                     [this](const QByteArray& bytes) { onPictureBytes(bytes); });
             });
}

void Player::onPictureBytes(const QByteArray& bytes) {
    QImage image;
    // Bytes that are not a readable image leave the picture area as it was.
    if (!image.loadFromData(bytes) || !_picture)
        return;
    // The proportions are not kept: a 200 x 100 image is squeezed to 100 x 100 and shown at 50 x
    // 50, so that it fills the square.
    _picture->setPixmap(QPixmap::fromImage(
        image.scaled(PICTURE_RASTER, PICTURE_RASTER, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

bool Player::hasPicture() const {
    return _picture && !_picture->pixmap().isNull();
}

} // namespace game::joc::components
