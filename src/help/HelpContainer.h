#pragma once

#include "platform/DisplayNode.h"
#include "util/CustomDragScroll.h"

namespace platform {
class ClippedLayer;
}

namespace util {
class CustomScrollbar;
class TextBox;
} // namespace util

namespace help {

// One help page: its HTML-styled text seen through a window of 430 x 345, with a scroll bar beside it.
// The text is dragged by a press on the page; the scroll bar moves it too.
class HelpContainer : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal HELP_CONTAINER_WIDTH = 430;
    static constexpr qreal HELP_CONTAINER_HEIGHT = 345;

    explicit HelpContainer(const QString& text);

    void cleanUp() override;

    // For checks.
    const QString& text() const { return _text; }
    util::TextBox* pageText() const { return _page; }
    util::CustomScrollbar* scrollbar() const { return _scrollbar; }
    qreal scrollOffset() const;

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void scrollTo(qreal position);

    QString _text;
    platform::ClippedLayer* _window = nullptr;
    util::TextBox* _page = nullptr;
    util::CustomScrollbar* _scrollbar = nullptr;
    util::CustomDragScroll _drag;
    bool _listening = true;
};

} // namespace help
