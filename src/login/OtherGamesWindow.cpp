/*
 * Shows the service's list of other games as a grid of four columns that can be dragged up and
 * down when it has more than two rows. onAddedToDisplay builds the frame and posts the request;
 * onAnswer fills _games and _tiles in the same order, so an index from tileAt fits both. The tiles
 * take no mouse buttons, which leaves press, move and release to the window, where they serve
 * dragging and opening a link alike. After cleanUp, _listening is false and late answers or clicks
 * have no effect on the screen.
 */
#include "login/OtherGamesWindow.h"

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"
#include "session/Session.h"
#include "util/AssetClasses.h"
#include "util/ClickControl.h"
#include "util/Lang.h"
#include "util/RemotePicture.h"
#include "util/Util.h"

#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QUrl>

#include <cmath>

namespace login {

namespace {

// Counts the games kept; skipped ones do not use it up.
constexpr int MAX_GAMES = 200;

// The grid's clipping view.
class View : public platform::DisplayNode {
public:
    // Clipping hides the rows dragged out of view. Refusing the buttons lets a press reach the
    // window, which does the dragging.
    View() {
        setFlag(ItemClipsChildrenToShape, true);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    // Also sets the clip, as an item's default shape is its bounding rectangle.
    QRectF boundingRect() const override {
        return {0, 0, OtherGamesWindow::VIEW_WIDTH, OtherGamesWindow::VIEW_HEIGHT};
    }
};

// Trims first, because indented XML puts line breaks and blanks around the address. An empty
// result means no icon to load or no link to open.
QString webAddressOrNothing(const QString& text) {
    const QString trimmed = text.trimmed();
    return util::RemotePicture::isAllowedAddress(trimmed) ? trimmed : QString();
}

} // namespace

// Text that is not XML gives an empty list. A missing child element reads as an empty text, so a
// game without icon or link is still listed.
QVector<OtherGame> parseOtherGames(const QString& xml) {
    QVector<OtherGame> out;
    QDomDocument doc;
    if (!doc.setContent(xml))
        return out;
    for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("game"));
         !e.isNull() && out.size() < MAX_GAMES; e = e.nextSiblingElement(QStringLiteral("game"))) {
        const QString name = e.firstChildElement(QStringLiteral("gameName")).text();
        if (name == QLatin1String("rummy"))
            continue;
        out.push_back({name, webAddressOrNothing(e.firstChildElement(QStringLiteral("gameIcon")).text()),
                       webAddressOrNothing(e.firstChildElement(QStringLiteral("gameLink")).text())});
    }
    return out;
}

// How far the grid can move up. Eight games fill two rows and need no dragging; nine need three
// rows, 3 * 130 = 390, less the view's height. Dividing by 4.0 matters: whole-number division
// would lose the started row.
qreal otherGamesDragRange(int games) {
    if (games <= 8)
        return 0;
    return std::ceil(games / 4.0) * 130 - OtherGamesWindow::VIEW_HEIGHT;
}

OtherGamesWindow::OtherGamesWindow() {
    setFlag(ItemHasNoContents, true);
}

OtherGamesWindow::~OtherGamesWindow() = default;

void OtherGamesWindow::onAddedToDisplay() {
    using util::TextFormat;
    if (auto* background = util::AssetClasses::create(QStringLiteral("Login_Background")))
        addChild(background);
    if (auto* panel = util::AssetClasses::create(QStringLiteral("Win_Beige"))) {
        panel->setSize(655, 380);
        panel->setPos(73, 20);
        addChild(panel);
    }
    _heading = util::Util::createTextBox(95, 35, 500, 40, true,
                                         TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::black, true), false);
    addChild(_heading);
    // Fills the heading, so it has to follow its creation.
    updateLang();

    _view = new View;
    _view->setPos(140, 80);
    addChild(_view);
    // Dragging moves this node alone; the view around it stays put and clips.
    _grid = new platform::DisplayNode;
    _grid->setAcceptedMouseButtons(Qt::NoButton);
    _view->addChild(_grid);

    _close = new util::ClickControl;
    if (auto* picture = util::AssetClasses::create(QStringLiteral("ButtonClose")))
        _close->addChild(picture);
    _close->setPos(717, 0);
    addChild(_close);
    // A child of the window, so in the window's coordinates: x 700 to 765 and y -20 to 45, around
    // the close button at 717, 0. It stays invisible and only serves as the button's hit area.
    util::HitArea* area = util::Util::createHitArea(700, -20, 65, 65);
    area->setVisible(false);
    addChild(area);
    _close->setHitArea(area);
    connect(_close, &util::ClickControl::clicked, this, [this] {
        if (_listening)
            dispatchGameData(QStringLiteral("closeWindow ") + SCREEN_ID);
    });

    app::Session::setBusy(true);
    platform::HttpClient::instance().post(
        platform::BuildSettings::current().webAddress(PATH),
        {{QStringLiteral("appType"), QStringLiteral("0")}}, this,
        [this](const QString& answer) { onAnswer(answer); },
        [this] {
            if (_listening)
                dispatchGameData(QStringLiteral("checkConnection"));
        });
}

