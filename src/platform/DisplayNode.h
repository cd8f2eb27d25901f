#pragma once

#include "protocol/GameEvent.h"

#include <QGraphicsObject>

namespace platform {

// Base of every screen, panel and visible item. A node reports to its parent through gameEvent(),
// which only objects that listen on it (normally the parent that created it) receive; nothing bubbles.
//
// A node builds its children the first time it is placed on the display (onAddedToDisplay()), not in
// its constructor, and removes the listeners it added in cleanUp().
class DisplayNode : public QGraphicsObject {
    Q_OBJECT
public:
    explicit DisplayNode(QGraphicsItem* parent = nullptr);
    ~DisplayNode() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Sends the event to whoever listens on this node.
    void dispatchEvent(const protocol::GameEvent& event);
    void dispatchGameData(const QString& command);

    // Display-list order of the children: index 0 is drawn first (bottom), the last on top.
    // Adding a child that is already here moves it to the new place.
    void addChild(QGraphicsItem* child);
    void addChildAt(QGraphicsItem* child, int index);
    // Takes a child off this node; the child is neither cleaned up nor deleted.
    void removeChild(QGraphicsItem* child);
    using QGraphicsItem::contains; // the point test stays reachable beside the child test
    bool contains(const QGraphicsItem* child) const;
    int childIndex(const QGraphicsItem* child) const;
    int numChildren() const { return int(_children.size()); }
    QGraphicsItem* childAt(int index) const;

    // Listens on a child's reports; stopListening() removes every listener this node has on it.
    template <typename Handler> void listen(DisplayNode* child, Handler handler) {
        connect(child, &DisplayNode::gameEvent, this, handler);
    }
    void stopListening(DisplayNode* child);

    // True once the node has been placed on a display.
    bool isBuilt() const { return _built; }

    // Removes the listeners this node added. A parent calls it before dropping the node.
    virtual void cleanUp() {}

signals:
    void gameEvent(const protocol::GameEvent& event);

protected:
    // Runs once, when the node first appears on a display.
    virtual void onAddedToDisplay() {}
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void restack();

    QList<QGraphicsItem*> _children;
    bool _built = false;
};

} // namespace platform
