// Other players' moves, the resume, the doubles exchange and the seat changes with the real board: each
// relayed move is replayed on a table that a resume laid out, and the board afterwards is compared with
// what the move says the table, the strip and the wall hold.
#include "game/joc/DisplayManager.h"
#include "game/joc/GameManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/GameWindow.h"
#include "game/joc/PlayerManager.h"
#include "game/joc/Sequencer.h"
#include "game/joc/WindowManager.h"
#include "game/joc/components/CustomCheckBox.h"
#include "game/joc/components/CustomTimer.h"
#include "game/joc/components/DealManager.h"
#include "game/joc/components/DoubleManager.h"
#include "game/joc/components/Flags.h"
#include "game/joc/components/Player.h"
#include "game/joc/components/rummy/Constants.h"
#include "game/joc/components/rummy/GridManager.h"
#include "game/joc/components/rummy/Resume.h"
#include "game/joc/components/windows/TableWindows.h"
#include "platform/BannerAds.h"
#include "platform/BuildSettings.h"
#include "standin/GameServer.h"
#include "support/ScreenShot.h"
#include "support/ScriptedGameServer.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/AdmobWrapper.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QGraphicsScene>
#include <QtTest>

using namespace game::joc;
using namespace Qt::Literals::StringLiterals;
using components::Flags;
using components::rummy::BoardArea;
using components::rummy::Constants;
using components::rummy::Resume;
using components::rummy::Tile;
using components::rummy::TurnState;

namespace {

const QString ME = u"player1"_s;
const QString RACK = u"4 8 12 21 21 30 30 44 45 46 300"_s;

// A banner service that records what it is asked to do.
class RecordingBanner : public platform::BannerAds {
    Q_OBJECT
public:
    bool isSupported() const override { return true; }
    void setAdUnit(const QString&) override { calls << u"unit"_s; }
    void showBanner() override { calls << u"show"_s; }
    void hideBanner() override { calls << u"hide"_s; }
    QStringList calls;
};

struct Doc {
    QString inHands = RACK;
    QString discard = u"53 18 32"_s;
    QString wall = u"20"_s;
    QString initialTile = u"22"_s;
    std::optional<QString> fromWall = u"33"_s;
    QStringList area0;
    QStringList area1{u"20 24 28"_s, u"43 47 51"_s};
    int players = 4;

    QString text() const {
        static const QString names[4] = {u"player1"_s, u"robot1"_s, u"robot2"_s, u"robot3"_s};
        QString out = u"<resume><players>"_s;
        for (int i = 0; i < players; ++i)
            out +=
                u"<p><name>%1</name><sitPoint>%2</sitPoint><score>%3</score><games>1</games><tiles></tiles></p>"_s
                    .arg(names[i])
                    .arg(i)
                    .arg(10 * i);
        out += u"</players><areas><inHands>%1</inHands><discard>%2</discard><wall>%3</wall>"
               u"<initialTile>%4</initialTile>"_s.arg(inHands, discard, wall, initialTile);
        if (fromWall)
            out += u"<fromWall>%1</fromWall>"_s.arg(*fromWall);
        const QStringList* areas[2] = {&area0, &area1};
        for (int a = 0; a < 2; ++a) {
            out += u"<area%1>"_s.arg(a);
            for (const QString& form : *areas[a])
                out += u"<form>%1</form>"_s.arg(form);
            out += u"</area%1>"_s.arg(a);
        }
        return out + u"</areas></resume>"_s;
    }
};

QString sortedCodes(QList<int> codes) {
    std::sort(codes.begin(), codes.end());
    QStringList words;
    for (int c : codes)
        words << QString::number(c);
    return words.join(u' ');
}

// What both tables share: the step queue on a clock of its own, the recording banner, and the checks on
// the board of the turn controller.
class TableBase {
public:
    TableBase()
        : queue([this] { return now; })
        , scoped(&queue) {
        util::Lang::populateLang(util::Lang::EN_LANG);
        util::AdmobWrapper::useService(&banner);
    }
    virtual ~TableBase() { util::AdmobWrapper::useService(nullptr); }

    // A resume of the round, and a relayed move (its words after "mutare"), as this table receives them.
    virtual void resume(const Doc& doc) = 0;
    virtual void relay(const QString& move) = 0;

    void run() {
        for (int i = 0; i < 5000 && !queue.isEmpty(); ++i) {
            now += 50;
            queue.tick();
        }
    }
    void settle() {
        run();
        QTest::qWait(560);
        run();
    }

    QStringList tableSets() const {
        QStringList sets;
        if (const auto table = game->board()->getAreasImage()->area(BoardArea::TABLE))
            for (const auto& f : table->structures_arr)
                sets << sortedCodes(QList<int>(f->tilesValue_arr.begin(), f->tilesValue_arr.end()));
        sets.sort();
        return sets;
    }
    QString strip() const {
        QStringList words;
        for (const auto& tile : game->board()->strip().tiles())
            words << QString::number(tile->stripCode());
        return words.join(u' ');
    }
    QString rack() const {
        QList<int> codes;
        if (const auto hands = game->board()->getAreasImage()->area(BoardArea::HANDS_AREA))
            for (const auto& f : hands->structures_arr)
                codes.append(QList<int>(f->tilesValue_arr.begin(), f->tilesValue_arr.end()));
        return sortedCodes(codes);
    }
    // Every tile of the tile list lies in one of the areas, and every area's tile is in the list.
    int boardTiles() const {
        int n = int(game->board()->strip().tiles().size());
        const auto image = game->board()->getAreasImage();
        for (BoardArea a : {BoardArea::TABLE, BoardArea::HANDS_AREA})
            if (const auto area = image->area(a))
                for (const auto& f : area->structures_arr)
                    n += int(f->tiles_arr.size());
        return n;
    }
    Tile* tableTile(int code) const {
        for (Tile* t : game->tiles())
            if (t->turnState() == TurnState::FROM_TABLE && t->tableCode() == code &&
                game->board()->table().myHitTestPoint(t->pos()))
                return t;
        return nullptr;
    }
    Tile* rackTile(int code) const {
        for (Tile* t : game->tiles())
            if (t->turnState() == TurnState::FROM_HANDS && t->rackCode() == code)
                return t;
        return nullptr;
    }
    components::Player* seat(const QString& name) const { return game->seats()->player(name); }
    QList<Tile*> enabledTiles() const {
        QList<Tile*> out;
        for (Tile* t : game->tiles())
            if (t->enabled())
                out << t;
        return out;
    }

