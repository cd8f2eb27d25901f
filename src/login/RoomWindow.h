#pragma once

#include "feed/FeedWindow.h"
#include "feed/RollingFeedWindow.h"
#include "login/RoomListRules.h"
#include "login/StatsWindow.h"
#include "platform/Tween.h"
#include "session/ScreenContracts.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace feed {
class SwipeTab;
} // namespace feed
namespace push {
class PushNotificationService;
}
namespace util {
class ClickControl;
class CustomButton;
class CustomYellowButton;
class DragView;
class Picture;
class TextBox;
} // namespace util

namespace login {

class RoomElement;

// The current-user record as the room list reads and writes it; the application keeps it.
struct UserRecordAccess {
    // Name, rating, level and country.
    std::function<QStringList()> read;
    std::function<bool()> chatBanned;
    std::function<void(bool)> setChatBanned;
};

// The home screen of a signed-in user: the rooms as a grid of tiles with their players online, the play
// button, the buy-points button, the level and online box that opens the statistics, the news ticker on
// the rooms box and the news panel behind the tab on the right. The "rooms" answer, asked for at once
// and every 30 seconds, keeps the tiles and the current-user record up to date. At its start it also
// asks for the day's bonus and starts the push registration.
class RoomWindow : public app::RoomListScreen {
    Q_OBJECT
public:
    static constexpr int RELOAD_MS = 30000;
    static constexpr qreal GRID_X = 40;
    static constexpr qreal GRID_Y = 80;
    static constexpr qreal NEWS_PANEL_X = 900;

    explicit RoomWindow(UserRecordAccess record = {});
    ~RoomWindow() override;

    void loadRooms() override;
    void checkIfFeedLoaded() override;
    void activeChanged() override;
    void setAdVisibility(bool visible) override;
    void onPlayButtonClick(QGraphicsSceneMouseEvent* event) override;
    void updateLang() override;
    void cleanUp() override;

    // The picture draw for new tiles (0 to 5); a uniform random draw unless a test sets its own.
    void setRandomIndex(std::function<int()> draw) { _randomIndex = std::move(draw); }

    // For checks.
    const QList<RoomElement*>& roomElements() const { return _room_elements; }
    const QTimer& loadTimer() const { return _loadTimer; }
    StatsWindow* statsWindow() const { return _statsWindow; }
    feed::FeedWindow* feedWindow() const { return _feedWindow; }
    feed::RollingFeedWindow* rollingFeed() const { return _rollingFeed; }
    util::DragView* grid() const { return _grid; }
    util::CustomButton* playButton() const { return _playButton; }
    util::CustomYellowButton* buyButton() const { return _buyButton; }
    util::ClickControl* levelBox() const { return _levelBox; }
    feed::SwipeTab* newsTab() const { return _newsTab; }
    util::TextBox* newsTitle() const { return _newsTitle; }
    util::TextBox* levelText() const { return _levelText; }
    util::TextBox* onlineText() const { return _onlineText; }
    util::Picture* badge() const { return _badge; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

protected:
    void onAddedToDisplay() override;

private:
    void onRoomsAnswer(const QString& answer);
    void applyRooms(const QList<RoomInfo>& rooms);
    void layoutTiles();
    void openRoom(int roomId, const QString& goPlay);
    void requestBonus();
    void onLevelBox();
    void openStats();
    void closeStats();
    void slideNewsIn();
    void onFeedEvent(const QString& text);
    void setTilePresses(bool takes);
    void updateTicker();
    void sendNetworkError();

    QList<RoomElement*> _room_elements;
    QTimer _loadTimer;
    QPointer<StatsWindow> _statsWindow;
    UserRecordAccess _record;
    std::function<int()> _randomIndex;

    util::DragView* _grid = nullptr;
    util::CustomButton* _playButton = nullptr;
    util::CustomYellowButton* _buyButton = nullptr;
    util::ClickControl* _levelBox = nullptr;
    util::Picture* _badge = nullptr;
    util::TextBox* _levelText = nullptr;
    util::TextBox* _onlineText = nullptr;
    feed::SwipeTab* _newsTab = nullptr;
    util::TextBox* _newsTitle = nullptr;
    QPointer<feed::RollingFeedWindow> _rollingFeed;
    QPointer<feed::FeedWindow> _feedWindow;
    QPointer<platform::Timeline> _newsSlide;
    push::PushNotificationService* _push = nullptr;
    bool _cleanedUp = false;
};

} // namespace login
