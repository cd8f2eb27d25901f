#include "app/TabWindow.h"

#include "app/PanelButton.h"
#include "platform/Motion.h"
#include "platform/Tween.h"
#include "util/Lang.h"

#include <QPainter>

namespace app {

namespace {
util::TextFormat tabFormat() {
    return {util::Fonts::TAHOMA_BOLD, 14, Qt::white, true, util::TextFormat::Align::Center};
}
} // namespace

TabWindow::TabWindow()
    : _slide(new platform::Timeline(this)) {
    setFlag(ItemHasNoContents, false);
    _linesBar =
        new PanelButton(QStringLiteral("\u2261"), QSizeF(148, 50), QColor(0x222222), tabFormat(), this);
    _linesBar->setPos(0, -50);
    _linesBar->setVisible(false);
    connect(_linesBar, &PanelButton::clicked, this, [this] {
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
    for (const Tab& tab : _tabs)
        if (tab.identifier == identifier)
            return;
    prepareGeometryChange();
    const QString key = labelKey(identifier);
    auto* node = new PanelButton(key.isEmpty() ? QString() : util::Lang::getLang(key),
                                 QSizeF(TAB_WIDTH, TAB_HEIGHT), QColor(0x2A4A2A), tabFormat(), this);
    connect(node, &PanelButton::clicked, this,
            [this, identifier] { dispatchGameData(QStringLiteral("openWindow ") + identifier); });
    _tabs.push_back({identifier, node});
    layoutTabs();
}

void TabWindow::removeTab(const QString& identifier) {
    prepareGeometryChange();
    for (qsizetype i = 0; i < _tabs.size(); ++i) {
        if (_tabs.at(i).identifier == identifier) {
            delete _tabs.at(i).node;
            _tabs.removeAt(i);
            break;
        }
    }
    layoutTabs();
}

void TabWindow::layoutTabs() {
    for (qsizetype i = 0; i < _tabs.size(); ++i)
        _tabs.at(i).node->setPos(0, qreal(i) * TAB_HEIGHT);
    update();
}

void TabWindow::animate() {
    _linesBar->setVisible(false);
    _slide->clear();
    for (qsizetype i = 0; i < _tabs.size(); ++i) {
        PanelButton* node = _tabs.at(i).node;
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
    for (const Tab& tab : _tabs) {
        const QString key = labelKey(tab.identifier);
        tab.node->setLabel(key.isEmpty() ? QString() : util::Lang::getLang(key));
    }
}

QStringList TabWindow::tabIdentifiers() const {
    QStringList ids;
    for (const Tab& tab : _tabs)
        ids << tab.identifier;
    return ids;
}

QRectF TabWindow::boundingRect() const {
    return {0, 0, TAB_WIDTH, qreal(_tabs.size()) * TAB_HEIGHT};
}

void TabWindow::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->fillRect(boundingRect(), QColor(0x1A1A1A));
}

} // namespace app
