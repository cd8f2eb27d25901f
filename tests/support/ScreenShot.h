#pragma once

// Screens on a stage for tests: a scene whose coordinates are device pixels, a logical layer scaled onto
// it as the application object fits its container, clicks by logical point, pictures of the stage
// (written as PNG under the folder that KAVELTO_SHOTS names, for review), and the commands a node sent.

#include "platform/ClippedLayer.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>

#include <memory>

namespace shot {

// The shell commands a node sent, in order.
class Commands {
public:
    explicit Commands(platform::DisplayNode* node) {
        QObject::connect(node, &platform::DisplayNode::gameEvent, node,
                         [this](const protocol::GameEvent& event) { sent << event.text(); });
    }
    QStringList sent;
};

class Stage {
public:
    // A device of 800 x 480 logical units times scale.
    explicit Stage(qreal scale = 1.0);
    ~Stage();

    QGraphicsScene& scene() { return _scene; }
    platform::ClippedLayer& layer() { return *_layer; }
    qreal scale() const { return _scale; }

    // A press and a release at a point of the logical screen (through a view, as the platform does).
    void click(const QPointF& logical);
    // A press at from, moves to each point, a release at the last (logical points).
    void drag(const QPointF& from, const QList<QPointF>& path);
    QPoint toView(const QPointF& logical) const;

    QImage render();
    // Renders and, when KAVELTO_SHOTS is set, writes <folder>/<name>.png. Returns the picture.
    QImage save(const QString& name);

private:
    qreal _scale;
    QGraphicsScene _scene;
    platform::ClippedLayer* _layer;
    std::unique_ptr<QGraphicsView> _view;
};

} // namespace shot
