/*
 * Runs the splash as a chain. Reaching the display builds the pictures and starts the slide, each
 * frame tick writes the slide's progress as a percentage, the end of the slide starts a
 * single-shot hold, and the end of the hold sends the request to hide. The flag _done closes the
 * chain: it is set just before that request and by stop(), which cleanUp(), the destructor and
 * removal from the scene share.
 */
#include "app/FrontpageWindow.h"

#include "platform/FrameTicker.h"
#include "platform/Motion.h"
#include "platform/Tween.h"
#include "util/AssetClasses.h"
#include "util/Util.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace app {

FrontpageWindow::FrontpageWindow()
    : _timeline(new platform::Timeline(this)) {
    setFlag(ItemHasNoContents, false);
    setAcceptedMouseButtons(Qt::AllButtons);
    _hold.setSingleShot(true);
    _hold.setInterval(platform::motion::SPLASH_HOLD_MS);
    connect(&_hold, &QTimer::timeout, this, &FrontpageWindow::onHoldOver);
    connect(_timeline, &platform::Timeline::finished, this, &FrontpageWindow::onSlideFinished);
}

FrontpageWindow::~FrontpageWindow() {
    stop();
}

QRectF FrontpageWindow::boundingRect() const {
    return {0, 0, 800, 480};
}

void FrontpageWindow::onAddedToDisplay() {
    if (util::Picture* background = util::AssetClasses::create(QStringLiteral("FrontpageBackground"))) {
        background->setSize(800, 480);
        addChild(background);
    }
    _percent = util::Util::createTextBox(
        740, 450, 100, 30, true, util::TextFormat(util::Fonts::TAHOMA_BOLD, 16, Qt::white, true), false);
    _percent->setText(QStringLiteral("100%"));
    addChild(_percent);
    _joly = util::AssetClasses::create(QStringLiteral("FrontpageJoly"));
    if (_joly) {
        _joly->setPos(JOLY_START);
        addChild(_joly);
        _timeline->to(_joly, "pos", JOLY_END, platform::motion::SPLASH_JOKER_MS);
    }
    _ticking = connect(&platform::FrameTicker::instance(), &platform::FrameTicker::tick, this,
                       &FrontpageWindow::onFrame);
    _timeline->play();
}

void FrontpageWindow::onFrame() {
    // Rounded down, so a progress of 0.999 still reads 99%.
    if (_percent)
        _percent->setText(QString::number(int(std::floor(_timeline->progress() * 100))) + u'%');
}

void FrontpageWindow::onSlideFinished() {
    // Ends the ticks first, so no later frame can overwrite the final 100%.
    disconnect(std::exchange(_ticking, {}));
    if (_percent)
        _percent->setText(QStringLiteral("100%"));
    if (!_done)
        _hold.start();
}

void FrontpageWindow::onHoldOver() {
    _hold.stop();
    if (_done)
        return;
    // Set before the dispatch, so isRunning() already answers false while the request is being
    // handled.
    _done = true;
    dispatchGameData(QStringLiteral("hideFrontpage"));
}

void FrontpageWindow::stop() {
    _done = true;
    // Leaving an empty connection behind lets stop() run more than once: disconnecting an empty
    // one does nothing.
    disconnect(std::exchange(_ticking, {}));
    _hold.stop();
    if (_timeline)
        _timeline->stop();
}

bool FrontpageWindow::isRunning() const {
    return !_done;
}

QString FrontpageWindow::percentText() const {
    return _percent ? _percent->text() : QString();
}

// ItemSceneHasChanged carries the new scene, which is null once the item has left its scene. A
// move to another scene does not stop the splash.
QVariant FrontpageWindow::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Taken off the display before its time: it asks for nothing any more.
    if (change == ItemSceneHasChanged && isBuilt() && !value.value<QGraphicsScene*>())
        stop();
    return DisplayNode::itemChange(change, value);
}

void FrontpageWindow::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

} // namespace app
