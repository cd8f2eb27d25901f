#pragma once

#include "platform/DisplayNode.h"

#include <QPointer>
#include <QStringList>

namespace util {
class Picture;
class TextBox;
} // namespace util

namespace login {

// One room of the room list: a white panel with the room's gift picture, its name and its players
// online out of 100. A click on a room that is not full sends "enter"; a full room (100 players or more)
// takes no clicks and shows the word for full after its name. Texts turn grey under the pointer.
class RoomElement : public platform::DisplayNode {
    Q_OBJECT
public:
    static const QStringList& picArray();
    static constexpr qreal WIDTH = 180;
    static constexpr qreal HEIGHT = 130;

    RoomElement(const QString& picture, int roomId, const QString& roomName, int roomLevel, int usersOnline,
                QGraphicsItem* parent = nullptr);

    int getRoomId() const { return _roomId; }
    QString getRoomName() const { return _roomName; }
    int getRoomLevel() const { return _roomLevel; }
    int getUersOnline() const { return _usersOnline; }
    QString getElementPicture() const { return _picture; }
    bool isFull() const;

    void setUsersOnline(int count);
    // A full room's word for full follows the language.
    void updateLang();
    // Stops taking clicks for good (the room list's listener goes with its own clean-up).
    void cleanup();
    // While false the room takes no clicks, and a press under way is not a click (the grid is dragged).
    void setTakesPresses(bool takes);

    // For checks.
    util::TextBox* nameText() const { return _name; }
    util::TextBox* playersText() const { return _players; }
    platform::DisplayNode* picture() const { return _pictureNode; }

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void showTexts();
    void showName();
    void showPlayers();
    void updatePointer();

    QString _picture;
    int _roomId;
    QString _roomName;
    int _roomLevel;
    int _usersOnline;
    bool _hovered = false;
    bool _armed = false;
    bool _takesPresses = true;
    bool _cleaned = false;
    util::TextBox* _name = nullptr;
    util::TextBox* _players = nullptr;
    QPointer<platform::DisplayNode> _pictureNode;
};

} // namespace login
