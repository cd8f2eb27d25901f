/*
 * Shows one feed entry as text boxes and pictures and follows its link when clicked. The children
 * are built when the item joins the display, and each one's rectangle is recorded in a list that
 * serves both the bounds and the hit test. A press remembers the part under it, and a release on
 * that same part sends the link to the browser or to the shell.
 */
#include "feed/FeedItem.h"

#include "feed/FeedPictures.h"
#include "platform/Services.h"
#include "util/TextBox.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>

namespace feed {

FeedItem::FeedItem(FeedEntry entry, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _entry(std::move(entry)) {
    // Without a link no button is accepted, so presses go on to whatever lies beneath.
    if (_entry.hasLink) {
        setAcceptedMouseButtons(Qt::LeftButton);
        setCursor(Qt::PointingHandCursor);
    } else {
        setAcceptedMouseButtons(Qt::NoButton);
    }
}

QRectF FeedItem::boundingRect() const {
    return _bounds;
}

util::TextBox* FeedItem::makeText(const FeedText& text, bool block) {
    const util::TextFormat format(text.bold ? util::Fonts::TAHOMA_BOLD : util::Fonts::TAHOMA_REGULAR,
                                  text.fontSize, text.color, text.bold);
    util::TextBox* box = util::Util::createTextBox(text.box.x(), text.box.y(), text.box.width(),
                                                   text.box.height(), true, format, false);
    if (block) {
        box->setMultiline(true);
        box->setWordWrap(true);
    }
    // Plain text: whatever an entry holds, it shows as written.
    box->setText(text.text);
    if (block) {
        // Grows a block that its text overflows and never shrinks it: text 40 high in a box of 30
        // makes the box 45. It must follow setText(), which decides the height.
        const qreal needed = box->textHeight();
        if (needed > box->height())
            box->setHeight(needed + 5);
    }
    addChild(box);
    return box;
}

void FeedItem::onAddedToDisplay() {
    _title = makeText(_entry.title, false);
    QRectF textBounds = QRectF(_title->pos(), QSizeF(_title->width(), _title->height()));
    _parts.push_back(textBounds);
    for (const FeedPicture& picture : std::as_const(_entry.pictures)) {
        // Recorded even when no picture node comes back, so the space still counts for bounds and
        // clicks.
        _parts.push_back(picture.box);
        if (platform::DisplayNode* node = feedPicture(picture.address, picture.box.size())) {
            node->setPos(picture.box.topLeft());
            addChild(node);
        }
    }
    for (const FeedText& text : std::as_const(_entry.texts)) {
        util::TextBox* box = makeText(text, true);
        _texts.push_back(box);
        const QRectF r(box->pos(), QSizeF(box->width(), box->height()));
        _parts.push_back(r);
        textBounds = textBounds.united(r);
    }
    // Spans the title and texts only: a title from 0 to 20 and a text from 25 to 70 give 70, even
    // if a picture reaches 90.
    _height = textBounds.height();
    // The scene must be told before the bounds change, or its index keeps the old area. Starting
    // from a null rectangle keeps the origin out of the union.
    prepareGeometryChange();
    _bounds = QRectF();
    for (const QRectF& part : std::as_const(_parts))
        _bounds = _bounds.united(part);
}

void FeedItem::setTakesPresses(bool takes) {
    _takesPresses = takes;
    if (!takes)
        _pressedPart = -1;
}

void FeedItem::cleanUp() {
    _cleaned = true;
    _pressedPart = -1;
    setAcceptedMouseButtons(Qt::NoButton);
}

int FeedItem::partAt(const QPointF& point) const {
    // Searches backwards so that where parts overlap the later one wins, such as a text over a
    // picture. Gaps between parts give -1.
    for (qsizetype i = _parts.size() - 1; i >= 0; --i)
        if (_parts.at(i).contains(point))
            return int(i);
    return -1;
}

void FeedItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    _pressedPart = _takesPresses && !_cleaned ? partAt(event->pos()) : -1;
    // Taken either way, so that the list can follow a drag that starts here.
    event->accept();
}

void FeedItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    const int pressed = _pressedPart;
    // Cleared before the link is followed, so each press counts once. Pressing the title and
    // releasing on a picture does nothing; moving within one part still counts as a click.
    _pressedPart = -1;
    if (pressed >= 0 && _takesPresses && partAt(event->pos()) == pressed)
        follow();
}

void FeedItem::follow() {
    switch (routeLink(_entry.link)) {
    case LinkRoute::Browser:
        platform::Services::addressOpener().open(QUrl(_entry.link.trimmed(), QUrl::StrictMode));
        break;
    case LinkRoute::Shell:
        dispatchGameData(_entry.link);
        break;
    case LinkRoute::Nowhere:
        break;
    }
}

} // namespace feed
