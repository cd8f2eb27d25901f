/*
 * Sets up a graphics view whose scene rectangle follows its viewport, so that scene and viewport
 * coordinates agree.
 */
#include "platform/Stage.h"

#include <QGraphicsScene>
#include <QResizeEvent>

namespace platform {

Stage::Stage(QWidget* parent)
    : QGraphicsView(parent)
    , _scene(new QGraphicsScene(this)) {
    setScene(_scene);
    setBackgroundBrush(Qt::black);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Pins the scene's origin to the top left corner; centring would shift the coordinates.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setMinimumSize(200, 120);
}

QSize Stage::stageSize() const {
    return viewport()->size();
}

void Stage::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    const QSize size = viewport()->size();
    // Set before the signal, so listeners lay out against the new bounds: 800 by 600 gives a scene
    // from 0,0 to 800,600.
    _scene->setSceneRect(0, 0, size.width(), size.height());
    emit resized(size);
}

} // namespace platform
