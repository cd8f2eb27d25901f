#pragma once

#include "game/joc/PhaseLocks.h"
#include "game/joc/TableContracts.h"
#include "game/joc/components/rummy/AreaImage.h"
#include "game/joc/components/rummy/Tile.h"
#include "game/joc/components/rummy/TileMove.h"
#include "protocol/rummy/RelayedMove.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace platform {
class Timeline;
}

namespace util {
class CustomButton;
class Picture;
} // namespace util

namespace game::joc {

namespace components {
class DealManager;
class DoubleManager;
namespace meld {
class MeldHelperWindow;
class MeldingErrorWindow;
} // namespace meld
namespace rummy {
class GridManager;
}
} // namespace components
class PlayerManager;

// The turn controller: the table itself (800 x 480), with its background, the board, the wall, the seats,
// the meld boxes and the meld button, and every tile at the table. It passes the seat changes of the
// server's lines on to the seats and their client lines up; it deals, plays my own turn (draw, strip
// take, drag and drop, the validated discard, the automatic end of turn and the meld helper) and keeps
// the phase locks. The opponents' moves, the resume and the doubles exchange grow here.
class GameManager : public TableController {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 800;
    static constexpr qreal HEIGHT = 480;
    static constexpr int MIN_PLAYERS = 4;
    static constexpr int MAX_PLAYERS = 4;
    // Limits of a dragged tile's top-left: y from BORDER_UP_ALT before my draw, from BORDER_UP after it.
    static constexpr qreal BORDER_UP_ALT = 380;
    static constexpr qreal BORDER_UP = 4;
    static constexpr qreal BORDER_LEFT = 9;
    static constexpr qreal BORDER_RIGHT = 800;
    static constexpr qreal BORDER_BOTTOM = 480;
    static constexpr QPointF WALL_POINT{50, 180};
    static constexpr QPointF MELD_BOXES_POINT{280, 80};
    static constexpr QRectF MELD_BUTTON_RECT{632, 425, 160, 50};
    // The rack fly-in of a deal: from (30, 350) to (9 + 34.3 i, 380).
    static constexpr QPointF DEAL_START{30, 350};
    static constexpr qreal DEAL_STEP = 34.3;
    static constexpr int MAX_RACK_CODES = 18;
    // Holds of the queued steps, in seconds.
    static constexpr double DEAL_HOLD_S = 4.5;
    static constexpr double FLY_IN_HOLD_S = 3.0;
    static constexpr double DRAW_HOLD_S = 0.5;
    static constexpr double MOVE_HOLD_S = 0.2;
    static constexpr double IMMEDIATE_END_HOLD_S = 0.5;
    static constexpr double AFTER_DROP_HOLD_S = 0.25;

    GameManager();
    ~GameManager() override;

    void joinGame(const QString& name, int rating, bool spectator) override;
    void sitPlayer(const QString& name, int seat) override;
    void leaveGame(const QString& name, bool spectator) override;
    void setHost(const QString& name) override;
    void playerReady(const QString& name) override;
    void playerNotReady(const QString& name) override;
    int playerNum() const override;
    void updateScore(const QString& name, int value) override;
    void updateScoreAndGame(const QString& name, int score, int games) override;
    void tilesInHand(const QString& name, const QList<int>& codes) override;
    void initPlayers() override;

    void currentTurn(const QString& name) override;
    void startGame() override;
    void deal(const QString& codes) override;
    void dealForWatcher(const QString& codes) override;
    void changeDoubles() override;
    void exchangeDoubles(const QString& codes) override;
    void roundEnd() override;
    void elAMutat(const QStringList& words) override;
    void resumat(std::shared_ptr<components::rummy::Resume> resume) override;
    void gameWinner(const QString& name) override;
    void playerDisconnected(const QString& name) override;
    void playerReconnected() override;
    void updateLang() override;
    void cleanUp() override;

    PlayerManager* seats() const { return _players; }
    components::rummy::GridManager* board() const { return _grid; }
    const QString& turnName() const { return _currentTurn; }
    bool iAmSpectator() const { return _iAmSpectator; }

    QRectF boundingRect() const override;

    // Locks (the phase locks: which tiles and whether the wall take the pointer).
    void lockInterface();
    void unlockInterface();

    // My time-out outside the doubles phase: the error box goes and the turn ends by itself.
    void timeOut();
    // The automatic end of turn.
    void correctTurn();

    // Pointer input on a tile, in table coordinates (the scene's events arrive here; tests call them).
    void tilePressed(components::rummy::Tile* tile, QPointF point);
    void pointerMoved(QPointF point);
    void tileReleased(components::rummy::Tile* tile);
    // A click on the enabled wall: my draw.
    void onWallClick();
    void onMeldButtonClick();

    // For the table's checks.
    const std::vector<components::rummy::Tile*>& tiles() const { return _tiles_arr; }
    components::DealManager* wall() const { return _dealManager; }
    components::meld::MeldHelperWindow* meldHelper() const { return _meldHelperWindow; }
    components::meld::MeldingErrorWindow* errorBox() const { return _meldingErrorWindow; }
    components::DoubleManager* doublesPanel() const { return _doubleManager; }
    util::CustomButton* meldButton() const { return _meldButton; }
    components::rummy::Tile* firstDiscard() const { return _firstDiscardedTile; }
    components::rummy::Tile* lastDiscard() const { return _lastDiscardedTile; }
    components::rummy::Tile* draggedTile() const { return _draggedTile; }
    const components::rummy::AreasImagePtr& snapshot() const { return _aImage; }
    int announcedWallTile() const { return _dealedTileFromWall; }
    int stripTakeCode() const { return _dealedTileFromDiscard; }
    bool tookTile() const { return _flagTookTileFromWallOrFromDiscard; }
    const QString& gameState() const { return _gameState; }
    bool moveSent() const { return _moveSent; }
    bool gameStarted() const { return _gameStarted; }

