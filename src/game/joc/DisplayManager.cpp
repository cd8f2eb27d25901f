/*
 * Feeds a table's server lines to the controller, the windows holder and the chat panel, and
 * passes their events back up. The children come into being when the screen is placed on the
 * display; table calls arriving earlier return without effect. Later calls either act on a child
 * at once or append steps to the shared Sequencer, where the order of appending decides what the
 * player sees first. Steps that need a player count ask the controller when they run, so they
 * count what earlier steps changed. Cleaning up drops this object's own steps and silences the
 * children.
 */
#include "game/joc/DisplayManager.h"

#include "game/joc/ChatManager.h"
#include "game/joc/GameManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/Sequencer.h"
#include "game/joc/TableLines.h"
#include "game/joc/WindowManager.h"
#include "game/joc/components/rummy/Resume.h"
#include "protocol/Numbers.h"
#include "protocol/Words.h"
#include "session/Session.h"
#include "util/AssetClasses.h"
#include "util/ClickControl.h"
#include "util/Util.h"

#include <QGraphicsRectItem>
#include <QLoggingCategory>
#include <QPen>

namespace game::joc {

namespace {
Q_LOGGING_CATEGORY(lcTable, "kavelto.table")

using components::rummy::Resume;

// Seats run from 0 to 3; position, context and resume data naming another seat, such as 4, are
// skipped without a step.
bool isSeat(int seat) {
    return seat >= 0 && seat <= 3;
}

// Runs of blanks add no entry: "5  12" gives two codes, 5 and 12.
QList<int> codesOf(const QString& text) {
    QList<int> codes;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        codes << protocol::Numbers::leadingInt(word);
    return codes;
}

} // namespace

DisplayManager::DisplayManager(Parts parts)
    : _parts(std::move(parts)) {
    // An empty std::function would throw when called, so a part left out gets its default here and
    // onAddedToDisplay can call both without a check.
    if (!_parts.controller)
        _parts.controller = [] { return new GameManager; };
    if (!_parts.windows)
        _parts.windows = [] { return new WindowManager; };
}

DisplayManager::~DisplayManager() = default;

Sequencer& DisplayManager::queue() const {
    return *Sequencer::getInstance();
}

void DisplayManager::onAddedToDisplay() {
    _game = _parts.controller();
    _game->setPos(0, 0);
    // Listening starts before the child is added, so an event it raises while being placed on the
    // display is heard.
    listen(_game, [this](const protocol::GameEvent& e) { onChildEvent(e, true); });
    addChild(_game);
    _game->initPlayers();

    _windows = _parts.windows();
    _windows->setPos(WINDOWS_POINT);
    listen(_windows, [this](const protocol::GameEvent& e) { onChildEvent(e, true); });
    addChild(_windows);

    _chat = new ChatManager;
    _chat->setPos(CHAT_POINT);
    _chat->setVisible(false);
    _chat->setOpacity(CHAT_OPACITY);
    // The flag is read from the session at the moment of asking, so a ban that begins or ends
    // during the game counts at the next attempt.
    _chat->setChatBanSource([] { return app::Session::currentUser.chatBanned; });
    // False: a Game_Data event from the panel itself is not written back into the panel.
    listen(_chat, [this](const protocol::GameEvent& e) { onChildEvent(e, false); });
    addChild(_chat);

    _chatIcon = new util::ClickControl;
    _chatIcon->setPos(10, 10);
    if (util::Picture* icon = util::AssetClasses::create(QStringLiteral("ChatSpeakIcon"))) {
        icon->setSize(25, 25);
        _chatIcon->addChild(icon);
    }
    util::HitArea* iconArea = util::Util::createHitArea(0, 0, 45, 60);
    addChild(iconArea);
    _chatIcon->setHitArea(iconArea);
    addChild(_chatIcon);
    connect(_chatIcon, &util::ClickControl::clicked, this, &DisplayManager::onChatIconClick);

    _chatText = util::Util::createTextBox(
        25, 5, 30, 30, true, util::TextFormat(util::Fonts::TAHOMA_BOLD, 10, Qt::white, true), false);
    addChild(_chatText);

    _settingsButton = util::createListSign(760, 13);
    util::HitArea* menuArea = util::Util::createHitArea(750, 5, 70, 80);
    addChild(menuArea);
    _settingsButton->setHitArea(menuArea);
    addChild(_settingsButton);
    connect(_settingsButton, &util::ClickControl::clicked, this, &DisplayManager::onMenuClick);
}

void DisplayManager::onChildEvent(const protocol::GameEvent& event, bool showsGameData) {
    // Children may still raise events while cleanUp runs through them; once the flag is set these
    // are dropped.
    if (_cleanedUp)
        return;
    if (event.type() == protocol::GameEvent::Send_Data) {
        dispatchEvent(event.clone());
    } else if (event.type() == protocol::GameEvent::Game_Data && showsGameData) {
        // The controller's own lines (the exchange result) are shown, not counted as unread.
        if (_chat)
            _chat->addToChat(event.text());
    }
}

void DisplayManager::addPlayer(const QString& name, int rating, bool spectator) {
    if (!_game)
        return;
    queue().insertInSequence(_game.data(), &TableController::joinGame, std::tuple{name, rating, spectator});
    // My own rating and spectator flag are set at once, not in the queue, because later lines such
    // as a deal are sorted by the flag on arrival.
    if (name == GameProperties::_numeUtl) {
        GameProperties::_myRating = rating;
        _iAmSpectator = spectator;
    }
    if (!spectator) {
        // The flag is copied now, while the player count is read inside the step: it runs after
        // the joinGame step above, so the count includes the new player. A controller deleted in
        // between gives 0 through the QPointer.
        const bool watching = _iAmSpectator;
        QPointer<TableController> game = _game;
        TableWindows* windows = _windows;
        queue().insertInSequence(windows, [windows, game, watching] {
            windows->addPlayer(game ? game->playerNum() : 0, watching);
        });
    }
}

void DisplayManager::removePlayer(const QString& name, bool spectator) {
    if (!_game)
        return;
    queue().insertInSequence(_game.data(), &TableController::leaveGame, std::tuple{name, spectator});
    if (!spectator) {
        const bool watching = _iAmSpectator;
        // As in addPlayer, the count is asked for after leaveGame has run; read here it would
        // still include the leaving player.
        QPointer<TableController> game = _game;
        TableWindows* windows = _windows;
        queue().insertInSequence(windows, [windows, game, watching] {
            windows->removePlayer(game ? game->playerNum() : 0, watching);
        });
    }
}

void DisplayManager::showGameHost(const QString& name) {
    if (_game)
        _game->setHost(name);
}

void DisplayManager::playerReady(const QString& name) {
    if (!_game)
        return;
    _game->playerReady(name);
    // _game is tested for both children, since onAddedToDisplay makes the two together.
    _windows->playerReady(name);
}

void DisplayManager::playerNotReady(const QString& name) {
    if (!_game)
        return;
    _game->playerNotReady(name);
    // This call does not wait for the queue, so joins and leaves still queued are missing from the
    // count.
    _windows->playerNotReady(name, _game->playerNum());
}

void DisplayManager::currentTurn(const QString& name) {
    if (_game)
        queue().insertInSequence(_game.data(), &TableController::currentTurn, std::tuple{name});
}

void DisplayManager::gameStart() {
    if (!_game)
        return;
    queue().insertInSequence(_game.data(), &TableController::initPlayers, std::tuple{});
    queue().insertInSequence(_game.data(), &TableController::startGame, std::tuple{});
    queue().insertInSequence(_windows.data(), &TableWindows::startGame, std::tuple{});
}

void DisplayManager::messageFromServer(const QString& payload) {
    if (!_game)
        return;
    // KeepEmptyParts yields one word even for an empty payload, so first() has something to
    // return. Two blanks in a row keep an empty word between them, which shifts the words after
    // it. "position 2 A" seats A at 2.
    const QStringList words = payload.split(u' ', Qt::KeepEmptyParts);
    const QString& kind = words.first();
    TableController* game = _game;
    if (kind == QLatin1String("position")) {
        const int seat = protocol::Numbers::leadingInt(words.value(1));
        if (isSeat(seat))
            queue().insertInSequence(game, &TableController::sitPlayer, std::tuple{words.value(2), seat});
    } else if (kind == QLatin1String("deal")) {
        const QString codes = TableLines::afterFirstBlank(payload);
        // Watcher or player is decided when the line arrives, not when the step runs.
        if (_iAmSpectator)
            queue().insertInSequence(game, &TableController::dealForWatcher, std::tuple{codes});
        else
            queue().insertInSequence(game, &TableController::deal, std::tuple{codes});
    } else if (kind == QLatin1String("context")) {
        dispatchContext(words);
    } else if (kind == QLatin1String("rezumat")) {
        // The document is read in a step of its own, after the steps of the lines that came before
        // it.
        queue().insertInSequence(this, &DisplayManager::dejournalize,
                                 std::tuple{TableLines::afterFirstBlank(payload)});
    } else if (kind == QLatin1String("changeDoubles")) {
        queue().insertInSequence(game, &TableController::changeDoubles, std::tuple{});
    } else if (kind == QLatin1String("exchangeDoubles")) {
        queue().insertInSequence(game, &TableController::exchangeDoubles,
                                 std::tuple{words.mid(1).join(u' ')});
    } else if (kind == QLatin1String("roundEnd")) {
        queue().insertInSequence(game, &TableController::roundEnd, std::tuple{}, ROUND_END_HOLD_S);
    } else if (kind == QLatin1String("score")) {
        dispatchScore(words);
    }
    // "castigat" and anything else: nothing.
}

// "context 0 A 2 B" joins A with rating 0 and seats it at 0, then B at 2. A pair with a bad seat
// is skipped while the pairs after it still count.
void DisplayManager::dispatchContext(const QStringList& words) {
    // Pairs of seat and name from word 1; a last seat without its name is left out.
    for (qsizetype i = 1; i + 1 < words.size(); i += 2) {
        const int seat = protocol::Numbers::leadingInt(words.at(i));
        const QString& name = words.at(i + 1);
        if (!isSeat(seat))
            continue;
        queue().insertInSequence(_game.data(), &TableController::joinGame, std::tuple{name, 0, false});
        queue().insertInSequence(_game.data(), &TableController::sitPlayer, std::tuple{name, seat});
    }
}

// "score A 3 120 B 2" gives A 3 games and a score of 120; B gets 2 games and a score read from an
// empty word.
void DisplayManager::dispatchScore(const QStringList& words) {
    // Groups of name, games and score from word 1, while the name and the games exist.
    QList<QPair<QString, int>> entries;
    for (qsizetype i = 1; i + 1 < words.size(); i += 3) {
        const QString& name = words.at(i);
        const int games = protocol::Numbers::leadingInt(words.at(i + 1));
        const int score = protocol::Numbers::leadingInt(words.value(i + 2));
        // The line gives games before score, while this call takes the score first.
        _game->updateScoreAndGame(name, score, games);
        entries.append({name, score});
    }
    if (!entries.isEmpty())
        _windows->showStandingsWindow(entries);
}

void DisplayManager::dejournalize(const QString& document) {
    // Shared, because the queued step outlives this call and the controller is handed the same
    // document later.
    auto resume = std::make_shared<Resume>(document);
    if (!resume->isValid()) {
        qCInfo(lcTable) << "a resume that is not a document was dropped";
        return;
    }
    // Position 1 puts the restore ahead of steps already waiting, so lines that came after the
    // resume act on the restored table.
    queue().inserInPosition(
        this, [this, resume] { restoreFromResume(resume); }, RESUME_HOLD_S, 1);
}

void DisplayManager::restoreFromResume(const std::shared_ptr<Resume>& resume) {
    if (!_game)
        return;
    for (const components::rummy::ResumePlayer& player : resume->players) {
        const int seat = protocol::Numbers::leadingInt(player.sitPoint);
        if (isSeat(seat))
            queue().insertInSequence(_game.data(), &TableController::sitPlayer,
                                     std::tuple{player.name, seat});
    }
    if (resume->doublesExchangeOpen())
        _game->changeDoubles();
    // The first four players the document holds; fewer reach only those listed.
    for (int i = 0; i < 4; ++i) {
        const components::rummy::ResumePlayer* player = resume->player(i);
        if (!player)
            break;
        _game->updateScoreAndGame(player->name, protocol::Numbers::leadingInt(player->score),
                                  protocol::Numbers::leadingInt(player->games));
        // An empty tile list leaves the hand as it is rather than setting an empty one.
        if (!player->tiles.isEmpty())
            _game->tilesInHand(player->name, codesOf(player->tiles));
    }
    _game->resumat(resume);
}

// "A timeout" has its blank at 1, and the rest, "timeout", matches. Text without a blank has no
// move after the name and gives false.
bool DisplayManager::tellsTimeout(const QString& moveText) {
    // After the mover's name: a player called "timeout_ion" times nothing out.
    const qsizetype blank = moveText.indexOf(u' ');
    return blank >= 0 && moveText.mid(blank + 1).contains(QLatin1String("timeout"));
}

void DisplayManager::lastMove(const QString& text) {
    if (!_game)
        return;
    queue().insertInSequence(_game.data(), &TableController::elAMutat,
                             std::tuple{text.split(u' ', Qt::KeepEmptyParts)});
    // Checked at once, so the window can appear before the queued move has been played.
    if (tellsTimeout(text))
        _windows->showTimeOutWnd();
}

void DisplayManager::displayChatMessage(const QString& text) {
    if (!_chat)
        return;
    _chat->addToChat(text);
    if (_chat->isVisible() || !_chatText)
        return;
    // The label's own text is the counter: empty becomes "1", "9" becomes "10". No number is kept
    // beside it.
    const QString unread = _chatText->text();
    _chatText->setText(unread.isEmpty() ? QStringLiteral("1")
                                        : QString::number(protocol::Numbers::leadingInteger(unread) + 1));
}

QString DisplayManager::unreadText() const {
    return _chatText ? _chatText->text() : QString();
}

void DisplayManager::gameWinner(const QString& name) {
    if (!_game)
        return;
    queue().insertInSequence(_game.data(), &TableController::gameWinner, std::tuple{name});
    const bool watching = _iAmSpectator;
    QPointer<TableController> game = _game;
    TableWindows* windows = _windows;
    queue().insertInSequence(windows, [windows, game, name, watching] {
        windows->gameEnded(game ? game->playerNum() : 0, name, watching);
    });
}

void DisplayManager::updateScore(const QString& name, int value) {
    if (!_game)
        return;
    _game->updateScore(name, value);
    if (name == GameProperties::_numeUtl)
        GameProperties::_myRating = value;
}

void DisplayManager::disconnectedPlayer(const QString& name, int seconds) {
    if (!_game)
        return;
    queue().insertInSequence(_windows.data(), &TableWindows::disconnectedPlayer, std::tuple{seconds});
    queue().insertInSequence(_game.data(), &TableController::playerDisconnected, std::tuple{name});
}

void DisplayManager::reconnectExpiration() {
    if (_windows)
        _windows->reconnectExpiration();
}

void DisplayManager::playerReconnected() {
    if (!_game)
        return;
    queue().insertInSequence(_windows.data(), &TableWindows::playerReconnected, std::tuple{});
    queue().insertInSequence(_windows.data(), &TableWindows::startGame, std::tuple{});
    queue().insertInSequence(_game.data(), &TableController::playerReconnected, std::tuple{});
}

void DisplayManager::updateLang() {
    if (_game)
        _game->updateLang();
    if (_chat)
        _chat->updateLang();
    if (_windows)
        _windows->updateLang();
}

void DisplayManager::cleanUp() {
    // Set first: a child's own cleanUp below may raise events, and listening to it stops only
    // afterwards.
    _cleanedUp = true;
    // Steps aimed at this object, such as a waiting resume restore, capture a bare this.
    queue().removeSteps(this);
    // The casts give the braced list one element type, which the range-for needs.
    for (platform::DisplayNode* child : {static_cast<platform::DisplayNode*>(_game.data()),
                                         static_cast<platform::DisplayNode*>(_chat.data()),
                                         static_cast<platform::DisplayNode*>(_windows.data())}) {
        if (!child)
            continue;
        child->cleanUp();
        stopListening(child);
    }
    if (_chatIcon)
        disconnect(_chatIcon, nullptr, this, nullptr);
    if (_settingsButton)
        disconnect(_settingsButton, nullptr, this, nullptr);
}

void DisplayManager::onChatIconClick() {
    if (_chat)
        _chat->setVisible(!_chat->isVisible());
    // The counter is emptied whether the click opened or closed the panel.
    if (_chatText)
        _chatText->setText(QString());
}

void DisplayManager::onMenuClick() {
    dispatchGameData(MENU_COMMAND);
}

} // namespace game::joc
