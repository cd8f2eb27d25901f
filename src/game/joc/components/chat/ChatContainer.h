#pragma once

#include "platform/DisplayNode.h"
#include "util/CustomDragScroll.h"
#include "util/ShownBand.h"

#include <QList>
#include <QString>

namespace util {
class CustomScrollbar;
}

namespace game::joc::components::chat {

class ChatElement;
class ChatView;

// A scrolling list of chat lines: a view of 330 x 95 that clips a column of lines, newest at the
// bottom, and a scroll bar 16 x 95 right of it. Each new line is laid out once, placed below the last
// and brought into view. The view scrolls with the bar and by dragging: the pointer's travel in device
// pixels moves the column by as many logical units. Lines are never removed; only those inside the
// view are shown.
class ChatContainer : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal CHAT_WIDTH = 330;
    static constexpr qreal CHAT_HEIGHT = 95;
    static constexpr qreal SCROLLBAR_X = 335;
    static constexpr qreal SCROLLBAR_WIDTH = 16;

    explicit ChatContainer(QGraphicsItem* parent = nullptr);
    ~ChatContainer() override;

    void addToChat(const QString& line);
    void cleanUp() override;

    const QList<ChatElement*>& elements() const { return _elementVector; }
    // The running height of the column.
    qreal contentHeight() const { return _elementHeightPos; }
    util::CustomScrollbar* scrollbar() const { return _bar; }
    qreal scrollPosition() const;
    void setScrollPosition(qreal position);
    // The column's offset inside the view (the scroll position, upwards).
    qreal columnOffset() const;

    QRectF boundingRect() const override;

private:
    friend class ChatView;
    void followScroll(qreal position);
    // Shows only the lines inside the view, so that a long chat paints as fast as a short one.
    void showBand();

    ChatView* _view;
    platform::DisplayNode* _column;
    util::CustomScrollbar* _bar;
    util::CustomDragScroll _drag;
    QList<ChatElement*> _elementVector;
    qreal _elementHeightPos = 0;
    util::ShownBand _band;
};

// The clipping view of a list; a press on it starts a drag of the list.
class ChatView : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit ChatView(ChatContainer* owner);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    void setDragEnabled(bool enabled) { _dragEnabled = enabled; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ChatContainer* _owner;
    bool _dragEnabled = true;
};

} // namespace game::joc::components::chat
