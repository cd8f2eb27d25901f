#include "lobby/partide/PlayerManager.h"

#include "lobby/partide/components/Player.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "util/AssetClasses.h"
#include "util/RemotePicture.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>

namespace lobby::partide {

using components::Player;

// The clipped viewport; a press on an entry starts a drag, followed anywhere until the release.
class PlayerManager::Viewport : public platform::DisplayNode {
public:
    explicit Viewport(PlayerManager* panel)
        : _panel(panel) {
        setFlag(ItemHasNoContents, false);
        setFlag(ItemClipsChildrenToShape, true);
        setAcceptedMouseButtons(Qt::LeftButton);
    }
    QRectF boundingRect() const override {
        return QRectF(0, 0, PlayerListModel::PLAYER_WIDTH, PlayerListModel::PLAYER_HEIGHT);
    }
    QPainterPath shape() const override {
        QPainterPath path;
        path.addRect(boundingRect());
        return path;
    }
    void setEnabledForDrag(bool enabled) { _enabled = enabled; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        const QPointF content = event->pos() + QPointF(0, _panel->_model.scrollPosition());
        // The pointer's travel counts in device pixels: the scene is the device's.
        if (_enabled && event->button() == Qt::LeftButton &&
            _panel->pressDrag(content, event->scenePos().y()))
            event->accept();
        else
            event->ignore();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override { _panel->moveDrag(event->scenePos().y()); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        _panel->moveDrag(event->scenePos().y());
        _panel->releaseDrag();
    }

private:
    PlayerManager* _panel;
    bool _enabled = true;
};

namespace {

// A faint bar with an arrow near its middle; the upper one turned by 180 degrees.
QGraphicsItem* indicatorBar(const QRectF& area, bool turned) {
    auto* bar = new platform::DisplayNode;
    bar->setAcceptedMouseButtons(Qt::NoButton);
    if (util::Picture* face = util::AssetClasses::create(QStringLiteral("ButtonScroll"))) {
        face->setSize(area.width(), area.height());
        face->setOpacity(0.3);
        face->setAcceptedMouseButtons(Qt::NoButton);
        bar->addChild(face);
    }
    if (util::Picture* arrow = util::AssetClasses::create(QStringLiteral("Arrows"))) {
        arrow->gotoFrame(1);
        arrow->setOpacity(0.7);
        arrow->setAcceptedMouseButtons(Qt::NoButton);
        arrow->setPos((area.width() - arrow->width()) / 2, (area.height() - arrow->height()) / 2);
        bar->addChild(arrow);
    }
    if (turned) {
        bar->setRotation(180);
        bar->setPos(area.right(), area.bottom());
    } else {
        bar->setPos(area.topLeft());
    }
    bar->setVisible(false);
    return bar;
}

constexpr qint64 MAX_PICTURE_BYTES = util::RemotePicture::MAX_BYTES;

} // namespace

PlayerManager::PlayerManager()
    : _flagContext(std::make_unique<QObject>()) {
    _upperBar = indicatorBar(UPPER_BAR, true);
    _lowerBar = indicatorBar(LOWER_BAR, false);
    addChild(_upperBar);
    addChild(_lowerBar);
    _viewport = new Viewport(this);
    _viewport->setPos(VIEWPORT_POS);
    _content = new platform::DisplayNode;
    _viewport->addChild(_content);
    addChild(_viewport);
}

PlayerManager::~PlayerManager() = default;

QRectF PlayerManager::boundingRect() const {
    return QRectF(0, 0, PlayerListModel::PLAYER_WIDTH, LOWER_BAR.bottom());
}

bool PlayerManager::isFlagCode(const QString& country) {
    if (country.isEmpty() || country.size() > 8)
        return false;
    for (const QChar c : country) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                        u == u'_' || u == u'-';
        if (!ok)
            return false;
    }
    return true;
}

void PlayerManager::addPlayer(const QString& name, double rating, const QString& country, int clientKind,
                              int level) {
    PlayerEntry entry;
    entry.playerName = name;
    entry.score = rating;
    entry.country = country;
    entry.clientKind = clientKind;
    entry.level = level;
    const int index = _model.add(std::move(entry));
    requestPicture(_model.at(index).serial, name);
    requestFlag(country);
    scheduleLayout();
}

void PlayerManager::removePlayer(const QString& name) {
    const PlayerEntry* entry = _model.find(name);
    if (!entry)
        return;
    // Its requests go with it.
    _media.erase(entry->serial);
    _model.remove(name);
    scheduleLayout();
}

void PlayerManager::setPlayerScore(const QString& name, double rating) {
    PlayerEntry* entry = _model.find(name);
    if (!entry)
        return;
    entry->score = rating;
    refreshView(*entry);
}

int PlayerManager::getPlayerLevel(const QString& name) const {
    const PlayerEntry* entry = _model.find(name);
    return entry ? entry->level : 1;
}

void PlayerManager::changePlayerStatus(const QString& name, const QString& word) {
    PlayerEntry* entry = _model.find(name);
    if (!entry)
        return;
    entry->status = word == u"away" ? PlayerEntry::STATUS_AWAY : PlayerEntry::STATUS_HERE;
    entry->statusSet = true;
    refreshView(*entry);
}

void PlayerManager::cleanUp() {
    if (_cleanedUp)
        return;
    _cleanedUp = true;
    _viewport->setEnabledForDrag(false);
    _drag.release();
    // Answers still on their way find no one listening.
    _media.clear();
    _flagContext.reset();
}

void PlayerManager::requestPicture(quint64 serial, const QString& name) {
    if (_cleanedUp)
        return;
    Media& media = _media[serial];
    media.context = std::make_unique<QObject>();
    QObject* context = media.context.get();
    platform::HttpClient::instance().post(
        platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/get-user-picture")),
        {{QStringLiteral("userName"), name}}, context, [this, serial, context](const QString& answer) {
            // The whole answer, as it stands, is the address; anything but http(s) is not followed.
            if (!util::RemotePicture::isAllowedAddress(answer))
                return;
            platform::HttpClient::instance().getBytes(
                answer, MAX_PICTURE_BYTES, context,
                [this, serial](const QByteArray& bytes) { onPictureBytes(serial, bytes); });
        });
}

void PlayerManager::onPictureBytes(quint64 serial, const QByteArray& bytes) {
    const auto it = _media.find(serial);
    if (it == _media.end())
        return;
    const QImage image = util::RemotePicture::decode(bytes);
    if (image.isNull())
        return;
    it->second.picture = QPixmap::fromImage(image.scaled(Player::PICTURE_RASTER, Player::PICTURE_RASTER,
                                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (Player* view = _views.value(serial))
        view->setPicture(it->second.picture);
}

void PlayerManager::requestFlag(const QString& country) {
    if (!_flagContext || !isFlagCode(country) || _flags.contains(country))
        return;
    _flags.insert(country, QPixmap());
    const QString address = platform::BuildSettings::current().imageAddress(
        QStringLiteral("/images/ui/flags/") + country + QStringLiteral(".png"));
    if (!util::RemotePicture::isAllowedAddress(address))
        return;
    platform::HttpClient::instance().getBytes(
        address, MAX_PICTURE_BYTES, _flagContext.get(),
        [this, country](const QByteArray& bytes) { onFlagBytes(country, bytes); });
}

void PlayerManager::onFlagBytes(const QString& country, const QByteArray& bytes) {
    const QImage image = util::RemotePicture::decode(bytes);
    if (image.isNull())
        return;
    const QPixmap flag = QPixmap::fromImage(image);
    _flags.insert(country, flag);
    for (Player* view : std::as_const(_views)) {
        if (view->country() == country)
            view->setFlag(flag);
    }
}

bool PlayerManager::hasPicture(const QString& name) const {
    const PlayerEntry* entry = _model.find(name);
    if (!entry)
        return false;
    const auto media = _media.find(entry->serial);
    return media != _media.end() && !media->second.picture.isNull();
}

bool PlayerManager::hasFlag(const QString& country) const {
    return !_flags.value(country).isNull();
}

void PlayerManager::scheduleLayout() {
    updateBars();
    if (_layoutPending)
        return;
    _layoutPending = true;
    // After the lines that arrived together: the panel is laid out once per read.
    QMetaObject::invokeMethod(this, &PlayerManager::layOut, Qt::QueuedConnection);
}

void PlayerManager::layOut() {
    _layoutPending = false;
    syncViews();
}

void PlayerManager::setScrollPosition(qreal position) {
    if (!_model.setScrollPosition(position))
        return;
    updateBars();
    syncViews();
}

void PlayerManager::updateBars() {
    _upperBar->setVisible(_model.upperBarShown());
    _lowerBar->setVisible(_model.lowerBarShown());
}

void PlayerManager::syncViews() {
    _content->setY(-_model.scrollPosition());
    const auto [first, last] = _model.band();
    QHash<quint64, Player*> kept;
    kept.reserve(last - first);
    for (int i = first; i < last; ++i) {
        const PlayerEntry& entry = _model.at(i);
        Player* view = _views.take(entry.serial);
        if (!view) {
            view = new Player;
            view->showEntry(entry);
            const auto media = _media.find(entry.serial);
            if (media != _media.end())
                view->setPicture(media->second.picture);
            view->setFlag(_flags.value(entry.country));
            view->setParentItem(_content);
        }
        view->setPos(PlayerListModel::place(i));
        // A right-aligned rating of the left column ends past the column, over the first units of its
        // neighbour's picture: the left column lies above the right one so that it shows whole.
        view->setZValue(i % 2 == 0 ? 1 : 0);
        kept.insert(entry.serial, view);
    }
    for (Player* gone : std::as_const(_views))
        delete gone;
    _views = std::move(kept);
}

void PlayerManager::refreshView(const PlayerEntry& entry) {
    if (Player* view = _views.value(entry.serial))
        view->showEntry(entry);
}

components::Player* PlayerManager::viewOf(const QString& name) const {
    const PlayerEntry* entry = _model.find(name);
    return entry ? _views.value(entry->serial) : nullptr;
}

bool PlayerManager::pressDrag(const QPointF& contentPoint, qreal deviceY) {
    if (_model.entryAt(contentPoint) < 0)
        return false;
    _drag.setLimits(0, _model.scrollRange());
    _drag.press(deviceY, _model.scrollPosition());
    return true;
}

void PlayerManager::moveDrag(qreal deviceY) {
    if (_drag.isDown())
        setScrollPosition(_drag.move(deviceY));
}

void PlayerManager::releaseDrag() {
    _drag.release();
}

} // namespace lobby::partide
