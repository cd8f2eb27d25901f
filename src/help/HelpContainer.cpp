/*
 * Shows a tall text box through a fixed clipping layer and scrolls by moving that text box up and
 * down. The scroll bar holds the position: a drag on the page sets the bar first and then moves
 * the page to the bar's value, while the bar's own signal moves the page through scrollTo. After
 * cleanUp, _listening is false and neither path has any effect.
 */
#include "help/HelpContainer.h"

#include "platform/ClippedLayer.h"
#include "util/CustomScrollbar.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>

namespace help {

HelpContainer::HelpContainer(const QString& text)
    : _text(text) {
    // Takes the presses on the page; the text itself lets them through.
    setFlag(ItemHasNoContents, false);
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF HelpContainer::boundingRect() const {
    return {0, 0, HELP_CONTAINER_WIDTH, HELP_CONTAINER_HEIGHT};
}

void HelpContainer::onAddedToDisplay() {
    _window = new platform::ClippedLayer(QRectF(0, 0, HELP_CONTAINER_WIDTH, HELP_CONTAINER_HEIGHT));
    addChild(_window);

    _page = util::Util::createTextBox(0, 0, HELP_CONTAINER_WIDTH, HELP_CONTAINER_HEIGHT, true,
                                      util::TextFormat(util::Fonts::TAHOMA_REGULAR, 16, Qt::black), false);
    _page->setMultiline(true);
    _page->setWordWrap(true);
    _page->setAutoSize(util::TextBox::AutoSize::Left);
    _page->setAdvancedAntiAliasing(true);
    // Shown as styled text only: nothing it names is loaded and its links are plain text.
    _page->setHtmlText(_text);
    _window->addChild(_page);

    _scrollbar = new util::CustomScrollbar;
    _scrollbar->setSize(16, HELP_CONTAINER_HEIGHT);
    _scrollbar->setPos(435, 0);
    // Needs the page's height, so it comes after the HTML has been set and the box has sized
    // itself to it.
    _scrollbar->fitView(HELP_CONTAINER_HEIGHT, _page->height());
    addChild(_scrollbar);
    connect(_scrollbar, &util::CustomScrollbar::scrolled, this, [this](qreal position, qreal) {
        if (_listening)
            scrollTo(position);
    });
}

void HelpContainer::cleanUp() {
    _listening = false;
    _drag.release();
    if (_scrollbar)
        disconnect(_scrollbar, nullptr, this, nullptr);
}

// The page moves up as the position grows: at a position of 120 its y is -120, and this returns
// 120.
qreal HelpContainer::scrollOffset() const {
    return _page ? -_page->y() : 0;
}

void HelpContainer::scrollTo(qreal position) {
    if (_page)
        _page->setY(-position);
}

void HelpContainer::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (!_listening || !_scrollbar) {
        // An ignored press is offered by the scene to the item below; an accepted one makes this
        // item receive the following moves and the release.
        event->ignore();
        return;
    }
    // The scene's own coordinates are the device's pixels.
    _drag.setLimits(_scrollbar->minScrollPosition(), _scrollbar->maxScrollPosition());
    _drag.press(event->scenePos().y(), _scrollbar->scrollPosition());
    event->accept();
}

void HelpContainer::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    // A drag begins only in mousePressEvent, which requires the scroll bar, so the pointer needs
    // no test below.
    if (!_listening || !_drag.isDown())
        return;
    _scrollbar->setScrollPosition(_drag.move(event->scenePos().y()));
    // Reads the value back from the bar, so page and bar agree even if the bar adjusts what it is
    // given.
    scrollTo(_scrollbar->scrollPosition());
}

void HelpContainer::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {
    _drag.release();
}

} // namespace help
