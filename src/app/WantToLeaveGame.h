#pragma once

#include "platform/DisplayNode.h"

namespace app {

class PanelButton;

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

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void onAddedToDisplay() override;
    // The box covers the whole logical screen: nothing below it can be touched.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString _identifier;
    PanelButton* _leave = nullptr;
    PanelButton* _stay = nullptr;
};

} // namespace app
