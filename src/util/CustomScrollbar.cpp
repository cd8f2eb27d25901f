/*
 * Turns presses, drags and range changes into one position held in a ScrollRange, and places six
 * pictures to show it. A press is matched to a part by partAt(); arrows and track then go through
 * step(), at once and again from a timer, while the thumb follows the moves. These paths meet in
 * setScrollPosition(), which lays the bar out and then sends scrolled(). thumbRect() is the common
 * geometry for drawing, hit testing, paging and dragging. _pressed and _hover decide which face of
 * each part is visible.
 */
#include "util/CustomScrollbar.h"

#include "platform/Motion.h"
#include "util/AssetClasses.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>

namespace util {

// ---------------------------------------------------------------------------------------------------------
// ScrollRange

bool ScrollRange::setProperties(qreal pageSize, qreal minimum, qreal maximum) {
    _page = std::max<qreal>(0, pageSize);
    _min = minimum;
    // Raised to the minimum before the clamp below, since std::clamp needs a low bound that is not
    // above the high one. With the position at 80, a new range of 0 to 50 moves it to 50 and the
    // result is true.
    _max = std::max(minimum, maximum);
    const qreal held = std::clamp(_pos, _min, _max);
    const bool moved = held != _pos;
    _pos = held;
    return moved;
}

bool ScrollRange::setPosition(qreal position) {
    const qreal held = std::clamp(position, _min, _max);
    // Compared after clamping, so a step against the end of the range counts as no change and
    // sends no signal.
    if (held == _pos)
        return false;
    _pos = held;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// CustomScrollbar

namespace {

constexpr qreal MIN_THUMB = 12; // shortest thumb, in units along the bar

Picture* makePart(platform::DisplayNode* owner, const char* name) {
    Picture* p = AssetClasses::create(QString::fromLatin1(name));
    owner->addChild(p);
    return p;
}

} // namespace

CustomScrollbar::CustomScrollbar(QGraphicsItem* parent)
    : DisplayNode(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // The parts are laid out as for a vertical bar; a horizontal bar turns them by -90 degrees.
    _thumb = makePart(this, "Tracker");
    _thumbOver = makePart(this, "TrackerOver");
    _back = makePart(this, "UpArrow");
    _backOver = makePart(this, "UpArrowOver");
    _forward = makePart(this, "DownArrow");
    _forwardOver = makePart(this, "DownArrowOver");
    // A press starts the timer with the delay before repeating; from the first tick on it runs at
    // the repeat interval.
    connect(&_repeat, &QTimer::timeout, this, [this] {
        _repeat.setInterval(platform::motion::SCROLL_REPEAT_INTERVAL_MS);
        step();
    });
    layout();
}

CustomScrollbar::~CustomScrollbar() = default;

void CustomScrollbar::setDirection(Qt::Orientation direction) {
    if (direction == _direction)
        return;
    prepareGeometryChange();
    // The size is not swapped: a bar of 16 by 100 turned horizontal is 16 long and 100 thick until
    // setSize() is called.
    _direction = direction;
    layout();
}

void CustomScrollbar::setSize(qreal w, qreal h) {
    const QSizeF s(std::max<qreal>(0, w), std::max<qreal>(0, h));
    if (s == _size)
        return;
    prepareGeometryChange();
    _size = s;
    layout();
}

QRectF CustomScrollbar::boundingRect() const {
    return {QPointF(0, 0), _size};
}

qreal CustomScrollbar::length() const {
    return _direction == Qt::Vertical ? _size.height() : _size.width();
}

qreal CustomScrollbar::thickness() const {
    return _direction == Qt::Vertical ? _size.width() : _size.height();
}

qreal CustomScrollbar::along(const QPointF& p) const {
    return _direction == Qt::Vertical ? p.y() : p.x();
}

void CustomScrollbar::setScrollProperties(qreal pageSize, qreal minScrollPosition, qreal maxScrollPosition) {
    // Read before the range changes, because the signal's delta is the new position less this one.
    const qreal before = _range.position();
    const bool moved = _range.setProperties(pageSize, minScrollPosition, maxScrollPosition);
    layout();
    // A narrower range that moves the position is a scroll like any other: the content follows it.
    if (moved)
        emit scrolled(_range.position(), _range.position() - before);
}

void CustomScrollbar::setScrollPosition(qreal position) {
    const qreal before = _range.position();
    if (!_range.setPosition(position))
        return;
    // Laid out before the signal, so a slot that asks for thumbRect() or the faces finds them
    // matching the new position.
    layout();
    emit scrolled(_range.position(), _range.position() - before);
}

// The thumb's share of the track is the page's share of page plus span. A vertical bar of 16 by
// 100 with page 50, range 0 to 150 and position 75 has arrows of 16 and a track of 68; the thumb
// is 68 * 50 / 200 = 17 long and starts at 16 + 51 * 75 / 150 = 41.5.
QRectF CustomScrollbar::thumbRect() const {
    const qreal t = thickness();
    // On a short bar the arrows share the length: at 16 thick and 20 long each gets 10, the track
    // is 0 and there is no thumb. partAt() and layout() must use the same formula.
    const qreal arrow = std::min(t, length() / 2);
    const qreal track = length() - 2 * arrow;
    // Also keeps the divisions by the span below from dividing by zero.
    if (_range.span() <= 0 || track <= 0)
        return {};
    const qreal page = _range.pageSize();
    qreal len = track * page / (page + _range.span());
    // The lower bound gives way on a track shorter than MIN_THUMB; otherwise it would pass the
    // upper bound. On a track of 8 the thumb fills it.
    len = std::clamp(len, std::min(MIN_THUMB, track), track);
    const qreal start = arrow + (track - len) * (_range.position() - _range.minimum()) / _range.span();
    return _direction == Qt::Vertical ? QRectF(0, start, t, len) : QRectF(start, 0, len, t);
}

// The arrows are tested first, so when they take up the whole length no point is left for the
// thumb or the track.
CustomScrollbar::Part CustomScrollbar::partAt(const QPointF& p) const {
    if (!boundingRect().contains(p))
        return Part::None;
    const qreal a = along(p);
    const qreal arrow = std::min(thickness(), length() / 2);
    if (a < arrow)
        return Part::Back;
    if (a >= length() - arrow)
        return Part::Forward;
    const QRectF thumb = thumbRect();
    if (!thumb.isEmpty() && thumb.contains(p))
        return Part::Thumb;
    return Part::Track;
}

void CustomScrollbar::layout() {
    const qreal t = thickness();
    const qreal arrow = std::min(t, length() / 2);
    // In the vertical frame: x across the bar, y along it.
    auto place = [&](Picture* pic, qreal y, qreal w, qreal h) {
        pic->setSize(w, h);
        if (_direction == Qt::Vertical) {
            pic->setRotation(0);
            pic->setPos(0, y);
        } else {
            // Turned by -90 degrees: the vertical frame's (x, y) lands on (y, thickness - x).
            pic->setRotation(-90);
            pic->setPos(y, t);
        }
    };
    // Both faces of a part get the same place, so swapping them under the pointer moves nothing.
    place(_back, 0, t, arrow);
    place(_backOver, 0, t, arrow);
    place(_forward, length() - arrow, t, arrow);
    place(_forwardOver, length() - arrow, t, arrow);
    const QRectF thumb = thumbRect();
    const qreal start = _direction == Qt::Vertical ? thumb.y() : thumb.x();
    const qreal len = _direction == Qt::Vertical ? thumb.height() : thumb.width();
    place(_thumb, start, t, len);
    place(_thumbOver, start, t, len);
    // The faces are chosen again because a new size or range can make the thumb appear or vanish.
    updateFaces();
}

void CustomScrollbar::updateFaces() {
    const bool hasThumb = !thumbRect().isEmpty();
    const bool backOver = _hover == Part::Back && _pressed == Part::None;
    const bool forwardOver = _hover == Part::Forward && _pressed == Part::None;
    // Each part shows its pointer-over face only under a pointer that is not pressing; pressed and
    // disabled it shows its plain face.
    const bool thumbOver = _hover == Part::Thumb && _pressed == Part::None;
    _back->setVisible(!backOver);
    _backOver->setVisible(backOver);
    _forward->setVisible(!forwardOver);
    _forwardOver->setVisible(forwardOver);
    _thumb->setVisible(hasThumb && !thumbOver);
    _thumbOver->setVisible(hasThumb && thumbOver);
}

// A view of 100 onto content of 250 gives a range of 0 to 150.
void CustomScrollbar::fitView(qreal viewExtent, qreal contentExtent) {
    // The range is never 0 to 0: content that fits the view still gets a maximum of 1.
    setScrollProperties(viewExtent, 0, fittedMaximum(viewExtent, contentExtent));
}

QVariant CustomScrollbar::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemEnabledHasChanged && !isEnabled()) {
        // Disabling ends a held press here. Without the stop the timer would keep ticking while
        // step() finds nothing pressed.
        _repeat.stop();
        _pressed = Part::None;
        _hover = Part::None;
        updateFaces();
    }
    return DisplayNode::itemChange(change, value);
}

