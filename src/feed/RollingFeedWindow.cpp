/*
 * Runs news lines through a narrow strip on the frame tick. The answer is parsed into lines, each
 * becomes an item that builds its own text box, and the built widths go to the track, which works
 * out the positions. A tick moves the track one step and copies its x values to the items.
 * _stopped remembers across a load that the strip is to stand still, and _cleaned bars further
 * loads and starts.
 */
#include "feed/RollingFeedWindow.h"

#include "feed/FeedRequests.h"
#include "platform/FrameTicker.h"
#include "util/AssetClasses.h"
#include "util/TextBox.h"
#include "util/Util.h"

#include <QPainterPath>

namespace feed {

namespace {

util::TextFormat tickerFormat(bool bold) {
    return util::TextFormat(bold ? util::Fonts::TAHOMA_BOLD : util::Fonts::TAHOMA_REGULAR, 12, Qt::black,
                            bold);
}

} // namespace

RollingFeedItem::RollingFeedItem(TickerLine line, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _line(std::move(line)) {}

void RollingFeedItem::onAddedToDisplay() {
    _box = util::Util::createTextBox(0, 0, 10, 20, true, tickerFormat(false), false);
    _box->setAutoSize(util::TextBox::AutoSize::Left);
    // Formats are set by position in the joined text, so line breaks are swapped one for one with
    // blanks to keep the offsets. With runs " Win" and a bold " 500", bold covers 4 to 8.
    QString text;
    for (const TickerRun& run : std::as_const(_line))
        text += run.text;
    // One line of plain text.
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    _box->setText(text);
    int at = 0;
    for (const TickerRun& run : std::as_const(_line)) {
        if (run.bold && !run.text.isEmpty())
            _box->setTextFormat(tickerFormat(true), at, at + int(run.text.size()));
        at += int(run.text.size());
    }
    addChild(_box);
}

qreal RollingFeedItem::lineWidth() const {
    return _box ? _box->width() : 0;
}

QString RollingFeedItem::text() const {
    return _box ? _box->text() : QString();
}

RollingFeedWindow::RollingFeedWindow() {
    setFlag(ItemClipsChildrenToShape);
}

RollingFeedWindow::~RollingFeedWindow() = default;

QRectF RollingFeedWindow::boundingRect() const {
    return {0, 0, WIDTH, HEIGHT};
}

QPainterPath RollingFeedWindow::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void RollingFeedWindow::onAddedToDisplay() {
    if (util::Picture* background = util::AssetClasses::create(QStringLiteral("ShapeInset"))) {
        background->setSize(WIDTH, HEIGHT);
        addChild(background);
    }
    load();
}

void RollingFeedWindow::load() {
    _loading = true;
    postFeedRequest(
        QStringLiteral("/mobile/load-rolling-feeds"), this,
        [this](const QString& answer) {
            _loading = false;
            onAnswer(answer);
        },
        [this] { _loading = false; });
}

void RollingFeedWindow::onAnswer(const QString& answer) {
    if (_cleaned || !_items.isEmpty())
        return;
    const QList<TickerLine> lines = parseTicker(answer);
    // An "error -1" answer leaves the tick alone. Another answer without lines goes on and may
    // start it, with step() then doing nothing.
    if (lines.isEmpty() && answer.contains(QLatin1String("error -1")))
        return;
    QList<qreal> widths;
    for (const TickerLine& line : lines) {
        auto* item = new RollingFeedItem(line);
        // The item builds its box when added; read before that, its width would be 0.
        addChild(item);
        _items.push_back(item);
        widths.push_back(item->lineWidth());
    }
    _track.reset(widths);
    for (qsizetype i = 0; i < _items.size(); ++i)
        _items.at(i)->setPos(_track.x(int(i)), 3);
    if (!_stopped)
        startAnimation();
}

void RollingFeedWindow::startAnimation() {
    _stopped = false;
    // A second connection would move the entries twice per tick.
    if (_cleaned || _tick)
        return;
    _tick = connect(&platform::FrameTicker::instance(), &platform::FrameTicker::tick, this,
                    &RollingFeedWindow::step);
}

void RollingFeedWindow::stopAnimation() {
    _stopped = true;
    disconnect(_tick);
    _tick = {};
}

void RollingFeedWindow::step() {
    if (_items.isEmpty())
        return;
    _track.step();
    // The track keeps x in list order, so entry i stays item i however the running order turns.
    for (qsizetype i = 0; i < _items.size(); ++i)
        _items.at(i)->setX(_track.x(int(i)));
}

void RollingFeedWindow::checkIfFeedLoaded() {
    if (_cleaned || _loading || !_items.isEmpty() || !isBuilt())
        return;
    load();
}

void RollingFeedWindow::cleanUp() {
    stopAnimation();
    _cleaned = true;
}

} // namespace feed
