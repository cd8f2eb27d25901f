/*
 * Builds the home screen when the node joins the display, then keeps its tiles, level and online
 * count in step with the server. A timer calls loadRooms, whose answer runs through onRoomsAnswer,
 * applyRooms and layoutTiles. A tile or the play button leads through openRoom to a game-data
 * message, the same way out that logout, the bonus and network trouble take. The statistics panel
 * takes the place of the grid, and the news panel slides in over both. The _cleanedUp flag keeps
 * late calls from restarting the timer, the dragging or the ticker.
 */
#include "login/RoomWindow.h"

#include "feed/FeedWindow.h"
#include "feed/RollingFeedWindow.h"
#include "feed/SwipeTab.h"
#include "login/RoomElement.h"
#include "login/StatsWindow.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/Motion.h"
#include "platform/Tween.h"
#include "protocol/Numbers.h"
#include "push/PushNotificationService.h"
#include "session/Session.h"
#include "util/AdmobWrapper.h"
#include "util/AssetClasses.h"
#include "util/ClickControl.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/DragView.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/Util.h"

#include <QPainterPath>
#include <QRandomGenerator>

namespace login {

namespace {

// The three controls of the right-hand column share this x and size. Their tops at 30, 145 and 260
// leave 25 units between them: 30 + 90 + 25 = 145.
constexpr qreal COLUMN_X = 605;
constexpr qreal CONTROL_W = 140;
constexpr qreal CONTROL_H = 90;

QString webAddress(const char* path) {
    return platform::BuildSettings::current().webAddress(QLatin1String(path));
}

// Makes a picture by asset name and hangs it under the parent. A zero width or height leaves it at
// the size it was created with, as for the background. The result is null when the name yields no
// picture, which is why _badge is tested before use.
util::Picture* addPicture(platform::DisplayNode* parent, const char* name, qreal x, qreal y, qreal w,
                          qreal h) {
    util::Picture* picture = util::AssetClasses::create(QLatin1String(name));
    if (!picture)
        return nullptr;
    picture->setPos(x, y);
    if (w > 0 && h > 0)
        picture->setSize(w, h);
    parent->addChild(picture);
    return picture;
}

util::TextFormat boldFormat(qreal size, const QColor& colour,
                            util::TextFormat::Align align = util::TextFormat::Align::Center) {
    return util::TextFormat(util::Fonts::TAHOMA_BOLD, size, colour, true, align);
}

} // namespace

// Children are clipped to shape(), 800 by 430, and the layout relies on it: the news panel waits
// unseen at x 900. The default draw gives 0 to 5, because bounded(6) excludes its bound.
RoomWindow::RoomWindow(UserRecordAccess record)
    : _record(std::move(record))
    , _randomIndex([] { return int(QRandomGenerator::global()->bounded(6)); }) {
    setFlag(ItemClipsChildrenToShape);
    _loadTimer.setInterval(RELOAD_MS);
    connect(&_loadTimer, &QTimer::timeout, this, &RoomWindow::loadRooms);
    connect(this, &QGraphicsObject::xChanged, this, &RoomWindow::updateTicker);
}

RoomWindow::~RoomWindow() = default;

QRectF RoomWindow::boundingRect() const {
    return {0, 0, 800, 430};
}

QPainterPath RoomWindow::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

// Later children are drawn over earlier ones, so the order here is the stacking order: the ticker
// lies on the rooms box and the news panel, added last, covers the rest. The first requests go out
// after the grid and the text boxes that their answers fill have been made.
void RoomWindow::onAddedToDisplay() {
    addPicture(this, "Login_Background", 0, 0, 0, 0);

    addPicture(this, "Win_Beige", 20, 30, 570, 320);
    _grid = new util::DragView(560, 250);
    _grid->setPos(GRID_X, GRID_Y);
    _grid->setDragEnabled(false);
    addChild(_grid);
    // While the grid is dragged the tiles take no presses, so scrolling across a tile does not
    // open its room. The release gives the presses back.
    connect(_grid, &util::DragView::dragStarted, this, [this] { setTilePresses(false); });
    connect(_grid, &util::DragView::released, this, [this] { setTilePresses(true); });

    _playButton = new util::CustomButton;
    _playButton->setPos(COLUMN_X, 30);
    _playButton->setSize(CONTROL_W, CONTROL_H);
    _playButton->setTextFormat(boldFormat(24, Qt::white));
    _playButton->setLabel(QStringLiteral("Go Play!"));
    addChild(_playButton);
    connect(_playButton, &util::CustomButton::clicked, this, [this] { onPlayButtonClick(nullptr); });

    _buyButton = new util::CustomYellowButton;
    _buyButton->setPos(COLUMN_X, 145);
    _buyButton->setSize(CONTROL_W, CONTROL_H);
    _buyButton->setTextFormat(boldFormat(24, Qt::black));
    _buyButton->setLabel(util::Lang::getLang(QStringLiteral("buy_points_btn")));
    addChild(_buyButton);
    connect(_buyButton, &util::CustomYellowButton::clicked, this, [this] {
        util::AdmobWrapper::hideAdInRoom();
        dispatchGameData(QStringLiteral("openPaymentWindow"));
    });

    _levelBox = new util::ClickControl;
    _levelBox->setPos(COLUMN_X, 260);
    addPicture(_levelBox, "Win_Beige", 0, 0, CONTROL_W, CONTROL_H);
    util::TextBox* caption =
        util::Util::createTextBox(0, 8, CONTROL_W, 22, true, boldFormat(14, Qt::black), false);
    caption->setText(QStringLiteral("Level:    Online:"));
    _levelBox->addChild(caption);
    _badge = addPicture(_levelBox, "Badges", 18, 36, 40, 40);
    _levelText = util::Util::createTextBox(13, 43, 50, 28, true, boldFormat(20, Qt::black), false);
    _levelBox->addChild(_levelText);
    addPicture(_levelBox, "OnlineBackground", 72, 44, 55, 25);
    _onlineText = util::Util::createTextBox(72, 45, 55, 25, true, boldFormat(18, Qt::white), false);
    _levelBox->addChild(_onlineText);
    addChild(_levelBox);
    connect(_levelBox, &util::ClickControl::clicked, this, &RoomWindow::onLevelBox);

    // Asked for directly because the timer first fires after a full interval. The check below
    // leaves a timer that is already running alone, since starting it again would begin the 30
    // seconds anew.
    loadRooms();
    if (!_loadTimer.isActive())
        _loadTimer.start();
    util::AdmobWrapper::initAdmob();
    requestBonus();
    _push = new push::PushNotificationService(this);
    _push->initialize();

    _rollingFeed = new feed::RollingFeedWindow;
    _rollingFeed->setPos(55, 47);
    addChild(_rollingFeed);

    // The tab is 700 wide but starts at x 760, so just its first 40 units fall inside the 800-unit
    // clip and serve as the handle to swipe.
    _newsTab = new feed::SwipeTab(QRectF(0, 0, 700, 320), this);
    _newsTab->setPos(760, 30);
    addPicture(_newsTab, "Win_Beige", 0, 0, 700, 320);
    addChild(_newsTab);
    connect(_newsTab, &feed::SwipeTab::swiped, this, [this](qreal travel) {
        if (feed::SwipeTab::isSwipe(travel, -1))
            slideNewsIn();
    });
    // Turned by -90 degrees about its top left corner, the 320 by 30 box covers x 765 to 795 and y
    // 350 up to 30, which is the visible strip of the tab over its full height.
    _newsTitle = util::Util::createTextBox(765, 350, 320, 30, true, boldFormat(20, Qt::black), false);
    _newsTitle->setRotation(-90);
    addChild(_newsTitle);

    _feedWindow = new feed::FeedWindow;
    _feedWindow->setPos(NEWS_PANEL_X, 0);
    addChild(_feedWindow);
    listen(_feedWindow, [this](const protocol::GameEvent& event) { onFeedEvent(event.text()); });
    // The window may not have moved or changed activity yet, so the ticker's first state is set
    // here.
    updateTicker();
}

// Busy is set only while this window stands at x 0, so a timed poll does not mark the session busy
// when the room list has been moved aside.
void RoomWindow::loadRooms() {
    if (_cleanedUp)
        return;
    platform::HttpClient::instance().post(
        webAddress("/mobile/rooms"),
        {{QStringLiteral("cid"), app::Session::cid}, {QStringLiteral("gameName"), QStringLiteral("rummy")}},
        this, [this](const QString& answer) { onRoomsAnswer(answer); }, [this] { sendNetworkError(); });
    if (x() == 0)
        app::Session::setBusy(true);
}

// Busy is cleared before the early returns, so an answer that is no record releases it too. Such
// an answer leaves the tiles and the record as the last good one made them.
void RoomWindow::onRoomsAnswer(const QString& text) {
    app::Session::setBusy(false);
    const RoomsAnswer answer = rooms::parseAnswer(text);
    if (answer.kind == RoomsAnswer::Kind::Logout) {
        dispatchGameData(QStringLiteral("logout"));
        return;
    }
    if (answer.kind != RoomsAnswer::Kind::Record)
        return;
    // With no reader set, the answer is compared with an empty list. The text that comes back, if
    // there is one, is itself the message to send.
    if (const std::optional<QString> changed =
            rooms::userDataChanged(answer, _record.read ? _record.read() : QStringList()))
        dispatchGameData(*changed);
    // Both functions must be set, and the flag is written only when it differs from the answer.
    if (_record.chatBanned && _record.setChatBanned && _record.chatBanned() != answer.chatBanned)
        _record.setChatBanned(answer.chatBanned);
    if (_badge)
        _badge->gotoFrame(protocol::Numbers::leadingInt(answer.level));
    if (_levelText)
        _levelText->setText(answer.level);
    if (_onlineText)
        _onlineText->setText(answer.usersOnline);
    applyRooms(answer.rooms);
}

// Merges the answer into the existing tiles. Nothing is removed: a room that is missing from the
// answer keeps its tile and its last count.
void RoomWindow::applyRooms(const QList<RoomInfo>& rooms) {
    if (!_grid)
        return;
    QList<int> ids;
    // The ids are in tile order, so tileIndex in a step can index _room_elements directly. New
    // tiles are appended at the end, which keeps those indexes valid during the loop.
    for (RoomElement* tile : std::as_const(_room_elements))
        ids.push_back(tile->getRoomId());
    for (const rooms::MergeStep& step : rooms::mergePlan(ids, rooms)) {
        if (step.tileIndex >= 0) {
            _room_elements.at(step.tileIndex)->setUsersOnline(step.room.playersOnline);
            continue;
        }
        // A full grid skips this room but goes on with the loop, because later steps may still
        // update existing tiles.
        if (_room_elements.size() >= rooms::MAX_ROOMS)
            continue;
        // Gathered again for each new tile, so the choice also sees the pictures given to tiles
        // made earlier in this same loop.
        QStringList shown;
        for (RoomElement* tile : std::as_const(_room_elements))
            shown.push_back(tile->getElementPicture());
        auto* tile = new RoomElement(rooms::choosePicture(shown, _randomIndex), step.room.id, step.room.name,
                                     step.room.level, step.room.playersOnline);
        _grid->content()->addChild(tile);
        _room_elements.push_back(tile);
        listen(tile, [this, tile](const protocol::GameEvent&) {
            openRoom(tile->getRoomId(), QStringLiteral("0"));
        });
    }
    layoutTiles();
}

// Places the tiles in list order; gridPositions has to return a point for each of the n tiles.
// Dragging is switched on here but not off, and the _cleanedUp test stops a late answer from
// undoing what cleanUp switched off.
void RoomWindow::layoutTiles() {
    const int n = int(_room_elements.size());
    const QList<QPointF> places = rooms::gridPositions(n);
    for (int i = 0; i < n; ++i)
        _room_elements.at(i)->setPos(places.at(i));
    _grid->setLimits(0, rooms::scrollMaximum(n));
    if (rooms::dragOn(n) && !_grid->dragEnabled() && !_cleanedUp)
        _grid->setDragEnabled(true);
}

void RoomWindow::setTilePresses(bool takes) {
    for (RoomElement* tile : std::as_const(_room_elements))
        tile->setTakesPresses(takes);
}

// The goPlay text is passed on unchanged as the last word of the message: "0" from a tile, "1"
// from the play button. An answer with the pair a and b after the play button thus gives
// "openLobby a b 1".
void RoomWindow::openRoom(int roomId, const QString& goPlay) {
    app::Session::setBusy(true);
    platform::HttpClient::instance().post(
        webAddress("/mobile/open-room"),
        {{QStringLiteral("cid"), app::Session::cid},
         {QStringLiteral("param"), QString::number(roomId)},
         {QStringLiteral("gameName"), QStringLiteral("rummy")}},
        this,
        [this, goPlay](const QString& answer) {
            app::Session::setBusy(false);
            // Only a pair of two words makes a lobby that can let the user in.
            if (const auto pair = rooms::openRoomPair(answer))
                dispatchGameData(QStringLiteral("openLobby ") + pair->first + u' ' + pair->second + u' ' +
                                 goPlay);
        },
        [this] { sendNetworkError(); });
}

// The choice is made from what the tiles hold now, without asking the server again. The event is
// not used, so the button's own handler can pass null. If playRoom finds no room, nothing happens.
void RoomWindow::onPlayButtonClick(QGraphicsSceneMouseEvent*) {
    if (_cleanedUp)
        return;
    QList<RoomInfo> rooms;
    for (RoomElement* tile : std::as_const(_room_elements))
        rooms.push_back(
            {tile->getRoomId(), tile->getRoomName(), tile->getRoomLevel(), tile->getUersOnline()});
    if (const std::optional<int> room = rooms::playRoom(rooms))
        openRoom(*room, QStringLiteral("1"));
}

// Runs in the background without setting busy. An answer that is not bonus data is dropped;
// otherwise the whole answer becomes the tail of the window message.
void RoomWindow::requestBonus() {
    platform::HttpClient::instance().post(
        webAddress("/mobile/generate-slot-machine-data"),
        {{QStringLiteral("appType"), QStringLiteral("0")}, {QStringLiteral("cid"), app::Session::cid}}, this,
        [this](const QString& answer) {
            if (rooms::isBonusData(answer))
                dispatchGameData(QStringLiteral("openWindow slotmachineWindow ") + answer);
        },
        [this] { sendNetworkError(); });
}

// Requests may fail after cleanUp, and the test keeps those failures quiet.
void RoomWindow::sendNetworkError() {
    if (!_cleanedUp)
        dispatchGameData(QStringLiteral("checkConnection"));
}

void RoomWindow::onLevelBox() {
    if (_statsWindow)
        closeStats();
    else
        openStats();
}

// Hides the grid and ticker instead of removing them, so room answers keep updating the tiles
// behind the panel. Of the panel's messages, two are handled and others are ignored.
void RoomWindow::openStats() {
    if (_rollingFeed)
        _rollingFeed->setVisible(false);
    _grid->setVisible(false);
    _statsWindow = new StatsWindow;
    _statsWindow->setPos(40, 70);
    listen(_statsWindow, [this](const protocol::GameEvent& event) {
        if (event.text() == QLatin1String("closeStatsWindow"))
            closeStats();
        else if (event.text() == QLatin1String("checkConnection"))
            dispatchGameData(event.text());
    });
    // Above the rooms box, below the news tab and the news panel.
    addChildAt(_statsWindow, childIndex(_grid) + 1);
}

// Also called when no panel is open, as after the news slide, and then it just makes the grid and
// ticker visible.
void RoomWindow::closeStats() {
    if (_rollingFeed)
        _rollingFeed->setVisible(true);
    if (_grid)
        _grid->setVisible(true);
    if (!_statsWindow)
        return;
    // The call can come from the panel's own event, so it is detached now and deleted later from
    // the event loop. Clearing the pointer first lets the level box open a new panel at once.
    StatsWindow* panel = _statsWindow.data();
    _statsWindow.clear();
    stopListening(panel);
    removeChild(panel);
    panel->deleteLater();
}

// Moves the panel from x 900 to 0 inside this window. While a slide is running _newsSlide is set,
// so a second swipe does nothing.
void RoomWindow::slideNewsIn() {
    if (!_feedWindow || _newsSlide)
        return;
    _newsSlide = new platform::Timeline(this);
    _newsSlide->to(_feedWindow, "x", 0, platform::motion::FEED_SLIDE_MS);
    connect(_newsSlide, &platform::Timeline::finished, this, [this] {
        // The pointer is cleared before the deferred delete, so a new slide can start straight
        // away. The statistics panel is closed only now, when the news panel already covers it.
        platform::Timeline* done = _newsSlide.data();
        _newsSlide.clear();
        done->deleteLater();
        if (_feedWindow)
            _feedWindow->animateRoomTab();
        closeStats();
    });
    _newsSlide->play();
}

void RoomWindow::onFeedEvent(const QString& text) {
    if (text.contains(QLatin1String("feedWindowTitle"))) {
        // The marker "feedWindowTitle" has 15 characters and one separator follows, so the title
        // starts at 16: "feedWindowTitle News" gives "News". The cut counts on the marker standing
        // at the start of the text.
        if (_newsTitle)
            _newsTitle->setText(text.mid(16));
        return;
    }
    dispatchGameData(text);
}

void RoomWindow::checkIfFeedLoaded() {
    if (_rollingFeed)
        _rollingFeed->checkIfFeedLoaded();
    if (_feedWindow)
        _feedWindow->checkIfFeedLoaded();
}

// Coming back starts a full new interval rather than an immediate load. Requests already sent are
// not cancelled when the application goes inactive.
void RoomWindow::activeChanged() {
    if (app::Session::active) {
        if (!_loadTimer.isActive() && !_cleanedUp)
            _loadTimer.start();
    } else {
        _loadTimer.stop();
    }
    updateTicker();
}

// Called for each change of x, so it runs many times during a slide; any position other than
// exactly 0 stops the ticker.
void RoomWindow::updateTicker() {
    if (!_rollingFeed)
        return;
    // The ticker runs only where it can be seen: the room list current and the application active.
    if (app::Session::active && x() == 0 && !_cleanedUp)
        _rollingFeed->startAnimation();
    else
        _rollingFeed->stopAnimation();
}

void RoomWindow::setAdVisibility(bool visible) {
    if (visible)
        util::AdmobWrapper::showAdInRoom();
    else
        util::AdmobWrapper::hideAdInRoom();
}

// The play button's label and the level caption are fixed texts and stay as built.
void RoomWindow::updateLang() {
    if (_buyButton)
        _buyButton->setLabel(util::Lang::getLang(QStringLiteral("buy_points_btn")));
    for (RoomElement* tile : std::as_const(_room_elements))
        tile->updateLang();
}

// Silences the screen but deletes no nodes. The flag is set first, so whatever the calls below set
// off already sees the screen as finished.
void RoomWindow::cleanUp() {
    _cleanedUp = true;
    for (RoomElement* tile : std::as_const(_room_elements)) {
        tile->cleanup();
        stopListening(tile);
    }
    _loadTimer.stop();
    disconnect(&_loadTimer, nullptr, this, nullptr);
    if (_grid) {
        _grid->setDragEnabled(false);
        disconnect(_grid, nullptr, this, nullptr);
    }
    // The controls are null if the window never joined the display, so each is tested before
    // disconnecting. The casts give the list one common element type.
    for (QObject* control : {static_cast<QObject*>(_playButton), static_cast<QObject*>(_buyButton),
                             static_cast<QObject*>(_levelBox), static_cast<QObject*>(_newsTab)})
        if (control)
            disconnect(control, nullptr, this, nullptr);
    // The ticker and the panel go quiet with the room list: no frame subscription is left behind.
    if (_rollingFeed)
        _rollingFeed->cleanUp();
    if (_feedWindow)
        _feedWindow->cleanUp();
}

} // namespace login