// The busy state ends before _listening is tested, so an answer that comes after cleanUp still
// releases it.
void OtherGamesWindow::onAnswer(const QString& answer) {
    app::Session::setBusy(false);
    if (!_listening)
        return;
    _games = parseOtherGames(answer);
    const util::TextFormat nameFormat(util::Fonts::TAHOMA_BOLD, 13, Qt::black, true,
                                      util::TextFormat::Align::Center);
    for (int i = 0; i < _games.size(); ++i) {
        auto* tile = new platform::DisplayNode;
        tile->setAcceptedMouseButtons(Qt::NoButton);
        // Game 5 goes to column 1, row 1, at 140, 130.
        tile->setPos((i % 4) * 140, (i / 4) * 130);
        auto* icon = new util::RemotePicture;
        icon->setAcceptedMouseButtons(Qt::NoButton);
        if (!_games[i].gameIcon.isEmpty())
            icon->load(_games[i].gameIcon);
        tile->addChild(icon);
        auto* name = util::Util::createTextBox(0, 100, 96, 30, true, nameFormat, false);
        name->setText(_games[i].gameName);
        tile->addChild(name);
        _grid->addChild(tile);
        _tiles.push_back(tile);
    }
    // The same limit of eight as in otherGamesDragRange; the two must change together.
    _draggable = _games.size() > 8;
    _drag.setLimits(0, otherGamesDragRange(int(_games.size())));
}

void OtherGamesWindow::updateLang() {
    if (_heading)
        _heading->setText(util::Lang::getLang(QStringLiteral("other games")));
}

// Returns the index of the tile under the point, or -1. The view is tested first, because tiles
// dragged out of it are clipped but still have a place in the scene. Mapping each tile to the
// scene already includes the drag offset.
int OtherGamesWindow::tileAt(const QPointF& scenePoint) const {
    if (!_view || !_view->sceneBoundingRect().contains(scenePoint))
        return -1;
    for (int i = 0; i < _tiles.size(); ++i) {
        // A tile is its icon's corner square and its name: 96 wide, 130 high.
        const QRectF area = _tiles[i]->mapRectToScene(QRectF(0, 0, 96, 130));
        if (area.contains(scenePoint))
            return i;
    }
    return -1;
}

// A growing offset moves the grid up and brings lower rows into view.
void OtherGamesWindow::setOffset(qreal offset) {
    if (_grid)
        _grid->setY(-offset);
}

void OtherGamesWindow::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_listening) {
        event->ignore();
        return;
    }
    // Accepting the press is what makes Qt send the following moves and the release here.
    event->accept();
    _pressedTile = tileAt(event->scenePos());
    // Starts from the present offset, so a second drag goes on where the first one ended.
    if (_draggable)
        _drag.press(event->screenPos().y(), _drag.offset());
}

void OtherGamesWindow::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (_draggable && _drag.isDown())
        setOffset(_drag.move(event->screenPos().y()));
}

void OtherGamesWindow::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    _drag.release();
    // Two misses are both -1 and would count as equal, so the test for tile >= 0 below has to come
    // before _games is indexed.
    const int tile = tileAt(event->scenePos());
    // A press and a release on the same tile open its link, also after the pointer moved.
    if (_listening && tile >= 0 && tile == _pressedTile && !_games[tile].gameLink.isEmpty())
        platform::Services::addressOpener().open(QUrl(_games[tile].gameLink));
    _pressedTile = -1;
}

// Shuts off input and answers; the parts themselves stay in place.
void OtherGamesWindow::cleanUp() {
    _listening = false;
    if (_close)
        disconnect(_close, nullptr, this, nullptr);
}

} // namespace login
