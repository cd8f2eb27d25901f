/*
 * Builds the lobby's panels and stands between them and the code above: server calls go down to
 * the panels, and the panels' events are either passed up or carried out here. Each server call
 * runs build first, so it may come before the screen is on display; build does its work once, with
 * _tables as the mark. Some calls touch several panels, and then this class carries the facts
 * between them, such as a player's level from the players panel to the table list. The user's own
 * name, which several calls test for, comes from GameProperties.
 */
#include "lobby/partide/DisplayManager.h"

#include "lobby/partide/ChatManager.h"
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/PlayerManager.h"
#include "lobby/partide/TableManager.h"
#include "lobby/partide/WindowManager.h"
#include "platform/BuildSettings.h"
#include "platform/ClippedLayer.h"
#include "protocol/Numbers.h"
#include "protocol/Words.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/TextInput.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>

namespace lobby::partide {

namespace {
// An exact comparison with the login that GameProperties::parseXml stored, so that must have run
// before the server's calls for the user's own entry to be known.
bool isMe(const QString& name) {
    return name == GameProperties::_numeUtl;
}

bool isHidden(const QString& name) {
    return platform::BuildSettings::current()._adminArray.contains(name);
}
} // namespace

// The chat icon's invisible touch area. While the chat shows, presses on its input go to the input.
class DisplayManager::ChatIconArea : public platform::DisplayNode {
public:
    explicit ChatIconArea(DisplayManager* screen)
        : _screen(screen) {
        setAcceptedMouseButtons(Qt::LeftButton);
    }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), CHAT_ICON_AREA.size()); }
    void setEnabledForPresses(bool enabled) { _enabled = enabled; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        // The area lies over the chat and would otherwise take presses meant for its input. On
        // this screen the input covers x 30 to 530 and y 411 to 429, the area x 5 to 80 and y 350
        // to 425, so they share x 30 to 80 and y 411 to 425. An ignored press goes on to the items
        // beneath.
        if (!_enabled || event->button() != Qt::LeftButton || overInput(event->scenePos())) {
            event->ignore();
            return;
        }
        event->accept();
        _screen->toggleChat();
    }

private:
    bool overInput(const QPointF& scenePoint) const {
        ChatManager* chat = _screen->chatManager();
        // With the chat hidden, or its input not built yet, the whole area works as the icon.
        if (!chat || !chat->isVisible() || !chat->textInput())
            return false;
        const util::TextInput* input = chat->textInput();
        return input->boundingRect().contains(input->mapFromScene(scenePoint));
    }

    DisplayManager* _screen;
    bool _enabled = true;
};

DisplayManager::DisplayManager() = default;

DisplayManager::~DisplayManager() = default;

void DisplayManager::onAddedToDisplay() {
    build();
}

void DisplayManager::build() {
    // Keeps a second call from adding another set of panels: build runs from onAddedToDisplay as
    // well as from the server calls, in whichever order they come.
    if (_tables)
        return;
    if (util::Picture* background = util::AssetClasses::create(QStringLiteral("Login_Background")))
        addChild(background);

    _players = new PlayerManager;
    _players->setPos(PLAYERS_POS);
    addChild(_players);
    listen(_players, [this](const protocol::GameEvent& event) { passOrRoute(event); });

    _clip = new platform::ClippedLayer(TABLE_CLIP);
    addChild(_clip);
    _tables = new TableManager;
    _tables->setPos(TABLE_LIST_POS);
    _clip->addChild(_tables);
    listen(_tables, [this](const protocol::GameEvent& event) { route(event); });

    _chat = new ChatManager;
    _chat->setPos(CHAT_POS);
    _chat->setVisible(false);
    addChild(_chat);
    listen(_chat, [this](const protocol::GameEvent& event) { passOrRoute(event); });

    _chatIcon = util::AssetClasses::create(QStringLiteral("ChatSpeakIcon"));
    // The picture may be missing; the touch area is a separate item, so the chat can be opened
    // without it.
    if (_chatIcon) {
        _chatIcon->setPos(CHAT_ICON.topLeft());
        _chatIcon->setSize(CHAT_ICON.width(), CHAT_ICON.height());
        _chatIcon->setAcceptedMouseButtons(Qt::NoButton);
        addChild(_chatIcon);
    }
    // Added after the chat so that it lies above it and can still close it while it shows.
    _chatArea = new ChatIconArea(this);
    _chatArea->setPos(CHAT_ICON_AREA.topLeft());
    addChild(_chatArea);

    _unread = util::Util::createTextBox(
        UNREAD_COUNTER.x(), UNREAD_COUNTER.y(), UNREAD_COUNTER.width(), UNREAD_COUNTER.height(), true,
        // At the right of its box, clear of the icon's white bubble.
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 10, Qt::white, true, util::TextFormat::Align::Right),
        false);
    // The counter lies over part of the touch area, so it must let presses through to it.
    _unread->setAcceptedMouseButtons(Qt::NoButton);
    addChild(_unread);

    _createButton = new util::CustomButton;
    _createButton->setPos(580, 258);
    _createButton->setSize(208, 75);
    _createButton->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::white, true, util::TextFormat::Align::Center));
    addChild(_createButton);
    // _windows is set further down, but the handler reads it at the press, when build has
    // finished.
    connect(_createButton, &util::CustomButton::clicked, this, [this] { _windows->showWindow(); });

    _leaveButton = new util::CustomYellowButton;
    _leaveButton->setPos(580, 343);
    _leaveButton->setSize(208, 75);
    _leaveButton->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::black, true, util::TextFormat::Align::Center));
    addChild(_leaveButton);
    connect(_leaveButton, &util::CustomYellowButton::clicked, this,
            [this] { dispatchGameData(QStringLiteral("closeWindow roomWindow")); });

    // Added last, so that the dialogs lie above the panels and both buttons.
    _windows = new WindowManager;
    addChild(_windows);
    listen(_windows, [this](const protocol::GameEvent& event) { route(event); });

    updateLang();
}