    qint64 now = 0;
    Sequencer queue;
    Sequencer::ScopedInstance scoped;
    // The seats ask for the players' pictures: asked of this service, never of the network.
    shelltest::FakeWebService web;
    platform::HttpClient::ScopedInstance installedWeb{&web};
    RecordingBanner banner;
    GameManager* game = nullptr;
};

// A table of mine with four seats on a stage, driven through the turn controller's calls.
class Table : public TableBase {
public:
    explicit Table(bool spectator = false) {
        GameProperties::reset();
        GameProperties::_numeUtl = ME;
        GameProperties::_timeout = u"60"_s;
        game = new GameManager;
        stage.layer().addChild(game);
        QObject::connect(game, &platform::DisplayNode::gameEvent, game, [this](const protocol::GameEvent& e) {
            if (e.type() == protocol::GameEvent::Send_Data)
                sent << e.text();
            else if (e.type() == protocol::GameEvent::Game_Data)
                chat << e.text();
        });
        const QString names[4] = {ME, u"robot1"_s, u"robot2"_s, u"robot3"_s};
        for (int i = 0; i < 4; ++i) {
            game->joinGame(names[i], 1500, names[i] == ME && spectator);
            if (names[i] != ME || !spectator)
                game->sitPlayer(names[i], i);
        }
        game->startGame();
        run();
    }
    ~Table() override { queue.removeSteps(game); }

    void resume(const Doc& doc) override {
        auto r = std::make_shared<Resume>(doc.text());
        QVERIFY(r->isValid());
        if (r->doublesExchangeOpen())
            game->changeDoubles();
        game->resumat(r);
        settle();
    }
    // A relayed move, run as the table screen runs it: one queued step.
    void relay(const QString& line) override {
        const QStringList words = line.split(u' ');
        queue.insertInSequence(game, [this, words] { game->elAMutat(words); });
        settle();
    }

    shot::Stage stage;
    QStringList sent;
    QStringList chat;
};

// The same behind the table connection: a loopback game server sends the lines, the connection and the
// table screen take them as in play, and the client's answers are read off the server.
class ConnectedTable : public TableBase {
public:
    ConnectedTable() {
        QVERIFY(server.listen());
        platform::BuildSettings settings = platform::BuildSettings::builtIn();
        settings.gameServerAddress = server.host();
        settings.gameServerPort = server.port();
        platform::BuildSettings::install(settings);
        window = new GameWindow(u"pairA"_s, u"pairC"_s);
        scene.addItem(window);
        // Its keep-alive "pong" would pass for the answer to a sync's "ping".
        window->socket()->setKeepAliveInterval(24 * 3600 * 1000);
        game = qobject_cast<GameManager*>(window->displayManager()->controller());
        QVERIFY(game);
        QVERIFY(server.waitForClient());
        QCOMPARE(server.nextLine(), std::optional<QString>(u"auth pairA pairC"_s));
        standin::GameIdentity identity;
        identity.login = ME;
        identity.timeout = u"60"_s;
        server.sendLine(u"auth ok "_s + standin::GameServer::authDocument(identity));
        QVERIFY(QTest::qWaitFor([this] { return window->isAnswered(); }, 3000));
    }
    ~ConnectedTable() override {
        window->closeConnections();
        window->cleanUp();
        queue.removeSteps(window);
        delete window;
        platform::BuildSettings::install(platform::BuildSettings::builtIn());
    }

    // Sends the lines and waits until the client has read them (its "pong" to a "ping" sent behind them)
    // and played their steps; what else the client sent meanwhile is kept in `sent`.
    void send(const QStringList& lines) {
        for (const QString& line : lines)
            server.sendLine(line);
        QVERIFY2(server.sync(&sent), "the client did not answer the ping");
        settle();
    }
    void send(const QString& line) { send(QStringList{line}); }
    // The lines of a player coming back to a round under way: the seats, then the resume.
    void resume(const Doc& doc) override {
        send({u"context 0 player1 1 robot1 2 robot2 3 robot3"_s, u"rezumat "_s + doc.text()});
    }
    void relay(const QString& move) override { send(u"mutare "_s + move); }
    WindowManager* windows() const {
        return dynamic_cast<WindowManager*>(window->displayManager()->windows());
    }
    // What the client sends of itself (a time-out's move, a window's line), once the steps have run.
    std::optional<QString> clientLine() {
        run();
        return server.nextLine(2000);
    }

