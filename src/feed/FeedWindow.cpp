/*
 * Builds the news panel, fills it from a web request and ties list, scroll bar and tab together.
 * onAddedToDisplay() makes the parts and then calls load(); the answer goes through parsePanel()
 * into FeedItems stacked in the list, whose total height sets the scroll range. Titles and in-app
 * commands leave as game data. _loading, _items and _cleaned decide whether a new load may start
 * and whether a late answer still counts.
 */
#include "feed/FeedWindow.h"

#include "feed/FeedItem.h"
#include "feed/FeedRequests.h"
#include "feed/SwipeTab.h"
#include "platform/Motion.h"
#include "platform/Tween.h"
#include "util/AssetClasses.h"
#include "util/CustomScrollbar.h"
#include "util/DragView.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/Util.h"

#include <QPainterPath>

namespace feed {

FeedWindow::FeedWindow() {
    // Clipping to shape() hides the tab while it waits at x -330: it is 320 wide and so ends at
    // -10. At -280 its right 40 units show.
    setFlag(ItemClipsChildrenToShape);
}

FeedWindow::~FeedWindow() = default;

QRectF FeedWindow::boundingRect() const {
    return {0, 0, WIDTH, HEIGHT};
}

QPainterPath FeedWindow::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void FeedWindow::onAddedToDisplay() {
    if (util::Picture* background = util::AssetClasses::create(QStringLiteral("Login_Background"))) {
        background->setSize(WIDTH, HEIGHT);
        addChild(background);
    }

    _tab = new SwipeTab(QRectF(0, 0, 320, 320), this);
    _tab->setPos(TAB_HIDDEN_X, 30);
    if (util::Picture* panel = util::AssetClasses::create(QStringLiteral("Win_Beige"))) {
        panel->setSize(320, 320);
        _tab->addChild(panel);
    }
    util::TextBox* heading = util::Util::createTextBox(
        280, 320, 320, 30, true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::black, true, util::TextFormat::Align::Center),
        false);
    heading->setRotation(-90);
    heading->setText(util::Lang::getLang(QStringLiteral("tab_room_list")));
    _tab->addChild(heading);
    addChild(_tab);
    // Travel is measured in this window: a press at 20 and a release at 130 give 110, which is
    // over the 100 needed.
    connect(_tab, &SwipeTab::swiped, this, [this](qreal travel) {
        if (SwipeTab::isSwipe(travel, +1))
            slideOut();
    });

    if (util::Picture* box = util::AssetClasses::create(QStringLiteral("Win_Beige"))) {
        box->setPos(80, 30);
        box->setSize(650, 320);
        addChild(box);
    }
    _list = new util::DragView(FEED_WIDTH, FEED_HEIGHT);
    _list->setPos(85, 35);
    _list->setLimits(0, 1);
    addChild(_list);
    _bar = new util::CustomScrollbar;
    _bar->setPos(705, 37);
    _bar->setSize(22, FEED_HEIGHT);
    _bar->setScrollProperties(FEED_HEIGHT, 0, 1);
    addChild(_bar);
    connect(_bar, &util::CustomScrollbar::scrolled, this,
            [this](qreal position) { _list->setOffset(position); });
    connect(_list, &util::DragView::scrolled, this,
            [this](qreal offset) { _bar->setScrollPosition(offset); });
    // A drag passes over entries that carry links, so they take no presses until it is released;
    // otherwise its end could count as a click.
    connect(_list, &util::DragView::dragStarted, this, [this] { setPresses(false); });
    connect(_list, &util::DragView::released, this, [this] { setPresses(true); });

    load();
}

void FeedWindow::load() {
    _loading = true;
    postFeedRequest(
        QStringLiteral("/mobile/load-feeds"), this,
        [this](const QString& answer) {
            _loading = false;
            onAnswer(answer);
        },
        [this] { _loading = false; });
}

void FeedWindow::onAnswer(const QString& answer) {
    if (_cleaned || !_items.isEmpty())
        return;
    const QList<FeedEntry> entries = parsePanel(answer);
    qreal y = 0;
    for (const FeedEntry& entry : entries) {
        auto* item = new FeedItem(entry);
        item->setPos(0, y);
        // The height is 0 until the entry is built, so addChild() must come before itemHeight(),
        // or the entries would lie on top of each other.
        _list->content()->addChild(item);
        y += item->itemHeight();
        _items.push_back(item);
        listen(item, [this](const protocol::GameEvent& event) { dispatchGameData(event.text()); });
        if (entry.showInTitle)
            dispatchGameData(QStringLiteral("feedWindowTitle ") + entry.title.text);
    }
    // Flagged entries have sent their titles in the loop, the last one latest. Without a flag,
    // tabTitle() falls back to the first entry's title.
    QString title;
    const bool anyTitled =
        std::any_of(entries.begin(), entries.end(), [](const FeedEntry& e) { return e.showInTitle; });
    if (!anyTitled && tabTitle(entries, &title))
        dispatchGameData(QStringLiteral("feedWindowTitle ") + title);
    const qreal maximum = panelScrollMaximum(y);
    _bar->setScrollProperties(FEED_HEIGHT, 0, maximum);
    _list->setLimits(0, maximum);
}

void FeedWindow::setPresses(bool takes) {
    for (FeedItem* item : std::as_const(_items))
        item->setTakesPresses(takes);
}

void FeedWindow::checkIfFeedLoaded() {
    // Before the build there is no list for onAnswer() to fill. An empty or failed answer leaves
    // _items empty and so allows another try.
    if (_cleaned || _loading || !_items.isEmpty() || !isBuilt())
        return;
    load();
}

void FeedWindow::animateRoomTab() {
    if (!_tab)
        return;
    if (_tabSlide)
        _tabSlide->deleteLater();
    _tabSlide = new platform::Timeline(this);
    _tabSlide->to(_tab, "x", TAB_SHOWN_X, platform::motion::FEED_TAB_MS);
    _tabSlide->play();
}

void FeedWindow::slideOut() {
    if (_slide)
        return;
    if (_tabSlide)
        _tabSlide->stop();
    _slide = new platform::Timeline(this);
    _slide->to(this, "x", OUT_X, platform::motion::FEED_SLIDE_MS);
    connect(_slide, &platform::Timeline::finished, this, [this] {
        // The tab hides again, ready for animateRoomTab() to bring it out. _slide is cleared by
        // hand because the timeline, whose own signal is being handled, lives on until
        // deleteLater() takes effect, and slideOut() refuses while _slide is set.
        _tab->setX(TAB_HIDDEN_X);
        platform::Timeline* done = _slide.data();
        _slide.clear();
        done->deleteLater();
    });
    _slide->play();
}

void FeedWindow::cleanUp() {
    // From here on, onAnswer() drops an answer that is still on its way.
    _cleaned = true;
    for (FeedItem* item : std::as_const(_items)) {
        stopListening(item);
        item->cleanUp();
    }
    if (_tab)
        disconnect(_tab, nullptr, this, nullptr);
    if (_bar)
        disconnect(_bar, nullptr, this, nullptr);
    if (_list) {
        disconnect(_list, nullptr, this, nullptr);
        _list->setDragEnabled(false);
    }
}

} // namespace feed
