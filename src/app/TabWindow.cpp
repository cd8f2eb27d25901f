/*
 * Keeps the menu as an ordered list of tabs, each an identifier with its clickable node and label.
 * Adding or removing a tab restacks the nodes and resizes the background to match. animate(),
 * called separately, slides the tabs in from the right, one after another, on a single timeline. A
 * click on a tab dispatches "openWindow" with its identifier, and a click on the lines bar, which
 * stays hidden until showLines(), dispatches "toggleTabWindow".
 */
#include "app/TabWindow.h"

#include "platform/Motion.h"
#include "platform/Tween.h"
#include "util/AssetClasses.h"
#include "util/ClickControl.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QLinearGradient>
#include <QPen>

namespace app {

namespace {

util::TextFormat tabFormat() {
    return {util::Fonts::TAHOMA_BOLD, 14, Qt::white, true, util::TextFormat::Align::Center};
}

QString labelText(const QString& identifier) {
    // An identifier without a key gives an empty label and is not looked up in the language texts.
    const QString key = TabWindow::labelKey(identifier);
    return key.isEmpty() ? QString() : util::Lang::getLang(key);
}

// Takes a decoration out of mouse handling so that presses reach the control it lies on. Returning
// the item's own type lets creation and this call share one expression.
template <typename Item> Item* inert(Item* item) {
    item->setAcceptedMouseButtons(Qt::NoButton);
    return item;
}

} // namespace

TabWindow::TabWindow()
    : _slide(new platform::Timeline(this)) {
    _background = util::AssetClasses::create(QStringLiteral("MenuBackground"));
    if (_background) {
        // The height stays 0 until layoutTabs() sets it from the number of tabs.
        _background->setSize(TAB_WIDTH, 0);
        _background->setAcceptedMouseButtons(Qt::NoButton);
        addChild(_background);
    }

    // The lines bar lies over the header's strip with the menu button, and shows the same sign there.
    _linesBar = new util::ClickControl;
    // The bar lies above the menu's own origin, from y -LINES_BAR_HEIGHT to 0.
    _linesBar->setPos(0, -LINES_BAR_HEIGHT);
    auto* bar = inert(new QGraphicsRectItem(0, 0, LINES_BAR_WIDTH, LINES_BAR_HEIGHT, _linesBar));
    QLinearGradient shade(0, 0, 0, LINES_BAR_HEIGHT);
    shade.setColorAt(0, QColor(0x2A2A2A));
    shade.setColorAt(1, QColor(0x0A0A0A));
    bar->setBrush(shade);
    bar->setPen(QPen(Qt::black, 1));
    const QColor grey(0xDD, 0xDD, 0xDD);
    // Three strokes, each 3 high with gaps of 5: 15 to 18, 23 to 26 and 31 to 34.
    for (const qreal y : {15, 23, 31}) {
        auto* line = inert(new QGraphicsRectItem(112, y, 26, 3, _linesBar));
        line->setBrush(grey);
        line->setPen(QPen(grey, 1));
    }
    _linesBar->setVisible(false);
    addChild(_linesBar);
    connect(_linesBar, &util::ClickControl::clicked, this, [this] {
        // Hidden before the dispatch, so that a showLines() call made while the toggle is handled
        // is not undone.
        _linesBar->setVisible(false);
        dispatchGameData(QStringLiteral("toggleTabWindow"));
    });
}

TabWindow::~TabWindow() = default;

QString TabWindow::labelKey(const QString& identifier) {
    static const QHash<QString, QString> keys{
        {ROOM_WINDOW, QStringLiteral("tab_room")},
        {HELP_WINDOW, QStringLiteral("tab_help")},
        {GAME_WINDOW, QStringLiteral("tab_game")},
        {SETTINGS_WINDOW, QStringLiteral("tab_settings")},
        {LOGIN_WINDOW, QStringLiteral("tab_login")},
        {ROOM_LIST_WINDOW, QStringLiteral("tab_room_list")},
        {REGISTRATION_WINDOW, QStringLiteral("tab_registration")},
        {OTHERGAMES_WINDOW, QStringLiteral("tab_other_games")},
    };
    return keys.value(identifier);
}

void TabWindow::addTab(const QString& identifier) {
    // An identifier occurs at most once, which lets the lookups and removeTab() stop at the first
    // match.
    if (tabNode(identifier))
        return;
    Tab tab{identifier, new util::ClickControl, nullptr};
    // Half a unit above the tab's lower edge, so the 1-unit line stays inside the tab.
    auto* separator = inert(new QGraphicsLineItem(25, TAB_HEIGHT - 0.5, 125, TAB_HEIGHT - 0.5, tab.node));
    separator->setPen(QPen(QColor(255, 255, 255, 70), 1));
    // Tall enough for the descenders of its 14-unit type.
    tab.label = util::Util::createTextBox(0, 10, TAB_WIDTH, 20, true, tabFormat(), false);
    tab.label->setText(labelText(identifier));
    tab.node->addChild(tab.label);
    util::HitArea* area = util::Util::createHitArea(5, 5, 140, 30);
    tab.node->addChild(area);
    tab.node->setHitArea(area);
    // Above the background, below the lines bar.
    addChildAt(tab.node, childIndex(_linesBar));
    // The handler holds its own copy of the identifier and so does not depend on the tab's index,
    // which shifts when an earlier tab is removed.
    connect(tab.node, &util::ClickControl::clicked, this,
            [this, identifier] { dispatchGameData(QStringLiteral("openWindow ") + identifier); });
    _tabs.push_back(tab);
    layoutTabs();
}

void TabWindow::removeTab(const QString& identifier) {
    for (qsizetype i = 0; i < _tabs.size(); ++i) {
        if (_tabs.at(i).identifier == identifier) {
            // Fetched before removeAt(), since the list entry is gone after it while the node is
            // still needed.
            util::ClickControl* node = _tabs.at(i).node;
            // The slide holds the tab: a menu that was sliding in shows its tabs in place at once.
            if (_slide->isActive()) {
                _slide->stop();
                for (const Tab& tab : std::as_const(_tabs))
                    tab.node->setX(0);
            }
            // Called whether or not the slide is running, so the timeline keeps no entry for a
            // node that is about to be deleted.
            _slide->clear();
            _tabs.removeAt(i);
            disconnect(node, nullptr, this, nullptr);
            // The tab's own click may be what removes it: it leaves the display now and goes once
            // its handlers are done.
            removeChild(node);
            node->deleteLater();
            break;
        }
    }
    // Closes the gap left by the removed tab; without a match it only sets the same positions
    // again.
    layoutTabs();
}

void TabWindow::layoutTabs() {
    // A tab's place follows from its index: the third stands at 2 * TAB_HEIGHT, and three tabs
    // make the background 3 * TAB_HEIGHT high.
    for (qsizetype i = 0; i < _tabs.size(); ++i)
        _tabs.at(i).node->setY(qreal(i) * TAB_HEIGHT);
    if (_background)
        _background->setSize(TAB_WIDTH, qreal(_tabs.size()) * TAB_HEIGHT);
}

void TabWindow::animate() {
    _linesBar->setVisible(false);
    // Drops the entries of an earlier run, which would otherwise play again beside the new ones.
    _slide->clear();
    for (qsizetype i = 0; i < _tabs.size(); ++i) {
        util::ClickControl* node = _tabs.at(i).node;
        // Moved out at once, because its tween may start later: the third tab waits 2 *
        // TAB_STAGGER_MS and would stand in its final place until then.
        node->setX(TAB_WIDTH);
        _slide->to(node, "x", 0.0, platform::motion::TAB_SLIDE_MS, platform::motion::TAB_SLIDE_EASING,
                   int(i) * platform::motion::TAB_STAGGER_MS);
    }
    _slide->play();
}

void TabWindow::showLines() {
    _linesBar->setVisible(true);
}

void TabWindow::updateLang() {
    for (const Tab& tab : _tabs)
        tab.label->setText(labelText(tab.identifier));
}

void TabWindow::cleanUp() {
    // The tabs stay in the list and on the display; what ends is the slide and the dispatching of
    // clicks.
    _slide->stop();
    for (const Tab& tab : _tabs)
        disconnect(tab.node, nullptr, this, nullptr);
    disconnect(_linesBar, nullptr, this, nullptr);
}

QStringList TabWindow::tabIdentifiers() const {
    QStringList ids;
    for (const Tab& tab : _tabs)
        ids << tab.identifier;
    return ids;
}

util::ClickControl* TabWindow::tabNode(const QString& identifier) const {
    for (const Tab& tab : _tabs)
        if (tab.identifier == identifier)
            return tab.node;
    return nullptr;
}

QString TabWindow::tabLabel(const QString& identifier) const {
    // An empty result can mean that there is no such tab, or that its identifier has no label key.
    for (const Tab& tab : _tabs)
        if (tab.identifier == identifier)
            return tab.label->text();
    return {};
}

qreal TabWindow::backgroundHeight() const {
    // Zero for a menu without tabs, and also when no background picture was created.
    return _background ? _background->height() : 0;
}

int TabWindow::slideDurationMs() const {
    return _slide->totalDurationMs();
}

bool TabWindow::isSliding() const {
    return _slide->isActive();
}

} // namespace app
