#pragma once

#include "feed/FeedModel.h"
#include "platform/DisplayNode.h"

#include <QList>
#include <QPointer>

namespace platform {
class Timeline;
}
namespace util {
class CustomScrollbar;
class DragView;
class TextBox;
} // namespace util

namespace feed {

class FeedItem;
class SwipeTab;

// The news panel: a list of news entries from "load-feeds" in the catalogue's language, with a scroll
// bar and drag scrolling, on a full-size background. The room list slides it in; a swipe to the right
// on its room-list tab slides it out again. It sends "feedWindowTitle " and the title for the room list's
// tab, and the in-app command of an entry's link (FeedItem).
class FeedWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal FEED_WIDTH = 610;
    static constexpr qreal FEED_HEIGHT = 307;
    static constexpr qreal WIDTH = 800;
    static constexpr qreal HEIGHT = 450;
    static constexpr qreal TAB_HIDDEN_X = -330;
    static constexpr qreal TAB_SHOWN_X = -280;
    static constexpr qreal OUT_X = 900;

    FeedWindow();
    ~FeedWindow() override;

    // Brings the room-list tab out (the room list calls it once the panel is in).
    void animateRoomTab();
    // Loads the entries again when there are none and no load is under way.
    void checkIfFeedLoaded();
    void cleanUp() override;

    // For checks.
    const QList<FeedItem*>& items() const { return _items; }
    util::DragView* list() const { return _list; }
    util::CustomScrollbar* scrollbar() const { return _bar; }
    SwipeTab* tab() const { return _tab; }
    bool isLoading() const { return _loading; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

protected:
    void onAddedToDisplay() override;

private:
    void load();
    void onAnswer(const QString& answer);
    void setPresses(bool takes);
    void slideOut();

    QList<FeedItem*> _items;
    util::DragView* _list = nullptr;
    util::CustomScrollbar* _bar = nullptr;
    SwipeTab* _tab = nullptr;
    QPointer<platform::Timeline> _slide;
    QPointer<platform::Timeline> _tabSlide;
    bool _loading = false;
    bool _cleaned = false;
};

} // namespace feed
