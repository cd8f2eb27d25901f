/*
 * Checks the translation between a board and the number text of a move, in both directions. For
 * sending, boardImage builds an image from short texts and MovingResult::getResult writes it as
 * sections: 63 for the table, 62 for the rack and 59 for the strip, with 57 in front of a
 * formation. For receiving, moveWords cuts a relayed line down to the words that getOpponentResult
 * accepts, and the image it returns is read back through tableFormations, stripFormation and
 * fromWallValue. A relayed move has no rack section and no signs, and a malformed one must give
 * null.
 */
#include "support/TileFixtures.h"
#include "support/Warnings.h"

#include "game/joc/components/rummy/MovingResult.h"

#include <QTest>

using namespace game::joc::components::rummy;

namespace {

// A board image from three texts: table formations separated by '|', the rack's groups by '|', the
// strip's codes. See TilePool::formation for the codes.
AreasImagePtr boardImage(TilePool& pool, const QString& table, const QString& rack, const QString& strip) {
    auto image = std::make_shared<AreasImage>();
    auto area = [&](const QString& text, TurnState state) {
        auto a = std::make_shared<AreaImage>();
        // Skipping empty parts makes an empty text an area without formations, rather than an area
        // with one empty formation.
        for (const auto& part : text.split(u'|', Qt::SkipEmptyParts))
            a->structures_arr.push_back(pool.formation(part, state));
        return a;
    };
    // The state passed here is for the codes without a minus. A minus in the table text marks a
    // tile laid this turn. Rack tiles are FROM_HANDS as well, but getResult writes them unsigned.
    image->setArea(BoardArea::TABLE, area(table, TurnState::FROM_TABLE));
    image->setArea(BoardArea::HANDS_AREA, area(rack, TurnState::FROM_HANDS));
    auto s = std::make_shared<AreaImage>();
    // The strip is one formation even when its text is empty, so its section still gets a 57.
    s->structures_arr.push_back(pool.formation(strip, TurnState::FROM_DISCARD));
    image->setArea(BoardArea::DISCARD_AREA, s);
    return image;
}

// The words that getOpponentResult reads: after "mutare", the name and 58, up to the 66 value.
QStringList moveWords(const QString& line) {
    QStringList words = line.split(u' ');
    words = words.mid(3);
    // The search is for a whole word, and the value behind it is kept too. For "66 40 64 95 2 67 2
    // 5 9" the words end with "66 40"; a line without 66 is kept to its end.
    const auto at66 = words.indexOf(QStringLiteral("66"));
    return at66 < 0 ? words : words.mid(0, at66 + 2);
}

QStringList formationTexts(const std::vector<StructurePtr>& formations) {
    QStringList out;
    for (const auto& f : formations)
        out << codesText(*f);
    return out;
}

} // namespace

