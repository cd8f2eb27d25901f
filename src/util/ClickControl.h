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

} // namespace util
