/*
 * Keeps an ordered child list beside Qt's own parent-child tree and mirrors each position into the
 * child's z value, so list order decides stacking. Adding and removing change the list first, then
 * Qt's parent link; itemChange() catches children that leave by another route. The same hook runs
 * the one-time build when a scene first arrives.
 */
#include "platform/DisplayNode.h"

#include <QGraphicsScene>

#include <algorithm>

namespace platform {

DisplayNode::DisplayNode(QGraphicsItem* parent)
    : QGraphicsObject(parent) {
    // A node draws nothing itself; its children do.
    setFlag(ItemHasNoContents, true);
}

DisplayNode::~DisplayNode() = default;

QRectF DisplayNode::boundingRect() const {
    return {};
}

void DisplayNode::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void DisplayNode::dispatchEvent(const protocol::GameEvent& event) {
    emit gameEvent(event);
}

void DisplayNode::dispatchGameData(const QString& command) {
    dispatchEvent(protocol::GameEvent(protocol::GameEvent::Game_Data, command));
}

void DisplayNode::addChild(QGraphicsItem* child) {
    addChildAt(child, int(_children.size()));
}

void DisplayNode::addChildAt(QGraphicsItem* child, int index) {
    if (!child || child == this)
        return;
    _children.removeOne(child);
    // The index counts after the removal above: with A, B, C, adding A at 3 clamps to 2 and gives
    // B, C, A.
    index = std::clamp(index, 0, int(_children.size()));
    _children.insert(index, child);
    if (child->parentItem() != this)
        child->setParentItem(this);
    restack();
}

void DisplayNode::removeChild(QGraphicsItem* child) {
    if (!child || !_children.removeOne(child))
        return;
    // The list entry is already gone, so the removal notice this triggers in itemChange() finds
    // nothing.
    child->setParentItem(nullptr);
    // Without a parent the child would stay in the scene as a top-level item.
    if (child->scene())
        child->scene()->removeItem(child);
    restack();
}

bool DisplayNode::contains(const QGraphicsItem* child) const {
    return child && _children.contains(const_cast<QGraphicsItem*>(child));
}

int DisplayNode::childIndex(const QGraphicsItem* child) const {
    return int(_children.indexOf(const_cast<QGraphicsItem*>(child)));
}

QGraphicsItem* DisplayNode::childAt(int index) const {
    return index >= 0 && index < _children.size() ? _children.at(index) : nullptr;
}

void DisplayNode::restack() {
    for (int i = 0; i < _children.size(); ++i)
        _children.at(i)->setZValue(i);
}

void DisplayNode::stopListening(DisplayNode* child) {
    // Matches handlers by receiver, which works because listen() connects with this node as
    // context.
    if (child)
        disconnect(child, &DisplayNode::gameEvent, this, nullptr);
}

QVariant DisplayNode::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemChildRemovedChange) {
        // A child deleted or re-parented elsewhere leaves the display list. The others keep their order,
        // so they are not touched: this runs while the child, and maybe its owner, is being destroyed.
        _children.removeOne(value.value<QGraphicsItem*>());
    }
    // Leaving a scene reports null and builds nothing; _built is set first, so a scene change
    // during the build cannot repeat it.
    if (change == ItemSceneHasChanged && !_built && value.value<QGraphicsScene*>()) {
        _built = true;
        onAddedToDisplay();
    }
    return QGraphicsObject::itemChange(change, value);
}

} // namespace platform
