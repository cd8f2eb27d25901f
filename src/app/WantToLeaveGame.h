#pragma once

#include "platform/DisplayNode.h"

namespace util {
class CustomPushButton;
class TextBox;
} // namespace util

namespace app {

// The box that asks before the game table is left for another screen: "leave" sends
// "closeGameWindow <identifier>", "stay" sends "hideWantToLeaveGame".
class WantToLeaveGame : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit WantToLeaveGame(const QString& identifier);

    const QString& identifier() const { return _identifier; }
    void cleanUp() override;

    void onLeaveClick();
    void onStayClick();

    util::CustomPushButton* leaveButton() const { return _leave; }
    util::CustomPushButton* stayButton() const { return _stay; }
    util::TextBox* question() const { return _question; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void onAddedToDisplay() override;
    // The box covers the whole logical screen: nothing below it can be touched.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString _identifier;
    util::TextBox* _question = nullptr;
    util::CustomPushButton* _leave = nullptr;
    util::CustomPushButton* _stay = nullptr;
};

} // namespace app