    ScriptedGameServer server;
    QGraphicsScene scene;
    GameWindow* window = nullptr;
    QStringList sent;
};

// The same case on the table driven by calls and on the table behind its connection.
void tables() {
    QTest::addColumn<bool>("connected");
    QTest::newRow("calls") << false;
    QTest::newRow("connection") << true;
}

std::unique_ptr<TableBase> makeTable(bool connected) {
    if (connected)
        return std::make_unique<ConnectedTable>();
    return std::make_unique<Table>();
}

} // namespace

class TestOpponents : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void relayedMovesAreReplayed_data() {
        QTest::addColumn<QStringList>("forms");
        QTest::addColumn<QString>("discard");
        QTest::addColumn<QString>("wall");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("wallCount");
        const QStringList base{u"20 24 28"_s, u"43 47 51"_s};
        QTest::newRow("a wall draw and a new run")
            << base << "53 18 32"
            << "20"
            << "robot1 58 63 57 20 24 28 57 43 47 51 57 9 13 17 59 57 53 18 32 40 66 0 64 10 1"
            << QStringList{u"20 24 28"_s, u"43 47 51"_s, u"9 13 17"_s} << "53 18 32 40" << 21;
        QTest::newRow("the last discard taken onto a run")
            << base << "53 18 32"
            << "20"
            << "robot1 58 63 57 20 24 28 32 57 43 47 51 59 57 53 18 44 66 32"
            << QStringList{u"20 24 28 32"_s, u"43 47 51"_s} << "53 18 44" << 22;
        QTest::newRow("several strip tiles taken by a melded mover")
            << base << "53 18 32"
            << "20"
            << "robot2 58 63 57 20 24 28 32 57 43 47 51 57 16 17 18 59 57 53 8 66 32"
            << QStringList{u"16 17 18"_s, u"20 24 28 32"_s, u"43 47 51"_s} << "53 8" << 22;
        QTest::newRow("the old strip plus one")
            << base << "53 18 32"
            << "20"
            << "robot3 58 63 57 20 24 28 57 43 47 51 59 57 53 18 32 40 66 0"
            << QStringList{u"20 24 28"_s, u"43 47 51"_s} << "53 18 32 40" << 21;
        QTest::newRow("a joker moved to a new value")
            << QStringList{u"20 2400 28"_s, u"43 47 51"_s} << "53 18 32"
            << "20"
            << "robot1 58 63 57 20 24 28 57 43 47 51 5500 59 57 53 18 32 40 66 0"
            << QStringList{u"20 24 28"_s, u"43 47 51 5500"_s} << "53 18 32 40" << 21;
        QTest::newRow("a joker laid from the rack")
            << base << "53 18 32"
            << "20"
            << "robot1 58 63 57 20 24 28 3200 57 43 47 51 59 57 53 18 32 40 66 0"
            << QStringList{u"20 24 28 3200"_s, u"43 47 51"_s} << "53 18 32 40" << 21;
        QTest::newRow("a table laid from nothing")
            << QStringList{} << "53"
            << "20"
            << "robot1 58 63 57 20 24 28 57 9 13 17 59 57 53 40 66 0"
            << QStringList{u"20 24 28"_s, u"9 13 17"_s} << "53 40" << 21;
        QTest::newRow("an empty wall refills with the strip behind its first and the indicator")
            << base << "53 18 32"
            << "0"
            << "robot1 58 63 57 20 24 28 57 43 47 51 59 57 53 18 32 40 66 0"
            << QStringList{u"20 24 28"_s, u"43 47 51"_s} << "53" << 6;
    }
    void relayedMovesAreReplayed() {
        QFETCH(QStringList, forms);
        QFETCH(QString, discard);
        QFETCH(QString, wall);
        QFETCH(QString, move);
        QFETCH(QStringList, table);
        QFETCH(QString, strip);
        QFETCH(int, wallCount);
        Table t;
        Doc doc;
        doc.area1 = forms;
        doc.discard = discard;
        doc.wall = wall;
        t.resume(doc);
        const QString rack = t.rack();
        t.game->currentTurn(move.section(u' ', 0, 0));
        t.run();
        t.relay(move);
        QCOMPARE(t.tableSets(), table);
        QCOMPARE(t.strip(), strip);
        QCOMPARE(t.game->wall()->getTilesNumber(), wallCount);
        QCOMPARE(t.rack(), rack);
        // No tile is left over outside the board, and none of the mover's is enabled.
        QCOMPARE(int(t.game->tiles().size()), t.boardTiles());
        for (Tile* tile : t.game->tiles())
            if (tile->turnState() != TurnState::FROM_HANDS)
                QVERIFY(!tile->enabled() || tile == t.game->lastDiscard());
        QVERIFY(!Flags::_firstTurn());
        // The discard is the strip's last tile, unless the refill took it into the wall.
        if (t.game->lastDiscard())
            QCOMPARE(t.game->lastDiscard()->stripCode(), t.strip().section(u' ', -1).toInt());
        else
            QCOMPARE(t.strip(), strip.section(u' ', 0, 0));
    }

    void tilesKeepTheirPlacesAndIdentities() {
        Table t;
        Doc doc;
        doc.area1 = QStringList{u"20 2400 28"_s, u"43 47 51"_s};
        t.resume(doc);
        Tile* joker = t.tableTile(2400);
        Tile* ten = t.tableTile(43);
        QVERIFY(joker && ten);
        const QPointF tenAt = ten->pos();
        // Formations that all equal the old ones move no table tile.
        t.relay(u"robot1 58 63 57 28 2400 20 57 43 47 51 59 57 53 18 32 40 66 0"_s);
        QCOMPARE(ten->pos(), tenAt);
        QCOMPARE(t.tableTile(2400), joker);
        // A joker moved keeps its tile and takes its new value; the tile it stood for comes in new.
        t.relay(u"robot2 58 63 57 20 24 28 57 43 47 51 5500 59 57 53 18 32 40 8 66 0"_s);
        QCOMPARE(t.tableTile(5500), joker);
        QCOMPARE(joker->getValue(), 13);
        QCOMPARE(joker->getColor(), 3);
        QCOMPARE(ten->pos(), tenAt);
        QVERIFY(t.tableTile(24));
        QVERIFY(t.tableTile(24) != joker);
    }

    void newTilesShowAtTheMoversSeatFirst() {
        Table t;
        t.resume(Doc{});
        t.game->elAMutat(
            u"robot2 58 63 57 20 24 28 3200 57 43 47 51 57 9 13 17 59 57 53 18 32 40 66 0"_s.split(u' '));
        // The draw and stage 1 run; stage 2 makes four tiles and lines them up at robot2's seat point.
        const size_t before = t.game->tiles().size();
        for (int i = 0; i < 40 && t.game->tiles().size() == before; ++i) {
            t.now += 50;
            t.queue.tick();
        }
        QCOMPARE(t.game->tiles().size(), before + 4);
        for (int i = 0; i < 6; ++i) {
            t.now += 50;
            t.queue.tick();
        }
        const QPointF seat = GameManager::seatPoint(t.game->seats()->getPlayerDesignPos(u"robot2"_s));
        QCOMPARE(seat, QPointF(700, 160));
        for (size_t i = 0; i < 4; ++i) {
            Tile* tile = t.game->tiles()[before + i];
            QCOMPARE(tile->pos(), seat + QPointF(qreal(i) * (Constants::TILE_WIDTH + 3), 0));
            QVERIFY(!tile->enabled());
        }
        t.settle();
        QCOMPARE(t.tableSets(), (QStringList{u"20 24 28 3200"_s, u"43 47 51"_s, u"9 13 17"_s}));
    }

    void myOwnRelayedMoveOnlyUpdatesMySeat() {
        Table t;
        t.resume(Doc{});
        const QStringList table = t.tableSets();
        const QString strip = t.strip();
        t.game->meldButton()->setEnabled(true);
        t.relay(u"player1 58 63 57 20 24 28 59 57 53 18 32 40 66 0 64 120 3"_s);
        QCOMPARE(t.seat(ME)->score(), 120);
        QCOMPARE(t.seat(ME)->gameCount(), 3);
        QCOMPARE(t.tableSets(), table);
        QCOMPARE(t.strip(), strip);
        QVERIFY(!t.game->meldButton()->isEnabled());
        // Any move relayed while I am on turn leaves my board alone too; its score still shows.
        t.game->currentTurn(ME);
        t.run();
        t.relay(u"robot1 58 63 57 20 24 28 59 57 53 18 32 40 66 0 64 64 2"_s);
        QCOMPARE(t.seat(u"robot1"_s)->score(), 64);
        QCOMPARE(t.strip(), strip);
    }

    void blocksAndMovesThatCannotBeReplayed() {
        Table t;
        t.resume(Doc{});
        const QStringList table = t.tableSets();
        // The hand-tiles block shows the mover's tiles; the rest is replayed unchanged.
        t.relay(u"robot1 58 63 57 20 24 28 57 43 47 51 59 57 53 18 32 40 66 0 67 2 8 13 64 5 1"_s);
        QCOMPARE(t.seat(u"robot1"_s)->sideTilesShown(), (QList<int>{8, 13}));
        QCOMPARE(t.seat(u"robot1"_s)->score(), 5);
        QCOMPARE(t.strip(), u"53 18 32 40"_s);
        // The relayed time-out stops the timer and replays nothing.
        t.game->currentTurn(u"robot2"_s);
        t.run();
        QVERIFY(t.seat(u"robot2"_s)->timer()->isRunning());
        QTest::ignoreMessage(QtInfoMsg, "a relayed move that cannot be replayed was skipped");
        t.relay(u"robot2 timeout"_s);
        QVERIFY(!t.seat(u"robot2"_s)->timer()->isRunning());
        QCOMPARE(t.tableSets(), table);
        QCOMPARE(t.strip(), u"53 18 32 40"_s);
        // Doubles marks: at most seven.
        t.relay(u"robot3 changeDoubles 8 12 16 20 24 28 32 36 40"_s);
        QCOMPARE(t.seat(u"robot3"_s)->doublesShown(), 7);
    }

    void moverWithoutASeatPanel_data() { tables(); }
    void moverWithoutASeatPanel() {
        QFETCH(bool, connected);
        const auto t = makeTable(connected);
        t->resume(Doc{});
        QCOMPARE(t->game->seats()->getPlayerDesignPos(u"ghost"_s), -1);
        QCOMPARE(GameManager::seatPoint(-1), QPointF(700, 200));
        t->relay(u"ghost 58 63 57 20 24 28 57 43 47 51 57 9 13 17 59 57 53 18 44 66 32"_s);
        QCOMPARE(t->tableSets(), (QStringList{u"20 24 28"_s, u"43 47 51"_s, u"9 13 17"_s}));
        QCOMPARE(t->strip(), u"53 18 44"_s);
        QCOMPARE(int(t->game->tiles().size()), t->boardTiles());
    }

    void relayedMoveWhileTheOnlyRackTileIsDragged_data() { tables(); }
    void relayedMoveWhileTheOnlyRackTileIsDragged() {
        QFETCH(bool, connected);
        const auto t = makeTable(connected);
        Doc doc;
        doc.inHands = u"8"_s;
        t->resume(doc);
        Tile* tile = t->rackTile(8);
        QVERIFY(tile && tile->enabled());
        t->game->tilePressed(tile, tile->pos() + QPointF(5, 5));
        t->game->pointerMoved(QPointF(300, 400));
        QCOMPARE(t->game->draggedTile(), tile);
        t->relay(u"robot1 58 63 57 20 24 28 57 43 47 51 59 57 53 18 32 40 66 0"_s);
        const auto rack = t->game->snapshot()->area(BoardArea::HANDS_AREA);
        QVERIFY(rack && !rack->structures_arr.empty());
        QCOMPARE(rack->structures_arr.front()->tiles_arr.back().data(), tile);
        t->game->tileReleased(tile);
        t->settle();
        QCOMPARE(t->rack(), u"8"_s);
        QCOMPARE(t->strip(), u"53 18 32 40"_s);
        // Nothing of this goes to the server.
        if (auto* c = dynamic_cast<ConnectedTable*>(t.get())) {
            QVERIFY(c->server.quietFor(100));
            QVERIFY(c->sent.isEmpty());
        }
    }

    // Resumes as the connection brings them: after the seats of a "context", a second resume at the same
    // table, a wall of 0 that the next discard refills, a table of two.
    void resumesThroughTheConnection_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QString>("move"); // relayed after the resume; empty: none
        QTest::addColumn<int>("seats");
        QTest::addColumn<QString>("rack");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("wallCount");
        const QString four = u"context 0 player1 1 robot1 2 robot2 3 robot3"_s;
        const QStringList base{u"20 24 28"_s, u"43 47 51"_s};
        Doc second;
        second.inHands = u"4 8"_s;
        second.area1 = QStringList{u"9 13 17"_s};
        second.discard = u"53"_s;
        second.wall = u"12"_s;
        QTest::newRow("a second resume at the same table")
            << four << QStringList{Doc{}.text(), second.text()} << QString() << 4 << "4 8"
            << QStringList{u"9 13 17"_s} << "53" << 14;
        Doc empty;
        empty.wall = u"0"_s;
        QTest::newRow("a wall of 0, refilled by the next discard")
            << four << QStringList{empty.text()}
            << "robot1 58 63 57 20 24 28 32 57 43 47 51 59 57 53 18 44 66 32" << 4
            << "4 8 12 21 21 30 30 44 45 46 300" << QStringList{u"20 24 28 32"_s, u"43 47 51"_s} << "53" << 5;
        Doc two;
        two.players = 2;
        QTest::newRow("two players") << u"context 0 player1 1 robot1"_s << QStringList{two.text()}
                                     << QString() << 2 << "4 8 12 21 21 30 30 44 45 46 300" << base
                                     << "53 18 32" << 22;
    }
    void resumesThroughTheConnection() {
        QFETCH(QString, context);
        QFETCH(QStringList, documents);
        QFETCH(QString, move);
        QFETCH(int, seats);
        QFETCH(QString, rack);
        QFETCH(QStringList, table);
        QFETCH(QString, strip);
        QFETCH(int, wallCount);
        ConnectedTable t;
        for (const QString& document : documents)
            t.send({context, u"rezumat "_s + document});
        if (!move.isEmpty())
            t.relay(move);
        QCOMPARE(t.game->seats()->getPlayerNum(), seats);
        QCOMPARE(t.rack(), rack);
        QCOMPARE(t.tableSets(), table);
        QCOMPARE(t.strip(), strip);
        QCOMPARE(t.game->wall()->getTilesNumber(), wallCount);
        QCOMPARE(int(t.game->tiles().size()), t.boardTiles());
        QVERIFY(t.sent.isEmpty());
    }

    // "mutare robot2 timeout": robot2's timer stops, nothing is replayed, and the time-out window offers
    // the claim, whose button sends it.
    void relayedTimeOutThroughTheConnection() {
        ConnectedTable t;
        t.resume(Doc{});
        t.send(u"eLaMutare robot2"_s);
        QVERIFY(t.seat(u"robot2"_s)->timer()->isRunning());
        const QStringList table = t.tableSets();
        QTest::ignoreMessage(QtInfoMsg, "a relayed move that cannot be replayed was skipped");
        t.send(u"mutare robot2 timeout"_s);
        QVERIFY(!t.seat(u"robot2"_s)->timer()->isRunning());
        QCOMPARE(t.tableSets(), table);
        QCOMPARE(t.strip(), u"53 18 32"_s);
        auto* box = t.windows()->window(WindowManager::Window::TimeOut);
        QVERIFY(box->isVisible());
        emit box->buttons().first()->clicked();
        QCOMPARE(t.clientLine(), std::optional<QString>(u"mutare wintimeout"_s));
    }

    // "deconectat" and "reconectReiaJoc" in the doubles phase, and out of it on my turn and off it; then my
    // time-out sends what the turn allows.
    void disconnectionThroughTheConnection_data() {
        QTest::addColumn<QString>("fromWall");
        QTest::addColumn<QString>("turn");
        QTest::addColumn<bool>("wall");    // the wall responds after the reconnection
        QTest::addColumn<QString>("sent"); // the start of what my time-out sends; empty: nothing
        QTest::newRow("the doubles phase, my turn") << "0" << ME << false << "mutare changeDoubles";
        QTest::newRow("my turn before the draw") << "33" << ME << true << "mutare 58 63 57 ";
        QTest::newRow("another's turn") << "33" << u"robot1"_s << false << QString();
    }
    void disconnectionThroughTheConnection() {
        QFETCH(QString, fromWall);
        QFETCH(QString, turn);
        QFETCH(bool, wall);
        QFETCH(QString, sent);
        ConnectedTable t;
        Doc doc;
        doc.fromWall = fromWall;
        t.resume(doc);
        t.send(u"eLaMutare "_s + turn);
        const bool doubles = fromWall == u"0"_s;
        QCOMPARE(t.game->doublesPanel()->isVisible(), doubles && turn == ME);
        t.send(u"deconectat robot2 30"_s);
        QVERIFY(!t.game->doublesPanel()->isVisible());
        QVERIFY(t.enabledTiles().isEmpty());
        QVERIFY(!t.game->wall()->wallEnabled());
        t.send(u"reconectReiaJoc"_s);
        QCOMPARE(t.game->wall()->wallEnabled(), wall);
        QVERIFY(t.rackTile(8)->enabled());
        QCOMPARE(t.game->lastDiscard()->enabled(), wall);
        t.game->seats()->dispatchGameData(u"timeout"_s);
        if (sent.isEmpty()) {
            t.run();
            QVERIFY(t.server.quietFor(200));
        } else {
            const auto line = t.clientLine();
            QVERIFY(line);
            QVERIFY2(line->startsWith(sent), qPrintable(*line));
        }
        QVERIFY(t.sent.isEmpty());
    }

    // The in-game banner through the lines: my join at a table where no game has begun shows it, the start
    // hides it (not for a spectator), the winner shows it, the next deal hides it, the clean-up hides it.
    void bannerThroughTheConnection_data() {
        QTest::addColumn<bool>("spectator");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("a player") << false << QStringList{u"unit"_s, u"show"_s, u"hide"_s,
                                                          u"show"_s, u"hide"_s, u"hide"_s};
        QTest::newRow("a spectator") << true << QStringList{u"unit"_s, u"show"_s, u"show"_s, u"hide"_s};
    }
    void bannerThroughTheConnection() {
        QFETCH(bool, spectator);
        QFETCH(QStringList, calls);
        auto t = std::make_unique<ConnectedTable>();
        QVERIFY(t->banner.calls.isEmpty());
        t->send({spectator ? u"spectator alatura player1 1500"_s : u"alatura player1 1500"_s,
                 u"alatura robot1 1500"_s, u"position 1 robot1"_s});
        if (!spectator)
            t->send(u"position 0 player1"_s);
        t->send({u"incepe"_s, u"castiga robot1"_s, u"indicatie roundEnd"_s});
        // A later join of mine, after the first game, shows nothing.
        t->send(u"alatura player1 1500"_s);
        t->window->cleanUp();
        QCOMPARE(t->banner.calls, calls);
    }

    void resumeSetsFlagsAndPhase_data() {
        QTest::addColumn<QString>("fromWall"); // "-": absent
        QTest::addColumn<QStringList>("area0");
        QTest::addColumn<QString>("discard");
        QTest::addColumn<bool>("doubles");
        QTest::addColumn<bool>("melded");
        QTest::addColumn<bool>("firstTurn");
        QTest::newRow("fromWall absent, nothing melded, empty strip")
            << "-" << QStringList{} << "" << true << false << true;
        QTest::newRow("fromWall 0") << "0" << QStringList{} << "53" << true << false << false;
        QTest::newRow("a tile to draw, my meld on the table")
            << "33" << QStringList{u"36 37 38"_s} << "53 18" << false << true << false;
    }
    void resumeSetsFlagsAndPhase() {
        QFETCH(QString, fromWall);
        QFETCH(QStringList, area0);
        QFETCH(QString, discard);
        QFETCH(bool, doubles);
        QFETCH(bool, melded);
        QFETCH(bool, firstTurn);
        Table t;
        Doc doc;
        doc.fromWall = fromWall == u"-"_s ? std::nullopt : std::optional<QString>(fromWall);
        doc.area0 = area0;
        doc.discard = discard;
        t.resume(doc);
        QCOMPARE(t.game->gameState() == Constants::CHANGE_DOUBLES, doubles);
        QCOMPARE(Flags::_myFirstMelded(), melded);
        QCOMPARE(Flags::_firstTurn(), firstTurn);
        if (!discard.isEmpty()) {
            QCOMPARE(t.game->firstDiscard()->stripCode(), discard.section(u' ', 0, 0).toInt());
            QCOMPARE(t.game->lastDiscard()->stripCode(), discard.section(u' ', -1).toInt());
        }
        QCOMPARE(t.game->announcedWallTile(), fromWall == u"33"_s ? 33 : 0);
        // Only my rack responds after a resume.
        for (Tile* tile : t.game->tiles())
            QCOMPARE(tile->enabled(), tile->turnState() == TurnState::FROM_HANDS);
        QVERIFY(!t.game->wall()->wallEnabled());
        // My next turn opens the doubles panel in the phase, else the wall.
        t.game->currentTurn(ME);
        t.run();
        QCOMPARE(t.game->doublesPanel()->isVisible(), doubles);
        QCOMPARE(t.game->wall()->wallEnabled(), !doubles);
    }

    void secondResumeAndOddDocuments() {
        Table t;
        t.resume(Doc{});
        QCOMPARE(int(t.game->tiles().size()), 11 + 3 + 6);
        // A second resume replaces the board; it does not add to it.
        Doc second;
        second.inHands = u"4 8"_s;
        second.area1 = QStringList{u"9 13 17"_s};
        t.resume(second);
        QCOMPARE(int(t.game->tiles().size()), 2 + 3 + 3);
        QCOMPARE(t.tableSets(), QStringList{u"9 13 17"_s});
        QCOMPARE(t.rack(), u"4 8"_s);
        QCOMPARE(int(t.game->tiles().size()), t.boardTiles());
        // A wall of 0 gives the empty lay-out: the next discard refills it.
        Doc empty;
        empty.wall = u"0"_s;
        t.resume(empty);
        QCOMPARE(t.game->wall()->getTilesNumber(), 1);
        // An illegal code drops the resume whole.
        const QString before = t.rack();
        Doc bad;
        bad.inHands = u"4 77"_s;
        QTest::ignoreMessage(QtInfoMsg, "a resume holding an illegal code was dropped");
        t.resume(bad);
        QCOMPARE(t.rack(), before);
        QCOMPARE(int(t.game->tiles().size()), 11 + 3 + 6);
    }

    void resumeThroughTheScreenWithTwoPlayers() {
        qint64 now = 0;
        Sequencer timed([&now] { return now; });
        Sequencer::ScopedInstance scoped(&timed);
        util::Lang::populateLang(util::Lang::EN_LANG);
        GameProperties::reset();
        GameProperties::_numeUtl = ME;
        shelltest::FakeWebService web;
        platform::HttpClient::ScopedInstance installedWeb(&web);
        shot::Stage stage;
        auto* screen = new DisplayManager;
        stage.layer().addChild(screen);
        Doc doc;
        doc.players = 2;
        screen->messageFromServer(u"context 0 player1 1 robot1"_s);
        screen->messageFromServer(u"rezumat "_s + doc.text());
        for (int i = 0; i < 5000 && !timed.isEmpty(); ++i) {
            now += 50;
            timed.tick();
        }
        auto* game = qobject_cast<GameManager*>(screen->controller());
        QVERIFY(game);
        QCOMPARE(game->seats()->getPlayerNum(), 2);
        QCOMPARE(game->seats()->player(u"robot1"_s)->score(), 10);
        QCOMPARE(int(game->tiles().size()), 11 + 3 + 6);
        screen->cleanUp();
        timed.removeSteps(screen);
    }

    void spectatorResumeLocksEverything() {
        Table t(true);
        Doc doc;
        doc.inHands = QString();
        t.resume(doc);
        QVERIFY(t.game->iAmSpectator());
        QVERIFY(t.enabledTiles().isEmpty());
        QVERIFY(!t.game->wall()->wallEnabled());
        // Moves are replayed for a spectator, whose seats' doubles marks go at every move.
        t.relay(u"robot1 changeDoubles 8 12"_s);
        QCOMPARE(t.seat(u"robot1"_s)->doublesShown(), 2);
        t.relay(u"robot2 58 63 57 20 24 28 57 43 47 51 59 57 53 18 32 40 66 0"_s);
        QCOMPARE(t.seat(u"robot1"_s)->doublesShown(), 0);
        QCOMPARE(t.strip(), u"53 18 32 40"_s);
        QVERIFY(t.enabledTiles().isEmpty());
    }

    void doublesPanelWidthsAndLine() {
        Table t;
        components::DoubleManager* panel = t.game->doublesPanel();
        QSignalSpy sent(panel, &platform::DisplayNode::gameEvent);
        panel->showChangeWindow({30, 21, 9, 21, 30, 9});
        QCOMPARE(panel->windowWidth(), 347.0);
        QCOMPARE(panel->sendButtonPos(), QPointF(157, 90));
        QCOMPARE(panel->placeTile(2)->getBigValue(), 9);
        QVERIFY(panel->placeTile(2)->isVisible());
        QVERIFY(!panel->placeTile(3)->isVisible());
        panel->toggle(0);
        panel->placeBox(2)->toggle(); // a tap on the box itself
        QCOMPARE(panel->getSelectedTiles(), (QList<int>{30, 9}));
        panel->onTimeout();
        QCOMPARE(t.sent, QStringList{u"mutare changeDoubles 30 9"_s});
        QVERIFY(!panel->isVisible());
        // The ticks stay as they were sent until the next showing.
        QCOMPARE(panel->getSelectedTiles(), (QList<int>{30, 9}));
        panel->showChangeWindow({8, 8});
        QCOMPARE(panel->windowWidth(), 300.0);
        QCOMPARE(panel->sendButtonPos(), QPointF(110, 90));
        QVERIFY(panel->getSelectedTiles().isEmpty());
        // Without pairs the window holds the text and the button alone.
        panel->showChangeWindow({3, 300, 4});
        QVERIFY(panel->isVisible());
        QVERIFY(!panel->placeTile(0)->isVisible());
        panel->onSendClick();
        QCOMPARE(t.sent.last(), u"mutare changeDoubles"_s);
    }

    void myDoublesTurnAndTheExchange() {
        Table t;
        Doc doc;
        doc.fromWall = u"0"_s;
        t.resume(doc);
        QCOMPARE(t.game->gameState(), Constants::CHANGE_DOUBLES);
        t.game->currentTurn(ME);
        t.run();
        components::DoubleManager* panel = t.game->doublesPanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->pairs(), (std::vector<int>{21, 30}));
        QVERIFY(!t.game->wall()->wallEnabled());
        panel->toggle(0);
        panel->toggle(1);
        // My seat's time-out sends what is ticked; a second one sends nothing more.
        t.game->seats()->dispatchGameData(u"timeout"_s);
        t.game->seats()->dispatchGameData(u"timeout"_s);
        QCOMPARE(t.sent, QStringList{u"mutare changeDoubles 21 30"_s});
        QCOMPARE(t.game->gameState(), Constants::GAME_ON);
        t.game->seats()->dispatchGameData(u"timeout"_s);
        t.run();
        QCOMPARE(t.sent.size(), 1);
        // 21 comes back as 21, 300 for a 30: the first 30 of my rack turns into a joker.
        Tile* thirty = t.rackTile(30);
        const QPointF at = thirty->pos();
        t.game->exchangeDoubles(u"21 300"_s);
        QCOMPARE(t.chat, QStringList{u"[system]: Changing your doubles got you: 5 red, joly"_s});
        QVERIFY(!thirty->isTileJoly());
        QTest::qWait(450);
        QVERIFY(!thirty->isFaceUp()); // turned over half-way
        QTRY_VERIFY_WITH_TIMEOUT(thirty->isTileJoly() && thirty->isFaceUp(), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(thirty->pos(), at, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(thirty->scaleX(), Constants::BOARD_SCALE, 1000);
        QCOMPARE(thirty->rackCode(), 300);
        QCOMPARE(t.rack(), u"4 8 12 21 21 30 44 45 46 300 300"_s);
    }

    void exchangeWithoutMyPairsOrCodes() {
        Table t;
        Doc doc;
        doc.fromWall = u"0"_s;
        t.resume(doc);
        t.relay(u"robot1 changeDoubles 8 12"_s);
        QCOMPARE(t.seat(u"robot1"_s)->doublesShown(), 2);
        // An empty payload leaves the phase and takes the marks away; no chat line.
        t.game->exchangeDoubles(QString());
        QCOMPARE(t.game->gameState(), Constants::GAME_ON);
        QCOMPARE(t.seat(u"robot1"_s)->doublesShown(), 0);
        QVERIFY(t.chat.isEmpty());
        // Codes for pairs I never sent in this phase flip nothing.
        t.game->changeDoubles();
        t.game->exchangeDoubles(u"40 44"_s);
        QCOMPARE(t.chat, QStringList{u"[system]: Changing your doubles got you:"_s});
        QTest::qWait(1300);
        QCOMPARE(t.rack(), u"4 8 12 21 21 30 30 44 45 46 300"_s);
    }

    void disconnectionAndReconnection() {
        Table t;
        Doc doc;
        doc.fromWall = u"0"_s;
        t.resume(doc);
        t.game->currentTurn(ME);
        t.run();
        QVERIFY(t.game->doublesPanel()->isVisible());
        // A disconnection in the doubles phase hides the panel and locks my rack.
        t.game->playerDisconnected(u"robot2"_s);
        QVERIFY(!t.game->doublesPanel()->isVisible());
        QVERIFY(t.enabledTiles().isEmpty());
        t.game->playerReconnected();
        t.run();
        QVERIFY(!t.game->wall()->wallEnabled());
        QVERIFY(t.rackTile(8)->enabled());

        // Out of the phase: on my turn before the draw the wall, my rack and the last discard respond.
        Table u;
        u.resume(Doc{});
        u.game->currentTurn(ME);
        u.run();
        u.game->playerDisconnected(u"robot2"_s);
        QVERIFY(u.enabledTiles().isEmpty());
        QVERIFY(!u.game->wall()->wallEnabled());
        u.game->playerReconnected();
        u.run();
        QVERIFY(u.game->wall()->wallEnabled());
        QVERIFY(u.rackTile(8)->enabled());
        QVERIFY(u.game->lastDiscard()->enabled());
        // Another player on turn: only my rack.
        u.game->currentTurn(u"robot1"_s);
        u.run();
        u.game->playerDisconnected(u"robot1"_s);
        u.game->playerReconnected();
        u.run();
        QVERIFY(!u.game->wall()->wallEnabled());
        QVERIFY(u.rackTile(8)->enabled());
        QVERIFY(!u.game->lastDiscard()->enabled());
        QVERIFY(u.game->gameStarted());
    }

    void theInGameBanner() {
        {
            Table t; // I joined a table where no game had begun, then the game started
            QCOMPARE(t.banner.calls, (QStringList{u"unit"_s, u"show"_s, u"hide"_s}));
            t.banner.calls.clear();
            t.game->gameWinner(u"robot1"_s);
            QCOMPARE(t.banner.calls, QStringList{u"show"_s});
            t.game->roundEnd();
            QCOMPARE(t.banner.calls, (QStringList{u"show"_s, u"hide"_s}));
            // After the first game a later join shows no banner.
            t.banner.calls.clear();
            t.game->joinGame(ME, 1500, false);
            QVERIFY(t.banner.calls.isEmpty());
            t.game->cleanUp();
            QCOMPARE(t.banner.calls, QStringList{u"hide"_s});
        }
        Table s(true);
        QCOMPARE(s.banner.calls, (QStringList{u"unit"_s, u"show"_s}));
        s.game->gameWinner(u"robot1"_s);
        s.game->roundEnd();
        QCOMPARE(s.banner.calls, (QStringList{u"unit"_s, u"show"_s, u"show"_s}));
    }

    void languageChange() {
        Table t;
        t.game->doublesPanel()->showChangeWindow({8, 8});
        util::Lang::populateLang(util::Lang::RO_LANG);
        t.game->updateLang();
        QCOMPARE(t.game->meldButton()->label(), u"inchid"_s);
        QCOMPARE(t.game->doublesPanel()->sendButton()->label(), u"trimite"_s);
        QVERIFY(t.game->doublesPanel()->text().startsWith(u"Ai duble!"_s));
        util::Lang::populateLang(util::Lang::EN_LANG);
    }
};

QTEST_MAIN(TestOpponents)
#include "tst_opponents.moc"
