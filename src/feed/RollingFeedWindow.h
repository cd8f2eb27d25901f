#pragma once

#include "feed/FeedModel.h"
#include "platform/DisplayNode.h"

#include <QList>

namespace util {
class TextBox;
}

namespace feed {

// One entry of the news ticker: one line of black text, its bold runs in the bold face.
class RollingFeedItem : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit RollingFeedItem(TickerLine line, QGraphicsItem* parent = nullptr);
    // The width of the built line.
    qreal lineWidth() const;
    QString text() const;
    util::TextBox* box() const { return _box; }

protected:
    void onAddedToDisplay() override;

private:
    TickerLine _line;
    util::TextBox* _box = nullptr;
};

// The news ticker: a strip of 500 x 25 whose entries from "load-rolling-feeds" run from right to left
// without end, on the frame tick while it is started.
class RollingFeedWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 500;
    static constexpr qreal HEIGHT = 25;

    RollingFeedWindow();
    ~RollingFeedWindow() override;

    // Follows the frame tick (also before any entry came); stopAnimation() holds the entries where they are.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return bool(_tick); }
    // Loads the entries again when there are none and no load is under way.
    void checkIfFeedLoaded();
    void cleanUp() override;

    // One frame: every entry 2 units left, the front one that has passed the edge to the back.
    void step();

    const QList<RollingFeedItem*>& items() const { return _items; }
    const TickerTrack& track() const { return _track; }
    bool isLoading() const { return _loading; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

protected:
    void onAddedToDisplay() override;

private:
    void load();
    void onAnswer(const QString& answer);

    QList<RollingFeedItem*> _items;
    TickerTrack _track;
    QMetaObject::Connection _tick;
    bool _loading = false;
    bool _stopped = false; // told to stop: an arriving answer does not start it
    bool _cleaned = false;
};

} // namespace feed
