#pragma once

#include "lobby/partide/TableListModel.h"
#include "platform/DisplayNode.h"

#include <QHash>

#include <memory>

namespace util {
class CustomPushButton;
}

namespace lobby::partide {

class CreateTableWindow;
class TableElementDisplay;
struct CardTexts;

// The table list: a stack of cards that the user drags (three logical units per device pixel) or steps
// through with two arrows, over a TableListModel. Only the cards within one slot of the clipped area have
// scene items; the others are state alone, so a room of a thousand tables costs no more to show than one
// of ten. Sends "openGame ..." of a card's buttons and "openCreateTableWindow" of the create card up.
class TableManager : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal TABLE_WIDTH = 550;
    static constexpr qreal TABLE_HEIGHT = 430;
    static constexpr qreal CARD_X = 50;
    // The part of the list that the lobby screen's clip shows, in the list's coordinates.
    static constexpr qreal VISIBLE_TOP = 3;
    static constexpr qreal VISIBLE_BOTTOM = 438;

    TableManager();
    ~TableManager() override;

    void createTable(const TableRecord& record);
    void deleteTable(int nr);
    void joinTable(const QString& name, int nr, int level);
    void leaveTable(const QString& name, int nr);
    void setTableParams(const TableRecord& params);
    // Re-evaluates every card's buttons (the user's own entry or rating changed).
    void updateTables();
    // The card of that table sends its open-game command, as a click on its buttons would.
    void invitePlayer(int nr);
    bool isJoinable(int nr) const;
    void startGame(int) {}
    void endGame(int) {}
    void setDeconnected(const QString&, int) {}
    void cleanUp() override;

    QRectF boundingRect() const override;

    // For checks and the scene's drag area.
    const TableListModel& model() const { return _model; }
    TableElementDisplay* viewOf(int index) const;
    CreateTableWindow* createCard() const { return _createCard; }
    util::CustomPushButton* upArrow() const { return _up; }
    util::CustomPushButton* downArrow() const { return _down; }
    int viewCount() const { return int(_views.size()); }
    TableViewer viewer() const;

    bool pressDrag(qreal deviceY);
    void moveDrag(qreal deviceY);
    void releaseDrag();

protected:
    void onAddedToDisplay() override;

private:
    class DragArea;

    void build();
    void sync();
    void refreshView(int index, TableElementDisplay* view);
    void refreshIndex(int index);
    void dropView(quint64 serial);

    TableListModel _model;
    QHash<quint64, TableElementDisplay*> _views;
    QHash<quint64, std::shared_ptr<const CardTexts>> _texts;
    DragArea* _dragArea = nullptr;
    CreateTableWindow* _createCard = nullptr;
    util::CustomPushButton* _up = nullptr;
    util::CustomPushButton* _down = nullptr;
};

} // namespace lobby::partide
