#pragma once

#include "feed/FeedModel.h"
#include "platform/DisplayNode.h"

#include <QList>

namespace util {
class TextBox;
}

namespace feed {

// One entry of the news panel: its title, pictures and text blocks at their places. An entry with a
// link follows it when one of its parts is clicked: a web address in the browser, an in-app command
// upward (Game_Data with the link text); anything else goes nowhere.
class FeedItem : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit FeedItem(FeedEntry entry, QGraphicsItem* parent = nullptr);

    const FeedEntry& entry() const { return _entry; }
    // The height of the box round the title and the text blocks (0 before the entry is built).
    qreal itemHeight() const { return _height; }
    // While false the entry follows no link, and a press under way is not a click (the list is dragged).
    void setTakesPresses(bool takes);
    // Stops following links for good.
    void cleanUp() override;

    const QList<util::TextBox*>& textBoxes() const { return _texts; }
    util::TextBox* titleBox() const { return _title; }
    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    util::TextBox* makeText(const FeedText& text, bool block);
    // The part (title, picture or text) under a point; -1 for none.
    int partAt(const QPointF& point) const;
    void follow();

    FeedEntry _entry;
    util::TextBox* _title = nullptr;
    QList<util::TextBox*> _texts;
    QList<QRectF> _parts;
    QRectF _bounds;
    qreal _height = 0;
    int _pressedPart = -1;
    bool _takesPresses = true;
    bool _cleaned = false;
};

} // namespace feed