    // Where another player's tiles fly to and from: the mover's seat point by screen position, the
    // middle of the seat column for a mover without a seat panel.
    static QPointF seatPoint(int designPos);
    static constexpr QPointF NO_SEAT_POINT{700, 200};
    static constexpr QPointF DOUBLES_POINT{250, 50};
    static constexpr double DISCARD_HOLD_S = 0.5;
    // One flip of the doubles exchange: four tweens of 0.3 s, x out by 22 and back.
    static constexpr int FLIP_TWEEN_MS = 300;
    static constexpr qreal FLIP_SHIFT = 22;
    static constexpr qreal FLIP_NARROW = 0.1;

protected:
    void onAddedToDisplay() override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private:
    using Tile = components::rummy::Tile;
    using TileMoveList = components::rummy::TileMoveList;

    void onSeatsEvent(const protocol::GameEvent& event);
    void onBoardEvent(const protocol::GameEvent& event);
    void onErrorBoxEvent(const protocol::GameEvent& event);
    void onMeldHelperEvent(const protocol::GameEvent& event);
    void onDoublesEvent(const protocol::GameEvent& event);

    // Tiles.
    Tile* addTile(int number, int colour, bool joly);
    Tile* addTileFromCode(int code);
    bool removeTile(Tile* tile);
    void listenTo(Tile* tile);
    void stopListeningTo(Tile* tile);
    // Deletes tiles once every step queued so far has run (steps may still name them).
    void deleteWhenQueued(const std::vector<components::rummy::TileRef>& tiles);
    void doMoving(const TileMoveList& moves, bool animated);

    // The deal and the draw.
    void dealAnimatioin(const QStringList& codes);
    void newDeal(const std::vector<int>& codes);
    void setInitialTiles(const std::vector<int>& codes);
    void dealEnded();
    void drawStep(int code);
    void takeSnapshot();

    // The turn.
    void takeFromStrip(Tile* tile);
    void endDrag();
    void doLastTileTurn(Tile* tile);
    void afterDrop(Tile* tile);
    void onDiscard(Tile* tile);
    void rebuildWall();
    void sendMove(const QString& moveText);
    int drawValue() const;
    void backLastTileMove();
    void doCorrectTurn();
    void finishCorrectTurn(int wallCount);
    void returnLiftedStripTile();
    void closeMeldHelper();

    // Another player's move, replayed in stages behind the running step; the resume; the doubles.
    void replayMove(const QString& name, int position, const protocol::rummy::RelayedMove::Blocks& blocks);
    void drawStage(int position, const components::rummy::AreasImagePtr& snapshot, int value);
    void firstTurnStage(int position, const components::rummy::AreasImagePtr& snapshot,
                        const components::rummy::MoveImagePtr& image);
    void secondTurnStage(int position, const components::rummy::AreasImagePtr& snapshot,
                         const components::rummy::MoveImagePtr& image);
    void thirdTurnStage(int position, int code);
    void flyAndRemove(const std::vector<components::rummy::TileRef>& tiles, int position);
    // Every tile off the table, the board and the wall emptied (a new game or deal, a second resume).
    void clearBoard();
    void showDoublesPanel();
    void flipTile(platform::Timeline* timeline, Tile* tile, int code, int delayMs);

    // The lock board of the moment, and its wall flag written back.
    locks::LockBoard lockBoard() const;
    void applyLocks(const std::function<void(locks::LockBoard&)>& change);
    bool isMyTurn() const;

    util::Picture* _background = nullptr;
    components::rummy::GridManager* _grid = nullptr;
    PlayerManager* _players = nullptr;
    components::DealManager* _dealManager = nullptr;
    components::meld::MeldingErrorWindow* _meldingErrorWindow = nullptr;
    components::meld::MeldHelperWindow* _meldHelperWindow = nullptr;
    util::CustomButton* _meldButton = nullptr;
    QString _currentTurn;
    bool _iAmSpectator = false;
    bool _gameStarted = false;

    std::vector<Tile*> _tiles_arr;
    std::vector<const Tile*> _listened; // tiles whose pointer input reaches the controller
    components::rummy::AreasImagePtr _aImage;
    QPointer<Tile> _firstDiscardedTile;
    QPointer<Tile> _lastDiscardedTile;
    int _dealedTileFromWall = 0;
    int _dealedTileFromDiscard = 0;
    bool _flagTookTileFromWallOrFromDiscard = false;
    QString _gameState;
    QPointer<Tile> _draggedTile;
    qreal _regX = 0;
    qreal _regY = 0;
    QPointer<Tile> _lastTileForError;
    const QStringList _validMessages_arr{QStringLiteral("valid0"), QStringLiteral("valid1"),
                                         QStringLiteral("valid2"), QStringLiteral("valid3")};
    static constexpr std::array<QPointF, 4> _designIndexPointsForMovingAnimation{
        QPointF(700, 310), QPointF(700, 85), QPointF(700, 160), QPointF(700, 235)};

    // My move line went out: the wall, a time-out, the error box and the meld button wait for the next
    // turn.
    bool _moveSent = false;
    // The strip tile lifted by the press of a take, and the strip as it stood before.
    QPointer<Tile> _liftedStripTile;
    std::vector<components::rummy::TileRef> _stripBeforeLift;
    // The tile drawn from the wall, flying into the rack: it takes no pointer input until it lands.
    QPointer<Tile> _flyingTile;

    components::DoubleManager* _doubleManager = nullptr;
    // My doubles line went out in this phase: the exchange result is matched against its pairs.
    bool _doublesSent = false;
};

} // namespace game::joc
