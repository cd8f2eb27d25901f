// The plain diffs behind the replay of another player's move and the doubles exchange: the blocks of a
// relayed move, the draw from the strip, the strip tiles taken, the table's formations and the pairs.
#include "protocol/rummy/Doubles.h"
#include "protocol/rummy/RelayedMove.h"
#include "protocol/rummy/TileCode.h"
#include "support/Warnings.h"

#include <QTest>

using namespace protocol::rummy;

namespace {

using Codes = std::vector<int>;

// Results are compared as joined text, so a failing row prints the whole list. An empty list gives
// an empty string.
QString text(const Codes& codes) {
    QStringList words;
    for (const int code : codes)
        words << QString::number(code);
    return words.join(u' ');
}

// A template, so that index lists of different integer types can share it.
template <typename T> QString indices(const std::vector<T>& list) {
    QStringList words;
    for (const T i : list)
        words << QString::number(i);
    return words.join(u' ');
}

// Skipping empty parts turns "" into an empty list; otherwise it would become a list holding one
// 0. A word that is not a number also becomes 0, because toInt gives 0 on failure.
Codes codes(const QString& words) {
    Codes out;
    for (const QString& w : words.split(u' ', Qt::SkipEmptyParts))
        out.push_back(w.toInt());
    return out;
}

// Formations separated by "|"; in old formations a "j" marks a joker's entry ("j2600", "j0").
std::vector<RelayedMove::OldFormation> oldFormations(const QString& text) {
    // Example: "22 j2600 30|43 47 51" gives two formations, the first with entries {22, false},
    // {2600, true}, {30, false}.
    std::vector<RelayedMove::OldFormation> out;
    for (const QString& f : text.split(u'|', Qt::SkipEmptyParts)) {
        RelayedMove::OldFormation formation;
        for (QString w : f.split(u' ', Qt::SkipEmptyParts)) {
            const bool joly = w.startsWith(u'j');
            // The mark has to go before toInt, which would read "j2600" as 0. The loop takes each
            // word by value because it is edited here.
            if (joly)
                w.remove(0, 1);
            formation.push_back({w.toInt(), joly});
        }
        out.push_back(formation);
    }
    return out;
}

// New formations are bare codes without a joker mark, unlike the old ones. Empty parts are
// skipped, so a row cannot express an empty formation.
std::vector<Codes> newFormations(const QString& text) {
    std::vector<Codes> out;
    for (const QString& f : text.split(u'|', Qt::SkipEmptyParts))
        out.push_back(codes(f));
    return out;
}

// Written as value:formation:entry:retold. A formation of -1 means the joker came from no old
// formation.
QString jokers(const std::vector<RelayedMove::JokerSource>& sources) {
    QStringList out;
    for (const auto& s : sources)
        out << QStringLiteral("%1:%2:%3:%4").arg(s.value).arg(s.formation).arg(s.entry).arg(s.retold ? 1 : 0);
    return out.join(u' ');
}

} // namespace

