#pragma once

#include "platform/DisplayNode.h"

namespace util {
class CustomButton;
}

namespace lobby::partide::components {

// A small white box with one message and a green "close" button that hides it.
class MessageBox : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 300;
    static constexpr qreal HEIGHT = 150;

    explicit MessageBox(const QString& messageKey, QGraphicsItem* parent = nullptr);
    QString message() const { return _message; }
    void cleanUp() override;
    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString _message;
    util::CustomButton* _close = nullptr;
};

} // namespace lobby::partide::components
