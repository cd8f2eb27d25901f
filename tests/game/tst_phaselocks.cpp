// The phase locks as one table: a turn phase or occasion over a snapshot fixture gives the set of tiles
// (and the wall) that respond.
#include "game/joc/PhaseLocks.h"
#include "game/joc/components/rummy/TileModel.h"
#include "support/Warnings.h"

#include <QtTest>

#include <map>
#include <memory>

using namespace game::joc;
using namespace Qt::Literals::StringLiterals;
using game::joc::components::rummy::TileModel;
using game::joc::components::rummy::TurnState;

namespace {

// Rack r1 r2; strip s0 (the fixed first discard) s1 s2 (the last); on the table a plain run a b c, a
// formation with a joker laid in an earlier turn (jo d e) and one with a joker I laid this turn (jm f g).
struct Fixture {
    std::map<QString, std::unique_ptr<TileModel>> tiles;
    locks::LockBoard board;

    TileModel* make(const QString& name, TurnState state, bool joly = false) {
        auto tile = std::make_unique<TileModel>(joly ? 3 : 20, joly);
        tile->setTurnState(state);
        TileModel* raw = tile.get();
        tiles[name] = std::move(tile);
        board.all.push_back(raw);
        return raw;
    }

    explicit Fixture(bool oneDiscard, bool enabled) {
        board.hasSnapshot = true;
        board.rack = {make(u"r1"_s, TurnState::FROM_HANDS), make(u"r2"_s, TurnState::FROM_HANDS)};
        board.strip = {make(u"s0"_s, TurnState::FROM_DISCARD)};
        if (!oneDiscard) {
            board.strip.push_back(make(u"s1"_s, TurnState::FROM_DISCARD));
            board.strip.push_back(make(u"s2"_s, TurnState::FROM_DISCARD));
        }
        board.firstDiscard = board.strip.front();
        board.lastDiscard = board.strip.back();
        board.table.push_back({make(u"a"_s, TurnState::FROM_TABLE), make(u"b"_s, TurnState::FROM_TABLE),
                               make(u"c"_s, TurnState::FROM_TABLE)});
        board.table.push_back({make(u"jo"_s, TurnState::FROM_TABLE, true),
                               make(u"d"_s, TurnState::FROM_TABLE), make(u"e"_s, TurnState::FROM_TABLE)});
        // My joker laid this turn still counts as a rack tile of the snapshot.
        TileModel* jm = make(u"jm"_s, TurnState::FROM_HANDS, true);
        board.rack.push_back(jm);
        board.table.push_back({jm, make(u"f"_s, TurnState::FROM_TABLE), make(u"g"_s, TurnState::FROM_TABLE)});
        for (TileModel* tile : board.all)
            tile->setEnabled(enabled);
        board.wall = enabled;
    }

    QString responding() const {
        QStringList names;
        if (board.wall)
            names << u"wall"_s;
        for (const auto& [name, tile] : tiles)
            if (tile->enabled())
                names << name;
        names.sort();
        return names.join(u' ');
    }
};

QString sorted(const QString& names) {
    QStringList list = names.split(u' ', Qt::SkipEmptyParts);
    list.sort();
    return list.join(u' ');
}

} // namespace

class TestPhaseLocks : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void occasions_data() {
        QTest::addColumn<QString>("occasion");
        QTest::addColumn<bool>("oneDiscard");
        QTest::addColumn<bool>("startEnabled");
        QTest::addColumn<QString>("responding");