namespace {

QString shownName(const Picture* plain, const Picture* over) {
    // Visible within the bar, whether or not the bar itself is shown.
    if (over->isVisibleTo(over->parentItem()))
        return over->name();
    // With no thumb both of its faces are hidden, and the name is empty.
    return plain->isVisibleTo(plain->parentItem()) ? plain->name() : QString();
}

} // namespace

QString CustomScrollbar::backFace() const {
    return shownName(_back, _backOver);
}

QString CustomScrollbar::forwardFace() const {
    return shownName(_forward, _forwardOver);
}

QString CustomScrollbar::thumbFace() const {
    return shownName(_thumb, _thumbOver);
}

// Runs once at the press and then at each timer tick, acting on the part that was pressed even if
// the pointer has since left it.
void CustomScrollbar::step() {
    switch (_pressed) {
    case Part::Back:
        setScrollPosition(scrollPosition() - _lineStep);
        break;
    case Part::Forward:
        setScrollPosition(scrollPosition() + _lineStep);
        break;
    case Part::Track: {
        // Page towards the pointer until the thumb reaches it.
        const QRectF thumb = thumbRect();
        const qreal start = _direction == Qt::Vertical ? thumb.top() : thumb.left();
        const qreal end = _direction == Qt::Vertical ? thumb.bottom() : thumb.right();
        if (thumb.isEmpty())
            break;
        // The thumb is read anew each time because the last step moved it. On the 16 by 100 bar
        // with page 50 and range 0 to 150, a press at 60 from position 0 pages to 50 (thumb 33 to
        // 50) and then to 100 (thumb 50 to 67); the next tick finds 60 inside the thumb and stops
        // the timer.
        if (_pagingTarget < start)
            setScrollPosition(scrollPosition() - pageScrollSize());
        else if (_pagingTarget >= end)
            setScrollPosition(scrollPosition() + pageScrollSize());
        else
            _repeat.stop();
        break;
    }
    case Part::Thumb:
    case Part::None:
        break;
    }
}

