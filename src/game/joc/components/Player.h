#pragma once

#include "platform/DisplayNode.h"

#include <QList>
#include <QPointer>

#include <memory>

class QGraphicsPixmapItem;

namespace util {
class CustomRoundButton;
class Picture;
class TextBox;
} // namespace util

namespace game::joc::components {

namespace rummy {
class Tile;
}
class CustomTimer;

// One seat panel (160 x 70): name, picture, points, score and games, the turn highlight with its bar, the
// host mark and the kick button, the ready mark, doubles marks and up to two side tiles. A kick sends
// "daAfara <name>" (Send_Data); the bar's time-out goes up as Game_Data "timeout".
class Player : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 160;
    static constexpr qreal HEIGHT = 70;
    static constexpr qreal SIDE_TILE_SCALE = 0.4;
    static constexpr qint64 MAX_PICTURE_BYTES = 2 * 1024 * 1024;

    Player(const QString& name, int points);
    ~Player() override;

    const QString& playerName() const { return _playerName; }
    int points() const { return _points; }
    int score() const { return _score; }
    int gameCount() const { return _gameCount; }
    int gameState() const { return _gameState; }
    int tablePos() const { return _tablePos; }
    int designPos() const { return _designPos; }

    // Each write stores the value and redraws (tablePos only stores it).
    void setPoints(int value);
    void setScore(int value);
    void setGameCount(int value);
    void setGameState(int value);
    void setDesignPos(int value);
    void setTablePos(int value) { _tablePos = value; }

    void initDisplay() { displayPlayer(); }
    void setActive();
    void resetActive();
    void stopTimer();
    void setHost();
    void removeHost();
    void setKickVisibility(bool visible);
    void ready(bool shown);
    void showDoubles(int count);
    void resetDoubles();
    void showLastTwoTiles(const QList<int>& codes);
    void hideLastTwoTiles();
    void cleanUp() override;

    // What the panel shows, for checks.
    bool isHighlighted() const;
    bool isHostShown() const;
    bool isKickShown() const;
    bool isReadyShown() const;
    int doublesShown() const { return int(_doubles.size()); }
    QList<int> sideTilesShown() const;
    QStringList lines() const;
    bool hasPicture() const;
    CustomTimer* timer() const { return _timer; }
    util::CustomRoundButton* kickButton() const { return _kickButton; }

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;

private:
    void displayPlayer();
    void requestPicture();
    void onPictureBytes(const QByteArray& bytes);

    QString _playerName;
    int _points = 0;
    int _score = 0;
    int _gameCount = 0;
    int _gameState = 0;
    int _tablePos = -1;
    int _designPos = -1;

    util::Picture* _background = nullptr;
    util::Picture* _backgroundYellow = nullptr;
    QList<util::TextBox*> _texts;
    CustomTimer* _timer = nullptr;
    util::CustomRoundButton* _hostMark = nullptr;
    util::CustomRoundButton* _kickButton = nullptr;
    util::Picture* _readyMark = nullptr;
    QGraphicsPixmapItem* _picture = nullptr;
    rummy::Tile* _sideTiles[2] = {nullptr, nullptr};
    QList<rummy::Tile*> _doubles;
    std::unique_ptr<QObject> _pictureContext; // the picture replies' context
};

} // namespace game::joc::components