        // Before my draw: the wall, my rack and the last discard; never the first discard.
        QTest::newRow("not drawn") << u"unlock not-drawn"_s << false << true << u"wall r1 r2 jm s2"_s;
        QTest::newRow("not drawn, one discard")
            << u"unlock not-drawn"_s << true << true << u"wall r1 r2 jm"_s;
        // After the draw without a first meld: rack and table, not the strip; the earlier joker locks its
        // formation whole, mine does not.
        QTest::newRow("drawn, no meld") << u"unlock drawn"_s << false << false << u"r1 r2 jm a b c f g"_s;
        QTest::newRow("drawn, no meld, strip was open")
            << u"unlock drawn"_s << false << true << u"wall r1 r2 jm a b c f g"_s;
        QTest::newRow("drawn, melded")
            << u"unlock melded"_s << false << false << u"r1 r2 jm a b c f g s1 s2"_s;
        QTest::newRow("lock everything") << u"lock"_s << false << true << u""_s;
        QTest::newRow("my turn begins") << u"turn mine"_s << false << false << u"wall s2"_s;
        QTest::newRow("my turn begins, drawn") << u"turn mine drawn"_s << false << false << u""_s;
        QTest::newRow("another's turn")
            << u"turn other"_s << false << true << u"wall r1 r2 jm a b c d e jo f g s0"_s;
        // Rearranging the rack: before my draw the last discard responds again; during another's turn the
        // strip stays locked.
        QTest::newRow("drop before draw") << u"drop mine not-drawn"_s << false << false << u"r1 r2 jm s2"_s;
        QTest::newRow("drop, another's turn") << u"drop other"_s << false << false << u"r1 r2 jm"_s;
        QTest::newRow("drop, drawn, melded")
            << u"drop mine melded"_s << false << false << u"r1 r2 jm s1 s2"_s;
        QTest::newRow("drop, drawn, no meld") << u"drop mine drawn"_s << false << false << u"r1 r2 jm"_s;
        // A drag spares the dragged tile only.
        QTest::newRow("drag r1") << u"drag r1"_s << false << true << u"wall r1 a b c d e jo f g s0"_s;
    }
    void occasions() {
        QFETCH(QString, occasion);
        QFETCH(bool, oneDiscard);
        QFETCH(bool, startEnabled);
        QFETCH(QString, responding);

        Fixture f(oneDiscard, startEnabled);
        const QStringList w = occasion.split(u' ');
        const auto phaseOf = [](const QString& word) {
            if (word == u"melded"_s)
                return locks::TurnPhase::DrawnMelded;
            if (word == u"drawn"_s)
                return locks::TurnPhase::DrawnNotMelded;
            return locks::TurnPhase::NotDrawn;
        };
        if (w[0] == u"unlock"_s) {
            locks::unlockByPhase(f.board, phaseOf(w[1]));
        } else if (w[0] == u"lock"_s) {
            locks::lockInterface(f.board);
        } else if (w[0] == u"turn"_s) {
            locks::turnBegins(f.board, w[1] == u"mine"_s, w.value(2) == u"drawn"_s);
        } else if (w[0] == u"drop"_s) {
            TileModel* dropped = f.tiles.at(u"r1"_s).get();
            locks::postDrop(f.board, dropped, w[1] == u"mine"_s, phaseOf(w.value(2)));
        } else if (w[0] == u"drag"_s) {
            TileModel* dragged = f.tiles.at(w[1]).get();
            locks::lockHands(f.board, dragged);
            locks::lockDiscard(f.board, dragged);
        }
        QCOMPARE(f.responding(), sorted(responding));
    }

    void phaseFromFlags() {
        QCOMPARE(locks::turnPhase(false, true), locks::TurnPhase::NotDrawn);
        QCOMPARE(locks::turnPhase(true, true), locks::TurnPhase::DrawnMelded);
        QCOMPARE(locks::turnPhase(true, false), locks::TurnPhase::DrawnNotMelded);
    }

    void withoutSnapshotTheRackAndStripStay() {
        Fixture f(false, false);
        f.board.setSnapshot(nullptr);
        locks::unlockHands(f.board);
        QCOMPARE(f.responding(), QString());
    }
};

QTEST_MAIN(TestPhaseLocks)
#include "tst_phaselocks.moc"