class TestRelayedMove : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // The move runs through 66 and the word after it. Behind it may follow, in either order, 64
    // with score and games, and 67 with a count and that many codes. The first word that opens no
    // complete block sends itself and the rest to stray.
    void blocksAreReadByPosition_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("score"); // -1: none
        QTest::addColumn<int>("games");
        QTest::addColumn<QString>("hands"); // "-": none
        QTest::addColumn<QString>("stray");
        QTest::newRow("score block after the 66 value")
            << "58 63 57 22 26 30 57 43 47 51 57 36 37 38 59 57 53 18 32 66 0 64 120 3"
            << "58 63 57 22 26 30 57 43 47 51 57 36 37 38 59 57 53 18 32 66 0" << 120 << 3 << "-"
            << "";
        QTest::newRow("both blocks") << "58 63 57 22 26 30 59 57 53 18 44 66 40 64 95 2 67 2 5 9"
                                     << "58 63 57 22 26 30 59 57 53 18 44 66 40" << 95 << 2 << "5 9"
                                     << "";
        QTest::newRow("blocks swapped") << "58 63 59 57 53 18 66 0 67 2 5 9 64 95 2"
                                        << "58 63 59 57 53 18 66 0" << 95 << 2 << "5 9"
                                        << "";
        // The second 64 is the score because of its place. Searching the words for 64 instead of
        // stepping block by block would go wrong here and in the next row.
        QTest::newRow("a score of 64") << "58 63 59 57 53 66 0 64 64 3"
                                       << "58 63 59 57 53 66 0" << 64 << 3 << "-"
                                       << "";
        QTest::newRow("games 64") << "58 63 59 57 53 66 0 64 10 64"
                                  << "58 63 59 57 53 66 0" << 10 << 64 << "-"
                                  << "";
        // A count larger than what is left is cut to the codes present: 9 is announced, 5 and 9
        // are read, and nothing becomes stray.
        QTest::newRow("a count of 9 over two codes") << "58 63 59 57 53 66 0 67 9 5 9"
                                                     << "58 63 59 57 53 66 0" << -1 << -1 << "5 9"
                                                     << "";
        // 70 opens no block, so reading stops there. The 67 1 8 behind it stays stray and is not
        // taken as a hand block, which is why hands is "-".
        QTest::newRow("trailing words end the reading") << "58 63 59 57 53 66 0 64 1 2 70 67 1 8"
                                                        << "58 63 59 57 53 66 0" << 1 << 2 << "-"
                                                        << "70 67 1 8";
        // A score block needs both its words. With only 7 there, score and games both stay unset
        // and the pair 64 7 goes to stray whole.
        QTest::newRow("a score block cut short") << "58 63 59 57 53 66 0 64 7"
                                                 << "58 63 59 57 53 66 0" << -1 << -1 << "-"
                                                 << "64 7";
        // A hand block with count 0 is present but empty, which differs from no block at all: ""
        // here against "-" in the rows without one.
        QTest::newRow("an empty hand block") << "58 63 59 57 53 66 0 67 0"
                                             << "58 63 59 57 53 66 0" << -1 << -1 << ""
                                             << "";
        QTest::newRow("the relayed time-out") << "timeout"
                                              << "timeout" << -1 << -1 << "-"
                                              << "";
        // Without a 66 the move ends where the first block starts, so the 64 still opens a score
        // block.
        QTest::newRow("no 66, a score block") << "timeout 64 30 1"
                                              << "timeout" << 30 << 1 << "-"
                                              << "";
        // The 66 stays in the move even as the last word; refusing such a move is not the task of
        // readBlocks.
        QTest::newRow("a 66 without its value") << "58 63 59 57 53 66"
                                                << "58 63 59 57 53 66" << -1 << -1 << "-"
                                                << "";
    }
    void blocksAreReadByPosition() {
        QFETCH(QString, words);
        QFETCH(QString, move);
        QFETCH(int, score);
        QFETCH(int, games);
        QFETCH(QString, hands);
        QFETCH(QString, stray);
        const RelayedMove::Blocks blocks = RelayedMove::readBlocks(words.split(u' '));
        QCOMPARE(blocks.move.join(u' '), move);
        // The optionals are mapped to -1 for the table, so no row may use -1 as a real score or
        // number of games.
        QCOMPARE(blocks.score.value_or(-1), score);
        QCOMPARE(blocks.games.value_or(-1), games);
        QCOMPARE(blocks.handCodes ? text(*blocks.handCodes) : QStringLiteral("-"), hands);
        QCOMPARE(blocks.stray.join(u' '), stray);
    }

    // The search runs from the last discard back and stops before index 0, so the first discard is
    // never found even when it matches.
    void drawSourceIsSearchedFromTheEnd_data() {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("index"); // -1: none
        QTest::newRow("the last discard") << "20 30 40" << 40 << 2;
        // 30 lies at 1 and 3; coming from the end, 3 is met first.
        QTest::newRow("the later of two equal tiles") << "20 30 44 30 8" << 30 << 3;
        QTest::newRow("a joker by 300") << "20 300 40" << 300 << 1;
        QTest::newRow("never the first discard") << "20 30" << 20 << -1;
        QTest::newRow("not in the strip") << "20 30" << 44 << -1;
        QTest::newRow("an empty strip") << "" << 44 << -1;
    }
    void drawSourceIsSearchedFromTheEnd() {
        QFETCH(QString, strip);
        QFETCH(int, value);
        QFETCH(int, index);
        const auto found = RelayedMove::drawSource(codes(strip), value);
        // The cast gives both branches of the conditional the type int, so that -1 can stand for
        // "none".
        QCOMPARE(found ? int(*found) : -1, index);
    }

    // The result holds positions in the old strip whose tile has no partner in the new one. The
    // new strip ends with the mover's own discard, which normally matches nothing old.
    void stripTilesTaken_data() {
        QTest::addColumn<QString>("oldStrip");
        QTest::addColumn<QString>("newStrip");
        QTest::addColumn<QString>("taken");
        QTest::newRow("old plus one") << "20 30 40"
                                      << "20 30 40 44"
                                      << "";
        QTest::newRow("the last discard taken") << "20 30 40"
                                                << "20 30 44"
                                                << "2";
        // 20 strikes position 0 and 40 strikes position 2. What stays unstruck is 30, 8 and 12, at
        // 1, 3 and 4.
        QTest::newRow("several taken by a melded mover") << "20 30 40 8 12"
                                                         << "20 40 44"
                                                         << "1 3 4";
        QTest::newRow("a joker taken, written 300") << "20 300 40"
                                                    << "20 40 44"
                                                    << "1";
        QTest::newRow("a joker kept by its 300") << "20 300 40"
                                                 << "20 300 44"
                                                 << "2";
        // One new code strikes one old tile, the first equal one. The single 30 strikes position
        // 1, so the second 30 at position 2 counts as taken; striking by value alone would lose
        // it.
        QTest::newRow("equal codes strike the first") << "20 30 30"
                                                      << "20 30 44"
                                                      << "2";
        QTest::newRow("only the discard left") << "20 30"
                                               << "44"
                                               << "0 1";
    }
    void stripTilesTaken() {
        QFETCH(QString, oldStrip);
        QFETCH(QString, newStrip);
        QFETCH(QString, taken);
        QCOMPARE(indices(RelayedMove::takenFromStrip(codes(oldStrip), codes(newStrip))), taken);
    }

    // Equal formations are paired off first. unmatched then holds the positions of old formations
    // without a partner, changed those of new ones, and only these are searched for new tiles and
    // jokers.
    void formationsAreDiffed_data() {
        QTest::addColumn<QString>("oldForms");
        QTest::addColumn<QString>("newForms");
        QTest::addColumn<QString>("unmatched");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("newTiles");
        QTest::addColumn<QString>("jokerSources");
        // Equality ignores both the order of the formations and the order of tiles inside one, so
        // a mere rearrangement yields an empty diff.
        QTest::newRow("all equal, in another order and tile order") << "22 26 30|43 47 51"
                                                                    << "47 43 51|22 26 30"
                                                                    << ""
                                                                    << ""
                                                                    << ""
                                                                    << "";
        QTest::newRow("one extended") << "22 26 30|43 47 51"
                                      << "22 26 30|43 47 51 55"
                                      << "1"
                                      << "1"
                                      << "55"
                                      << "";
        // Two old formations become one. Their six tiles are pooled, so all tiles of the new
        // formation are accounted for and none is new.
        QTest::newRow("a formation removed into another") << "20 24 28|32 36 40"
                                                          << "20 24 28 32 36 40"
                                                          << "0 1"
                                                          << "0"
                                                          << ""
                                                          << "";
        // The real 26 replaces the joker, which moves to the other formation and now stands for
        // 55. 5500:0:1:1 says that it came from old formation 0, entry 1, and has changed its
        // value. As it was already on the table, it is missing from the new tiles.
        QTest::newRow("a joker moved to a new value") << "22 j2600 30|43 47 51"
                                                      << "22 26 30|43 47 51 5500"
                                                      << "0 1"
                                                      << "0 1"
                                                      << "26"
                                                      << "5500:0:1:1";
        // The value 2400 is found among the old jokers, so the joker keeps its entry and the last
        // field is 0.
        QTest::newRow("a joker keeps its value") << "20 j2400 28"
                                                 << "20 2400 28 32"
                                                 << "0"
                                                 << "0"
                                                 << "32"
                                                 << "2400:0:1:0";
        // Neither new value matches an old joker, so the leftover ones are handed out from the
        // back: 3200 gets the joker of formation 1, then 2200 the one of formation 0.
        QTest::newRow("the last old joker takes an unmatched value") << "j2000 24 28|j1000 14 18"
                                                                     << "24 28 3200|14 18 2200"
                                                                     << "0 1"
                                                                     << "0 1"
                                                                     << ""
                                                                     << "3200:1:0:1 2200:0:0:1";
        // No old joker is left to use, so this one is a new tile, listed by its plain code 300.
        // With formation -1, the entry is a position in the new tiles, here 0.
        QTest::newRow("a joker laid from the rack") << "20 24 28"
                                                    << "20 24 28 3200"
                                                    << "0"
                                                    << "0"
                                                    << "300"
                                                    << "3200:-1:0:1";
        // 2000 is matched exactly, which leaves no old joker for 900. Its 300 is put behind the
        // plain new tiles 32 14 18, hence entry 3, although the joker comes first in its
        // formation.
        QTest::newRow("an old joker matched, a new one made") << "j2000 24 28"
                                                              << "2000 24 28 32|900 14 18"
                                                              << "0"
                                                              << "0 1"
                                                              << "32 14 18 300"
                                                              << "2000:0:0:0 900:-1:3:1";
        // With no old formations there is nothing to compare against: all codes are passed on as
        // written, 3200 included, and no joker source is listed. Compare the 300 in the two rows
        // above.
        QTest::newRow("no old formations") << ""
                                           << "20 24 28|3200 36 40"
                                           << ""
                                           << "0 1"
                                           << "20 24 28 3200 36 40"
                                           << "";
        QTest::newRow("a new formation beside old ones") << "20 24 28"
                                                         << "20 24 28|44 45 46"
                                                         << ""
                                                         << "1"
                                                         << "44 45 46"
                                                         << "";
    }
    void formationsAreDiffed() {
        QFETCH(QString, oldForms);
        QFETCH(QString, newForms);
        QFETCH(QString, unmatched);
        QFETCH(QString, changed);
        QFETCH(QString, newTiles);
        QFETCH(QString, jokerSources);
        // Old formations come first. Swapping the arguments would report the tiles as removed
        // instead of laid, and only the old side carries joker marks.
        const auto diff = RelayedMove::diffFormations(oldFormations(oldForms), newFormations(newForms));
        QCOMPARE(indices(diff.unmatchedOld), unmatched);
        QCOMPARE(indices(diff.changedNew), changed);
        QCOMPARE(text(diff.newTileCodes), newTiles);
        QCOMPARE(jokers(diff.jokers), jokerSources);
    }

    void pairsOfTheRack_data() {
        QTest::addColumn<QString>("rack");
        QTest::addColumn<QString>("pairs");
        // Two equal joker codes are not a pair, whether written 3 or 300, so only the 8 counts. A
        // pair is reported by its code once.
        QTest::newRow("both jokers, dealt and drawn") << "3 3 300 300 8 8"
                                                      << "8";
        QTest::newRow("none") << "4 8 12 16"
                              << "";
        // The second 21 comes before the second 30, yet 30 is reported first: the order follows
        // the first tile of each pair, not the moment the pair is complete.
        QTest::newRow("three, in the order of their first tiles") << "30 21 9 21 30 9"
                                                                  << "30 21 9";
        // The result is capped at six pairs, so the last pair, 28, is left out.
        QTest::newRow("seven give six") << "4 4 8 8 12 12 16 16 20 20 24 24 28 28"
                                        << "4 8 12 16 20 24";
        QTest::newRow("codes of 100 and more never pair") << "2100 2100 21"
                                                          << "";
    }
    void pairsOfTheRack() {
        QFETCH(QString, rack);
        QFETCH(QString, pairs);
        QCOMPARE(text(Doubles::findPairs(codes(rack))), pairs);
    }

    // Received codes that equal a chosen one are settled first and need no flip. The others
    // replace the remaining chosen codes in order, each flip naming the first rack position that
    // holds the chosen code.
    void exchangePairing_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("rack");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("flips"); // rack index:code
        QTest::newRow("all equal to the chosen codes") << "21 30"
                                                       << "21 30"
                                                       << "21 30 21 30"
                                                       << "21 30"
                                                       << "";
        // 21 is kept. 300 replaces the chosen 30, whose first place in the rack 8 30 21 30 21 is
        // index 1.
        QTest::newRow("21 and 300 for 21 and 30") << "21 300"
                                                  << "21 30"
                                                  << "8 30 21 30 21"
                                                  << "21 300"
                                                  << "1:300";
        QTest::newRow("two flipped, none kept") << "40 44"
                                                << "21 30"
                                                << "21 30 21 30"
                                                << "40 44"
                                                << "0:40 1:44";
        // Only one code was chosen, so only 40 finds a partner; 44 and 48 are neither reported nor
        // flipped.
        QTest::newRow("more received than chosen") << "40 44 48"
                                                   << "21"
                                                   << "8 21 21"
                                                   << "40"
                                                   << "1:40";
        QTest::newRow("nothing sent this phase") << "40 44"
                                                 << ""
                                                 << "21 21"
                                                 << ""
                                                 << "";
        // Without a rack tile to flip, the received code is not reported either, so the report
        // never names a tile that did not arrive.
        QTest::newRow("a chosen code not in the rack") << "40"
                                                       << "21"
                                                       << "8 9"
                                                       << ""
                                                       << "";
        // The kept 21 is reported before 40 although it was received after it, because keeping
        // comes before flipping.
        QTest::newRow("a kept code after a flip") << "40 21"
                                                  << "30 21"
                                                  << "30 21 30 21"
                                                  << "21 40"
                                                  << "0:40";
    }
    void exchangePairing() {
        QFETCH(QString, received);
        QFETCH(QString, chosen);
        QFETCH(QString, rack);
        QFETCH(QString, reported);
        QFETCH(QString, flips);
        const auto result = Doubles::exchange(codes(received), codes(chosen), codes(rack));
        QCOMPARE(text(result.reported), reported);
        QStringList f;
        for (const auto& flip : result.flips)
            f << QStringLiteral("%1:%2").arg(flip.rackIndex).arg(flip.code);
        QCOMPARE(f.join(u' '), flips);
    }
};

// Runs without any application object, so tests added here must not depend on an event loop or on
// other services of QCoreApplication.
QTEST_APPLESS_MAIN(TestRelayedMove)
#include "tst_relayedmove.moc"
