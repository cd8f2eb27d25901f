#include "lobby/partide/DisplayManager.h"

#include "lobby/partide/GameProperties.h"
#include "lobby/partide/TableManager.h"
#include "lobby/partide/WindowManager.h"
#include "platform/ClippedLayer.h"
#include "protocol/Numbers.h"
#include "protocol/Words.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"

namespace lobby::partide {

namespace {
bool isMe(const QString& name) {
    return name == GameProperties::_numeUtl;
}
} // namespace

DisplayManager::DisplayManager() = default;

DisplayManager::~DisplayManager() = default;

void DisplayManager::onAddedToDisplay() {
    build();
}

void DisplayManager::build() {
    if (_tables)
        return;
    if (util::Picture* background = util::AssetClasses::create(QStringLiteral("Login_Background")))
        addChild(background);

    _clip = new platform::ClippedLayer(TABLE_CLIP);
    addChild(_clip);
    _tables = new TableManager;
    _tables->setPos(TABLE_LIST_POS);
    _clip->addChild(_tables);
    listen(_tables, [this](const protocol::GameEvent& event) { route(event); });

    _createButton = new util::CustomButton;
    _createButton->setPos(580, 258);
    _createButton->setSize(208, 75);
    _createButton->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::white, true, util::TextFormat::Align::Center));
    addChild(_createButton);
    connect(_createButton, &util::CustomButton::clicked, this, [this] { _windows->showWindow(); });

    _leaveButton = new util::CustomYellowButton;
    _leaveButton->setPos(580, 343);
    _leaveButton->setSize(208, 75);
    _leaveButton->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::black, true, util::TextFormat::Align::Center));
    addChild(_leaveButton);
    connect(_leaveButton, &util::CustomYellowButton::clicked, this,
            [this] { dispatchGameData(QStringLiteral("closeWindow roomWindow")); });

    _windows = new WindowManager;
    addChild(_windows);
    listen(_windows, [this](const protocol::GameEvent& event) { route(event); });

    updateLang();
}

void DisplayManager::route(const protocol::GameEvent& event) {
    if (event.type() != protocol::GameEvent::Game_Data)
        return;
    const QString text = event.text();
    const protocol::Words cmd(text);
    // Four independent tests, in this order.
    if (cmd.word(1) == u"/status") {
        // The players panel takes a status change; it has none to show yet.
    }
    if (cmd.name() == u"openGame")
        dispatchGameData(text);
    if (cmd.name() == u"invitePlayer")
        _tables->invitePlayer(protocol::Numbers::leadingInt(cmd.word(1)));
    if (cmd.name() == u"openCreateTableWindow")
        _windows->showWindow();
}

void DisplayManager::createTable(const TableRecord& record) {
    build();
    _tables->createTable(record);
}

void DisplayManager::deleteTable(int nr) {
    build();
    _tables->deleteTable(nr);
}

void DisplayManager::joinTable(const QString& name, int nr) {
    build();
    _tables->joinTable(name, nr, getPlayerLevel(name));
}

void DisplayManager::leaveTable(const QString& name, int nr) {
    build();
    _tables->leaveTable(name, nr);
}

void DisplayManager::invitePlayer(const QString&, int) {
    // The invitation prompt comes with the players panel.
}

void DisplayManager::addPlayer(const QString& name, double, const QString&, int, int level) {
    build();
    _levels.insert(name, level);
    if (isMe(name))
        _tables->updateTables();
}

void DisplayManager::removePlayer(const QString& name) {
    _levels.remove(name);
}

void DisplayManager::changeScore(const QString& name, double) {
    build();
    if (isMe(name))
        _tables->updateTables();
}

void DisplayManager::showChatMessage(const QString&) {}

void DisplayManager::startGame(int nr) {
    build();
    _tables->startGame(nr);
}

void DisplayManager::endGame(int nr) {
    build();
    _tables->endGame(nr);
}

void DisplayManager::setTableParams(const TableRecord& params) {
    build();
    _tables->setTableParams(params);
}

void DisplayManager::setDeconnected(const QString& name, int nr) {
    build();
    _tables->setDeconnected(name, nr);
}

int DisplayManager::getPlayerLevel(const QString& name) const {
    return _levels.value(name, 1);
}

void DisplayManager::refreshDisplay() {
    build();
    _windows->populate();
}

void DisplayManager::updateLang() {
    if (_createButton)
        _createButton->setLabel(
            util::Lang::getLang(QStringLiteral("framework_games_create_game_button_text")));
    if (_leaveButton)
        _leaveButton->setLabel(util::Lang::getLang(QStringLiteral("framework_games_leave_game_button_text")));
    if (_windows)
        _windows->updateLang();
}

void DisplayManager::cleanUp() {
    if (_tables) {
        _tables->cleanUp();
        stopListening(_tables);
    }
    if (_windows) {
        _windows->cleanUp();
        stopListening(_windows);
    }
    if (_createButton)
        _createButton->disconnect(this);
    if (_leaveButton)
        _leaveButton->disconnect(this);
}

} // namespace lobby::partide