void CustomScrollbar::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    const Part part = partAt(event->pos());
    if (event->button() != Qt::LeftButton || part == Part::None || !isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    _pressed = part;
    _pressAlong = along(event->pos());
    // A drag is measured from this position and pointer place, not from the last move.
    _pressPosition = scrollPosition();
    _pagingTarget = _pressAlong;
    if (part != Part::Thumb) {
        step();
        // Set at every press, because an earlier press may have left the timer at the
        // shorter-lived repeat setting.
        _repeat.setInterval(platform::motion::SCROLL_REPEAT_DELAY_MS);
        _repeat.start();
    }
    updateFaces();
}

void CustomScrollbar::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (_pressed == Part::Track)
        _pagingTarget = along(event->pos());
    if (_pressed != Part::Thumb)
        return;
    const QRectF thumb = thumbRect();
    const qreal arrow = std::min(thickness(), length() / 2);
    // The distance the thumb can travel. When it fills the track this is 0, and the drag ends
    // below before dividing by it.
    const qreal free = length() - 2 * arrow - (_direction == Qt::Vertical ? thumb.height() : thumb.width());
    if (thumb.isEmpty() || free <= 0)
        return;
    const qreal travel = along(event->pos()) - _pressAlong;
    // The reverse of thumbRect(): with 51 free units and a span of 150, a pointer travel of 17
    // scrolls by 50. Counting from the press lets the pointer overshoot an end and come back
    // without the thumb slipping from under it.
    setScrollPosition(_pressPosition + travel * _range.span() / free);
}

void CustomScrollbar::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    _repeat.stop();
    _pressed = Part::None;
    // A finger that lifts leaves no pointer behind: the hover the scene sends at the same point right
    // after a touch is not a pointer over the bar.
    const bool touch = event->source() != Qt::MouseEventNotSynthesized;
    // Moves during a press do not update _hover, so it is worked out again from where the button
    // went up.
    _hover = touch ? Part::None : partAt(event->pos());
    _liftedAt = touch ? std::optional<QPointF>(event->pos()) : std::nullopt;
    updateFaces();
}

void CustomScrollbar::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    // Only a hover at exactly the lifted point is skipped; the first one elsewhere is taken as a
    // real pointer and clears the mark.
    if (_liftedAt && *_liftedAt == event->pos())
        return;
    _liftedAt.reset();
    const Part part = partAt(event->pos());
    if (part != _hover) {
        _hover = part;
        updateFaces();
    }
}

void CustomScrollbar::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    // Once the pointer has left, a later hover at the lifted point counts again.
    _liftedAt.reset();
    _hover = Part::None;
    updateFaces();
}

} // namespace util
