#pragma once

#include "platform/DisplayNode.h"

#include <QTimer>

#include <optional>

namespace util {

class Picture;

// The scroll range of a scroll bar: minimum, maximum, page size and the position, always held within
// minimum and maximum.
class ScrollRange {
public:
    qreal minimum() const { return _min; }
    qreal maximum() const { return _max; }
    qreal pageSize() const { return _page; }
    qreal position() const { return _pos; }
    qreal span() const { return _max - _min; }

    // Sets the range (a maximum below the minimum is taken as the minimum) and keeps the position in it.
    // Returns true when that moved the position.
    bool setProperties(qreal pageSize, qreal minimum, qreal maximum);
    // Returns true when the position changed.
    bool setPosition(qreal position);

private:
    qreal _min = 0;
    qreal _max = 0;
    qreal _page = 10;
    qreal _pos = 0;
};

// The scroll bar of the client: two arrow buttons and a thumb dressed with the program's pictures
// ("UpArrow", "DownArrow", "Tracker" and their pointer-over faces), and a track that draws nothing.
// Vertical unless set horizontal (the arrows then point left and right).
//
// The arrows step by the line size (repeating while held), a press on the empty track steps a page
// towards the pointer, and the thumb can be dragged. Every change of the position sends scrolled().
class CustomScrollbar : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit CustomScrollbar(QGraphicsItem* parent = nullptr);
    ~CustomScrollbar() override;

    void setDirection(Qt::Orientation direction);
    Qt::Orientation direction() const { return _direction; }

    // Page size (the view's extent), minimum and maximum. A position outside the new range is brought
    // inside it, with a scroll event.
    void setScrollProperties(qreal pageSize, qreal minScrollPosition, qreal maxScrollPosition);
    // The one way the screens set a bar for a view onto content: a page of the view's extent, from 0 to
    // the content's extent less the view's, or to 1 when the content fits the view.
    void fitView(qreal viewExtent, qreal contentExtent);
    // The maximum of that range, for views that keep their own scroll position.
    static qreal fittedMaximum(qreal viewExtent, qreal contentExtent) {
        const qreal over = contentExtent - viewExtent;
        return over > 0 ? over : 1;
    }
    qreal pageSize() const { return _range.pageSize(); }
    qreal minScrollPosition() const { return _range.minimum(); }
    qreal maxScrollPosition() const { return _range.maximum(); }
    void setMinScrollPosition(qreal v) { setScrollProperties(pageSize(), v, maxScrollPosition()); }
    void setMaxScrollPosition(qreal v) { setScrollProperties(pageSize(), minScrollPosition(), v); }

    qreal scrollPosition() const { return _range.position(); }
    // Held within minimum and maximum; sends scrolled() when the position changes.
    void setScrollPosition(qreal position);

    // Step of the arrows (10 units unless set) and of a press on the track (the page size unless set).
    qreal lineScrollSize() const { return _lineStep; }
    void setLineScrollSize(qreal step) { _lineStep = std::max<qreal>(0, step); }
    qreal pageScrollSize() const { return _pageStep > 0 ? _pageStep : pageSize(); }
    void setPageScrollSize(qreal step) { _pageStep = std::max<qreal>(0, step); }

    void setSize(qreal w, qreal h);
    qreal width() const { return _size.width(); }
    qreal height() const { return _size.height(); }

    // The thumb's place along the bar, in the bar's units (for checks); empty while the range is empty.
    QRectF thumbRect() const;
    // The picture each part shows now (for checks): the up arrow, the down arrow and the thumb.
    QString backFace() const;
    QString forwardFace() const;
    QString thumbFace() const;

    QRectF boundingRect() const override;

signals:
    void scrolled(qreal position, qreal delta);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    enum class Part { None, Back, Forward, Thumb, Track };

    qreal length() const;
    qreal thickness() const;
    qreal along(const QPointF& p) const;
    Part partAt(const QPointF& p) const;
    void layout();
    void updateFaces();
    void step();

    ScrollRange _range;
    Qt::Orientation _direction = Qt::Vertical;
    QSizeF _size{16, 100};
    qreal _lineStep = 10;
    qreal _pageStep = 0;

    Picture* _back = nullptr; // up or left arrow
    Picture* _backOver = nullptr;
    Picture* _forward = nullptr; // down or right arrow
    Picture* _forwardOver = nullptr;
    Picture* _thumb = nullptr;
    Picture* _thumbOver = nullptr;

    Part _hover = Part::None;
    Part _pressed = Part::None;
    qreal _pressAlong = 0;            // pointer along the bar at the press
    qreal _pressPosition = 0;         // scroll position at the press
    qreal _pagingTarget = 0;          // pointer along the bar while paging on the track
    std::optional<QPointF> _liftedAt; // where the last touch on the bar ended
    QTimer _repeat;
};

} // namespace util