class TestMovingResult : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void sentMoveOfTheFirstMeldExample() {
        // Older run 5-6-7 green; 10-11-12 blue and 9s black, red, green laid from the rack; the rack keeps
        // 1 black, 2 black and a joker; 8 black discarded onto 13 red and 4 green.
        TilePool pool;
        const auto image = boardImage(pool, QStringLiteral("22 26 30|-43 -47 -51|-36 -37 -38"),
                                      QStringLiteral("4 8 300"), QStringLiteral("53 18 32"));
        // getResult starts with 58 and ends with the strip; the command word and the 66 with its
        // value are put around it by the caller.
        const QString line =
            QStringLiteral("mutare ") + MovingResult::getResult(*image) + QStringLiteral(" 66 0");
        QCOMPARE(line,
                 QStringLiteral("mutare 58 63 57 22 26 30 57 -43 -47 -51 57 -36 -37 -38 62 57 4 8 300 59 57 "
                                "53 18 32 66 0"));
    }

    void writingFollowsTurnStatesAndJokerForms() {
        TilePool pool;
        // A tile taken from the strip this turn (FROM_HANDS) is negated; a table tile moved is not; a joker
        // laid as 2 red is -900, an older one 900; the rack's two groups are one list.
        const auto image = boardImage(pool, QStringLiteral("-32 -900 40|900 13 17"),
                                      QStringLiteral("4 300|55"), QStringLiteral("53 300"));
        QCOMPARE(MovingResult::getResult(*image),
                 QStringLiteral("58 63 57 -32 -900 40 57 900 13 17 62 57 4 300 55 59 57 53 300"));

        // The turn state is read when the text is written, not when the image was taken.
        image->area(BoardArea::TABLE)->structures_arr[0]->tiles_arr[2]->setTurnState(TurnState::FROM_HANDS);
        QVERIFY(MovingResult::getResult(*image).startsWith(QStringLiteral("58 63 57 -32 -900 -40 57")));
    }

    // An empty table writes a bare 63, as it has no formation to put a 57 before. The rack is
    // written as one list and the strip is one formation, so both keep their 57.
    void emptyBoard() {
        TilePool pool;
        const auto image = boardImage(pool, QString(), QString(), QString());
        QCOMPARE(MovingResult::getResult(*image), QStringLiteral("58 63 62 57 59 57"));
    }

    void relayedMovesOfTheExamples_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("fromWall");
        QTest::newRow("player2") << QStringLiteral(
                                        "mutare player2 58 63 57 22 26 30 57 43 47 51 57 36 37 38 59 57 "
                                        "53 18 32 66 0 64 120 3")
                                 << QStringList{QStringLiteral("22 26 30"), QStringLiteral("43 47 51"),
                                                QStringLiteral("36 37 38")}
                                 << QStringLiteral("53 18 32") << 0;
        QTest::newRow("player3") << QStringLiteral(
                                        "mutare player3 58 63 57 22 26 30 59 57 53 18 44 66 40 64 95 2 67 "
                                        "2 5 9")
                                 << QStringList{QStringLiteral("22 26 30")} << QStringLiteral("53 18 44")
                                 << 40;
        QTest::newRow("joker on the table, in the strip, taken")
            << QStringLiteral("mutare p 58 63 57 900 13 17 59 57 "
                              "300 66 300")
            << QStringList{QStringLiteral("900 13 17")} << QStringLiteral("300") << 300;
    }
    void relayedMovesOfTheExamples() {
        QFETCH(QString, line);
        const auto image = MovingResult::getOpponentResult(moveWords(line));
        // A refused move is a null image, so this has to come before the image is read.
        QVERIFY(image);
        QTEST(formationTexts(MovingResult::tableFormations(*image)), "table");
        QTEST(codesText(*MovingResult::stripFormation(*image)), "strip");
        QTEST(*MovingResult::fromWallValue(*image), "fromWall");
        // The board image's table index holds nothing in a move image.
        QVERIFY(!image->hasArea(MoveArea(0)));
        // The wall value is kept as an area with one structure, also when the value is 0.
        QCOMPARE(image->area(MoveArea::DEAL_FROM_WALL)->structures_arr.size(), size_t(1));
    }

    void sentAndRelayedAgreeOnTheTable() {
        TilePool pool;
        const auto image = boardImage(pool, QStringLiteral("22 26 30|-43 -47 -51"), QStringLiteral("4"),
                                      QStringLiteral("53"));
        // The server relays the table without the signs and without the rack section.
        QString text = MovingResult::getResult(*image).remove(u'-');
        text.replace(QStringLiteral(" 62 57 4"), QString());
        // The leading 58 is dropped, as getOpponentResult starts at the first section, and the 66
        // with its value is added because getResult does not write it.
        const auto move = MovingResult::getOpponentResult(QStringList(text.split(u' ').mid(1))
                                                          << QStringLiteral("66") << QStringLiteral("0"));
        QVERIFY(move);
        QCOMPARE(formationTexts(MovingResult::tableFormations(*move)),
                 (QStringList{QStringLiteral("22 26 30"), QStringLiteral("43 47 51")}));
    }

    // The rows are variations of the well-formed "63 57 22 26 30 59 57 53 66 0", so a refusal can
    // be traced to the change its name tells.
    void malformedRelayedMovesAreRefused_data() {
        QTest::addColumn<QString>("words");
        // Splitting an empty string gives a list with one empty word, not an empty list.
        QTest::newRow("nothing") << QString();
        QTest::newRow("not a number") << QStringLiteral("63 57 22 x 30 59 57 53 66 0");
        // The double space leaves an empty word between 22 and 30, since split keeps empty parts
        // by default.
        QTest::newRow("a blank word") << QStringLiteral("63 57 22  30 59 57 53 66 0");
        QTest::newRow("a real number") << QStringLiteral("63 57 22 26.5 30 59 57 53 66 0");
        QTest::newRow("code before any section") << QStringLiteral("22 63 57 26 30 59 57 53 66 0");
        QTest::newRow("57 before any section") << QStringLiteral("57 63 57 26 30 59 57 53 66 0");
        QTest::newRow("code before 57 in the table") << QStringLiteral("63 22 57 26 30 59 57 53 66 0");
        QTest::newRow("strip without 57") << QStringLiteral("63 57 22 26 30 59 53 66 0");
        QTest::newRow("no strip") << QStringLiteral("63 57 22 26 30 66 0");
        QTest::newRow("no table") << QStringLiteral("59 57 53 66 0");
        QTest::newRow("no 66") << QStringLiteral("63 57 22 26 30 59 57 53");
        QTest::newRow("no 66 value") << QStringLiteral("63 57 22 26 30 59 57 53 66");
        QTest::newRow("rack section relayed") << QStringLiteral("63 57 22 26 30 62 57 4 59 57 53 66 0");
        QTest::newRow("illegal code") << QStringLiteral("63 57 22 26 56 59 57 53 66 0");
        QTest::newRow("negative code") << QStringLiteral("63 57 -22 26 30 59 57 53 66 0");
        // 4294967300 is 2 to the power of 32 plus 4, so cut to 32 bits it would pass for the code
        // 4.
        QTest::newRow("huge number") << QStringLiteral("63 57 22 26 30 59 57 53 66 4294967300");
        // One above 300, which is accepted as a 66 value in the test of relayed moves.
        QTest::newRow("illegal 66 value") << QStringLiteral("63 57 22 26 30 59 57 53 66 301");
    }
    void malformedRelayedMovesAreRefused() {
        QFETCH(QString, words);
        QVERIFY(!MovingResult::getOpponentResult(words.split(u' ')));
    }

    // A 63 without any 57 is a table without formations, but the strip needs its 57 even when no
    // code follows; "59 66 0" would be like the refused strip without 57.
    void emptyTableAndEmptyStripFormationAreWellFormed() {
        const auto move = MovingResult::getOpponentResult(QStringLiteral("63 59 57 66 0").split(u' '));
        QVERIFY(move);
        QVERIFY(MovingResult::tableFormations(*move).empty());
        QVERIFY(MovingResult::stripFormation(*move)->tilesValue_arr.empty());
        QCOMPARE(*MovingResult::fromWallValue(*move), 0);
    }
};

QTEST_MAIN(TestMovingResult)
#include "tst_movingresult.moc"
