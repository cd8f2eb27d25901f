#pragma once

#include "session/ScreenContracts.h"
#include "util/CustomDragScroll.h"

#include <QVector>

namespace util {
class ClickControl;
class TextBox;
} // namespace util

namespace login {

// One game of "/mobile/all-games"; icon and link are kept only when they are http(s) addresses.
struct OtherGame {
    QString gameName;
    QString gameIcon;
    QString gameLink;
};

// Every game of the answer but this one ("rummy"), in order; not XML or no games: none.
QVector<OtherGame> parseOtherGames(const QString& xml);
// How far the grid drags for n games: 0 up to 8, else ceil(n / 4) x 130 - 270.
qreal otherGamesDragRange(int games);

// The maker's other games as a grid of icons with names; a click opens the game's page.
class OtherGamesWindow : public app::OtherGamesScreen {
    Q_OBJECT
public:
    static inline const QString SCREEN_ID = QStringLiteral("otherGamesWindow");
    static inline const QString PATH = QStringLiteral("/mobile/all-games");
    static constexpr qreal VIEW_WIDTH = 560;
    static constexpr qreal VIEW_HEIGHT = 270;

    OtherGamesWindow();
    ~OtherGamesWindow() override;

    void updateLang() override;
    void cleanUp() override;
    QRectF boundingRect() const override { return {0, 0, 800, 430}; }

    const QVector<OtherGame>& games() const { return _games; }
    qreal offset() const { return _drag.offset(); }
    bool isDraggable() const { return _draggable; }
    util::TextBox* heading() const { return _heading; }

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void onAnswer(const QString& answer);
    void setOffset(qreal offset);
    int tileAt(const QPointF& scenePoint) const;

    QVector<OtherGame> _games;
    QVector<platform::DisplayNode*> _tiles;
    platform::DisplayNode* _view = nullptr; // clips the grid
    platform::DisplayNode* _grid = nullptr;
    util::TextBox* _heading = nullptr;
    util::ClickControl* _close = nullptr;
    util::CustomDragScroll _drag;
    bool _draggable = false;
    bool _listening = true;
    int _pressedTile = -1;
};

} // namespace login
