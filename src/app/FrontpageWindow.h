#pragma once

#include "platform/DisplayNode.h"

#include <QTimer>

namespace platform {
class Timeline;
}

namespace util {
class Picture;
class TextBox;
} // namespace util

namespace app {

// The splash: a curtain over the whole logical screen with a joker sliding in and a percentage. When the
// slide has ended it shows "100%" for a moment and then asks to be hidden ("hideFrontpage"), once.
// Taken off the display before that, it stops and never asks.
class FrontpageWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    static inline const QPointF JOLY_START{590, -83};
    static inline const QPointF JOLY_END{490, 17};

    FrontpageWindow();
    ~FrontpageWindow() override;

    QRectF boundingRect() const override;
    void cleanUp() override { stop(); }

    // For checks.
    QString percentText() const;
    util::Picture* joly() const { return _joly; }
    bool isRunning() const;

protected:
    void onAddedToDisplay() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // The splash covers everything: nothing below it can be touched.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void onFrame();
    void onSlideFinished();
    void onHoldOver();
    void stop();

    util::Picture* _joly = nullptr;
    util::TextBox* _percent = nullptr;
    platform::Timeline* _timeline = nullptr;
    QTimer _hold;
    QMetaObject::Connection _ticking;
    bool _done = false;
};

} // namespace app
