#pragma once

#include "util/Util.h"

#include <QGraphicsObject>

namespace util {

// A control that reports a press and a release inside it (or inside its hit area, once it has one) as
// clicked(). Its children are its pictures and texts; they take no pointer input of their own.
class ClickControl : public util::HitAreaControl {
    Q_OBJECT
public:
    explicit ClickControl(QGraphicsItem* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};

// The menu's list sign as a control at (x, y): three rows of a small square and a bar in light grey. Its
// touch area is the caller's (setHitArea).
ClickControl* createListSign(qreal x, qreal y);

} // namespace util