// Used for the players panel and the chat, whose Send_Data events go up as a copy. The table list
// and the dialogs are connected straight to route, which acts on Game_Data alone.
void DisplayManager::passOrRoute(const protocol::GameEvent& event) {
    if (event.type() == protocol::GameEvent::Send_Data)
        dispatchEvent(event.clone());
    else
        route(event);
}

// Example: "ana /status busy" from the chat has "/status" as word 1, so the players panel gets
// "ana" and "busy". "invitePlayer 12" hands table number 12 to the table list.
void DisplayManager::route(const protocol::GameEvent& event) {
    if (event.type() != protocol::GameEvent::Game_Data)
        return;
    const QString text = event.text();
    const protocol::Words cmd(text);
    // Four independent tests, in this order.
    if (cmd.word(1) == u"/status")
        _players->changePlayerStatus(cmd.word(0), cmd.word(2));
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
    _windows->checkInviteWindow(nr);
}

// The level is looked up at the moment of joining, so the player's entry has to be in the players
// panel by then. A hidden user has none and joins with level 1.
void DisplayManager::joinTable(const QString& name, int nr) {
    build();
    _tables->joinTable(name, nr, getPlayerLevel(name));
}

void DisplayManager::leaveTable(const QString& name, int nr) {
    build();
    _tables->leaveTable(name, nr);
}

void DisplayManager::invitePlayer(const QString& inviter, int nr) {
    build();
    // Whether the table can be joined is asked once, when the invitation comes, and handed over as
    // a plain value.
    _windows->showInviteWindow(inviter, nr, _tables->isJoinable(nr));
}

void DisplayManager::addPlayer(const QString& name, double rating, const QString& country, int clientKind,
                               int level) {
    build();
    // The test for the user's own name comes first, so a hidden user still sees their own entry.
    if (isMe(name) || !isHidden(name))
        _players->addPlayer(name, rating, country, clientKind, level);
    if (isMe(name))
        _tables->updateTables();
}

void DisplayManager::removePlayer(const QString& name) {
    build();
    _players->removePlayer(name);
}

void DisplayManager::changeScore(const QString& name, double rating) {
    build();
    _players->setPlayerScore(name, rating);
    if (isMe(name))
        _tables->updateTables();
}

void DisplayManager::showChatMessage(const QString& text) {
    build();
    _chat->addToChat(text);
    // isVisibleTo asks whether the chat is open within this screen; isVisible would also be false
    // when the screen itself is hidden, and an open chat would then gather unread lines. The count
    // lives in the label's text: empty becomes "1", then "2". A refusal notice goes straight to
    // the chat panel's own addToChat and leaves the count alone.
    if (!_chat->isVisibleTo(this)) {
        const QString count = _unread->text();
        _unread->setText(count.isEmpty() ? QStringLiteral("1")
                                         : QString::number(protocol::Numbers::leadingInt(count) + 1));
    }
}

void DisplayManager::toggleChat() {
    build();
    _chat->setVisible(!_chat->isVisibleTo(this));
    _unread->setText(QString());
}

// Defined here because turning the pointer into its base type needs the full ChatIconArea class,
// which the header only declares.
platform::DisplayNode* DisplayManager::chatIconArea() const {
    return _chatArea;
}

QString DisplayManager::unreadCount() const {
    return _unread ? _unread->text() : QString();
}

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

// The table list hears of each disconnected player, but the relog window opens only when the name
// is the user's own.
void DisplayManager::setDeconnected(const QString& name, int nr) {
    build();
    _tables->setDeconnected(name, nr);
    if (isMe(name))
        _windows->showRelogWindow(name, nr);
}

int DisplayManager::getPlayerLevel(const QString& name) const {
    return _players ? _players->getPlayerLevel(name) : 1;
}

void DisplayManager::refreshDisplay() {
    build();
    _windows->populate();
}

// Every part is tested because this may be called before build; build calls it as its last step,
// so the labels are filled in either way.
void DisplayManager::updateLang() {
    if (_createButton)
        _createButton->setLabel(
            util::Lang::getLang(QStringLiteral("framework_games_create_game_button_text")));
    if (_leaveButton)
        _leaveButton->setLabel(util::Lang::getLang(QStringLiteral("framework_games_leave_game_button_text")));
    if (_players)
        _players->updateLang();
    if (_chat)
        _chat->updateLang();
    if (_windows)
        _windows->updateLang();
}

// Each child is cleaned up before its events are let go, so whatever it sends while cleaning up is
// still heard. The children are not deleted and their pointers stay set, so a later server call
// still reaches them and build does not start again.
void DisplayManager::cleanUp() {
    if (_chat) {
        _chat->cleanUp();
        stopListening(_chat);
    }
    if (_tables) {
        _tables->cleanUp();
        stopListening(_tables);
    }
    if (_players) {
        _players->cleanUp();
        stopListening(_players);
    }
    if (_windows) {
        _windows->cleanUp();
        stopListening(_windows);
    }
    if (_chatArea)
        _chatArea->setEnabledForPresses(false);
    // Removes the connections that have this screen as their receiver, which includes the handlers
    // made in build.
    if (_createButton)
        _createButton->disconnect(this);
    if (_leaveButton)
        _leaveButton->disconnect(this);
}

} // namespace lobby::partide
