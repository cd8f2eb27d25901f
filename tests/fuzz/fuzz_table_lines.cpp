// The table connection's server lines, one per input line, through the real table: the auth gate of the
// table connection, the dispatcher (TableLines) and the table screen with its payloads ("context",
// "rezumat", "indicatie", "mutare"), the step queue drained after each line. The connection itself is
// never opened: the lines are handed in as the transport hands them.
//
// Invariants: a line before the auth answer that is not one is lost; an answer that is not "auth ok"
// with a readable document shows the error page; a line the dispatcher makes no call for changes
// nothing on the table; the step queue always runs dry.
#include "FuzzSupport.h"
#include "game/joc/ChatManager.h"
#include "game/joc/DisplayManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/GameWindow.h"
#include "game/joc/Sequencer.h"
#include "game/joc/TableLines.h"
#include "game/joc/components/chat/ChatContainer.h"
#include "game/joc/components/windows/ErrorWindow.h"
#include "platform/BuildSettings.h"

#include <QCoreApplication>
#include <QGraphicsScene>

using namespace game::joc;
using protocol::GameEvent;

namespace {

// Counts the calls the dispatcher makes for a line.
class CallCounter : public TableLineHandler {
public:
    int calls = 0;
    QString me() const override { return GameProperties::_numeUtl; }
    void setGameNumber(const QString&) override { ++calls; }
    void setTurnTime(const QString&) override { ++calls; }
    void myRatingChanged(const QString&) override { ++calls; }
    void answerPing() override { ++calls; }
    void disconnectWith(const QString&) override { ++calls; }
    void addPlayer(const QString&, int, bool) override { ++calls; }
    void removePlayer(const QString&, bool) override { ++calls; }
    void showGameHost(const QString&) override { ++calls; }
    void playerReady(const QString&) override { ++calls; }
    void playerNotReady(const QString&) override { ++calls; }
    void currentTurn(const QString&) override { ++calls; }
    void gameStart() override { ++calls; }
    void messageFromServer(const QString&) override { ++calls; }
    void lastMove(const QString&) override { ++calls; }
    void displayChatMessage(const QString&) override { ++calls; }
    void gameWinner(const QString&) override { ++calls; }
    void updateScore(const QString&, int) override { ++calls; }
    void disconnectedPlayer(const QString&, int) override { ++calls; }
    void reconnectExpiration() override { ++calls; }
    void playerReconnected() override { ++calls; }
};

int chatCount(const GameWindow& window) {
    const DisplayManager* screen = window.displayManager();
    const auto* list = screen && screen->chat() ? screen->chat()->list(ChatManager::Tab::All) : nullptr;
    return list ? int(list->elements().size()) : -1;
}

struct Table {
    static constexpr int MAX_TICKS = 20000;
    qint64 now = 1000;
    Sequencer queue{[this] { return now; }};
    Sequencer::ScopedInstance installed{&queue};
    // The seats ask for the players' pictures.
    fuzz::SilentWeb web;
    platform::HttpClient::ScopedInstance installedWeb{&web};
    QGraphicsScene scene;
    GameWindow* window = nullptr;

    Table() {
        // Nothing is dialled: the transport is stopped before the event loop runs.
        platform::BuildSettings settings = platform::BuildSettings::builtIn();
        settings.gameServerAddress = QStringLiteral("127.0.0.1");
        settings.gameServerPort = 9;
        platform::BuildSettings::install(settings);
        window = new GameWindow(QStringLiteral("pairA"), QStringLiteral("pairC"), [] {
            return QStringList{QStringLiteral("ana"), QStringLiteral("1500"), QStringLiteral("3"), QString(),
                               QStringLiteral("ana@example.org")};
        });
        scene.addItem(window);
        window->socket()->disConnect();
        emit window->socket()->gameEvent(GameEvent(GameEvent::Connected));
    }
    ~Table() {
        window->closeConnections();
        window->cleanUp();
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::BuildSettings::install(platform::BuildSettings::builtIn());
    }
    void receive(const QString& line) {
        emit window->socket()->gameEvent(GameEvent(GameEvent::Data_Received, line));
    }
    // Runs the queue dry, every pause elapsed; false when it never ends.
    bool drain() {
        for (int i = 0; i < MAX_TICKS && !queue.isEmpty(); ++i) {
            now += 60000;
            queue.tick();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return queue.isEmpty();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::application();
    Table table;
    for (const QString& line : fuzz::lines(data, size, 64)) {
        if (!table.window->isAnswered()) {
            table.receive(line);
            if (!line.contains(QLatin1String("auth"))) {
                FUZZ_CHECK(!table.window->isAnswered());
                continue;
            }
            FUZZ_CHECK(table.window->isAnswered());
            const bool accepted = table.window->displayManager()->isVisible();
            FUZZ_CHECK(accepted != table.window->errorWindow()->isVisible());
            if (!line.contains(QLatin1String("auth ok")))
                FUZZ_CHECK(!accepted);
            FUZZ_CHECK(table.drain());
            continue;
        }
        CallCounter counter;
        TableLines::parseMessage(line, counter);
        const int queued = table.queue.size();
        const int chat = chatCount(*table.window);
        const bool error = table.window->errorWindow()->isVisible();
        const QString number = GameProperties::_numarJoc;
        const QString timeout = GameProperties::_timeout;
        table.receive(line);
        if (counter.calls == 0) {
            FUZZ_CHECK(table.queue.size() == queued);
            FUZZ_CHECK(chatCount(*table.window) == chat);
            FUZZ_CHECK(table.window->errorWindow()->isVisible() == error);
            FUZZ_CHECK(GameProperties::_numarJoc == number && GameProperties::_timeout == timeout);
        }
        FUZZ_CHECK(table.drain());
    }
    return 0;
}
