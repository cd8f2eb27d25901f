/*
 * Checks the rummy pieces from the bottom up: tile codes and faces, the Tile item with its tween
 * and drawing, the records made from tiles (moves, structures, area images), and TileStack. Codes
 * tie them together: a plain tile is number * 4 + colour, with black, red, green and blue as 0 to
 * 3, and a joker is a hundred times the value it stands for. Structures and area images refer to
 * tiles that the tests keep alive beside them, while a tile added to a scene or node belongs
 * there. Tween tests need a running event loop, drawing tests the registered fonts.
 */
#include "game/joc/components/rummy/AreaImage.h"
#include "game/joc/components/rummy/Constants.h"
#include "game/joc/components/rummy/GridCell.h"
#include "game/joc/components/rummy/GridDiscardArea.h"
#include "game/joc/components/rummy/GridHandsArea.h"
#include "game/joc/components/rummy/Structure.h"
#include "game/joc/components/rummy/Tile.h"
#include "game/joc/components/rummy/TileMove.h"
#include "game/joc/components/rummy/TileStack.h"
#include "platform/DisplayNode.h"
#include "platform/Motion.h"
#include "protocol/rummy/TileCode.h"
#include "support/Warnings.h"
#include "util/Fonts.h"

#include <QAbstractAnimation>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace game::joc::components::rummy;

namespace {

// Parses "7r J 7b 13g" into faces: number + colour letter (k r g b), J for a joker standing for nothing.
std::vector<TileFace> faces(const QString& text) {
    // The letter's place in krgb is the colour number, so 13g becomes number 13, colour 2. Nothing
    // is checked: an unknown letter gives colour -1 and an unreadable number gives 0.
    std::vector<TileFace> out;
    for (const auto& w : text.split(u' ', Qt::SkipEmptyParts)) {
        if (w == u"J") {
            out.push_back(TileFace{0, 3, true});
            continue;
        }
        const int colour = QStringLiteral("krgb").indexOf(w.back());
        out.push_back(TileFace{w.chopped(1).toInt(), colour, false});
    }
    return out;
}

} // namespace

class TestTiles : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Each code through decoding and every writing.
    void codeForms_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("joly");
        QTest::addColumn<int>("tableCode");
        QTest::addColumn<int>("rackCode");
        QTest::addColumn<int>("stripCode");
        QTest::addColumn<int>("bigValue");
        QTest::newRow("1 black") << 4 << 1 << 0 << false << 4 << 4 << 4 << 4;
        QTest::newRow("13 blue") << 55 << 13 << 3 << false << 55 << 55 << 55 << 55;
        // A joker's table code is its value times 100: 300 comes from 0 * 4 + 3, 900 from 2 * 4 +
        // 1 and 5500 from 13 * 4 + 3. On the strip each joker becomes 300, even the lone one with
        // code 0.
        QTest::newRow("joker for nothing") << 300 << 0 << 3 << true << 300 << 300 << 300 << 3;
        QTest::newRow("joker as 2 red") << 900 << 2 << 1 << true << 900 << 900 << 300 << 9;
        QTest::newRow("lone table joker") << 0 << 0 << 0 << true << 0 << 0 << 300 << 0;
        QTest::newRow("joker as 13 blue") << 5500 << 13 << 3 << true << 5500 << 5500 << 300 << 55;
    }
    void codeForms() {
        QFETCH(int, code);
        QFETCH(int, number);
        QFETCH(int, colour);
        QFETCH(bool, joly);
        const auto face = TileCode::decode(code);
        QVERIFY(face);
        QCOMPARE(face->number, number);
        QCOMPARE(face->colour, colour);
        QCOMPARE(face->joly, joly);

        Tile tile(*face);
        QTEST(tile.tableCode(), "tableCode");
        QTEST(tile.rackCode(), "rackCode");
        QTEST(tile.stripCode(), "stripCode");
        QTEST(tile.getBigValue(), "bigValue");
    }

    void illegalCodesDecodeToNothing_data() {
        QTest::addColumn<int>("code");
        // The samples sit just outside or between the legal codes: 3 is below 4 (1 black), 56
        // above 55 (13 blue), 5600 above 5500, 299 and 301 beside 300, and 350 and 450 are not
        // whole hundreds.
        for (int code : {1, 3, 56, 57, 66, 100, 200, 299, 301, 350, 399, 450, 5600, 6000, -4, -900, 99999})
            QTest::newRow(qPrintable(QString::number(code))) << code;
    }
    void illegalCodesDecodeToNothing() {
        QFETCH(int, code);
        QVERIFY(!TileCode::decode(code));
    }

    void codeListsAreParsedStrictly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("count");
        // Text without codes is a valid empty list, not a failure. In the rows below, one bad
        // word, illegal code or number too large for an int spoils the whole list.
        QTest::newRow("empty") << QString() << true << 0;
        QTest::newRow("blank") << QStringLiteral("  ") << true << 0;
        QTest::newRow("codes") << QStringLiteral("4 55 300 900") << true << 4;
        QTest::newRow("word") << QStringLiteral("4 x 8") << false << 0;
        QTest::newRow("illegal code") << QStringLiteral("4 56") << false << 0;
        QTest::newRow("overflow") << QStringLiteral("4 99999999999") << false << 0;
        QTest::newRow("sign only") << QStringLiteral("-") << false << 0;
    }
    void codeListsAreParsedStrictly() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        const auto codes = TileCode::parseCodes(text);
        QCOMPARE(codes.has_value(), ok);
        // The count is read only when a list exists, because dereferencing an empty optional is
        // undefined.
        if (ok)
            QTEST(int(codes->size()), "count");
    }

    void numbersWrapIntoOneToThirteen() {
        QCOMPARE(TileCode::wrapNumber(14), 1);
        // Zero and below are the delicate inputs: C++ remainders keep the sign, so a bare (n - 1)
        // % 13 + 1 would give 0 for 0 and -1 for -1 in place of 13 and 12.
        QCOMPARE(TileCode::wrapNumber(0), 13);
        QCOMPARE(TileCode::wrapNumber(-1), 12);
        QCOMPARE(TileCode::wrapNumber(13), 13);
        QCOMPARE(TileCode::wrapNumber(1), 1);
        QCOMPARE(TileCode::wrapNumber(27), 1);
    }

    void faceOperations() {
        Tile joker(3, true);
        QVERIFY(joker.isTileJoly());
        QCOMPARE(joker.getValue(), 0);
        QCOMPARE(joker.getColor(), 3);
        joker.setValue(2, Constants::RED, true);
        QCOMPARE(joker.tableCode(), 900);
        QCOMPARE(joker.stripCode(), 300);
        // Turning the tile over clears number and colour but keeps the joker flag, so a caller
        // that wants the old face back has to set it again.
        joker.setTileBack();
        QVERIFY(joker.isTileJoly());
        QVERIFY(!joker.isFaceUp());
        QCOMPARE(joker.getValue(), 0);
        QCOMPARE(joker.getColor(), 0);

        Tile plain(55, false);
        QCOMPARE(plain.getValue(), 13);
        QCOMPARE(plain.getColor(), Constants::BLUE);
        plain.setTileValue(4, false);
        QCOMPARE(plain.getValue(), 1);
        QCOMPARE(plain.getColor(), Constants::BLACK);
        QVERIFY(plain.isFaceUp());
    }

    void lastGlobalPointIsACopy() {
        Tile tile(8, false);
        tile.setPos(10, 20);
        tile.setLastGlobalPoint();
        QPointF p = tile.getLastGlobalPoint();
        p.setX(99);
        QCOMPARE(tile.getLastGlobalPoint(), QPointF(10, 20));
    }

    void enabledSwitchesPointerInput() {
        Tile tile(8, false);
        tile.setEnabled(false);
        QVERIFY(!tile.enabled());
        // enabled() is the tile's own answer and isEnabled() that of QGraphicsItem, which decides
        // whether pointer events arrive; the two must agree.
        QVERIFY(!tile.isEnabled());
        tile.setEnabled(true);
        QVERIFY(tile.isEnabled());
    }

    void faceIsBuiltWhenPlacedAndGotoReplacesARunningTween() {
        QGraphicsScene scene;
        auto* tile = new Tile(20, false);
        QVERIFY(!tile->isFaceBuilt());
        scene.addItem(tile);
        QVERIFY(tile->isFaceBuilt());

        // No target means no movement, not a move to (0, 0).
        tile->goTo(std::nullopt);
        QVERIFY(!tile->isMoving());
        tile->goTo(QPointF(100, 100));
        QVERIFY(tile->isMoving());
        // Running the event loop for 100 ms lets the first tween get going, so the second goTo()
        // meets it in progress and has to win: the tile ends at (-50, 30).
        QTest::qWait(100);
        tile->goTo(QPointF(-50, 30));
        QTRY_VERIFY_WITH_TIMEOUT(!tile->isMoving(), 2000);
        QCOMPARE(tile->pos(), QPointF(-50, 30));
    }

    // A tile set in place (or pressed) while its tween still runs stays where it was put.
    void placingAtOnceEndsARunningTween() {
        QGraphicsScene scene;
        auto* tile = new Tile(20, false);
        scene.addItem(tile);
        tile->goTo(QPointF(300, 200));
        QVERIFY(tile->isMoving());
        tile->placeAt(QPointF(10, 20));
        QVERIFY(!tile->isMoving());
        // Half as long again as a tween lasts: one that had survived would have carried the tile
        // off to (300, 200) by now.
        QTest::qWait(3 * platform::motion::TILE_MOVE_MS / 2);
        QCOMPARE(tile->pos(), QPointF(10, 20));

        tile->goTo(QPointF(300, 200));
        QTest::qWait(100);
        tile->stopMoving();
        const QPointF stoppedAt = tile->pos();
        QTest::qWait(3 * platform::motion::TILE_MOVE_MS / 2);
        QCOMPARE(tile->pos(), stoppedAt);
        // Shows that the stop came while the tile was still on its way; had the tween finished
        // first, the check before would prove nothing.
        QVERIFY(stoppedAt != QPointF(300, 200));
    }

    // A move that lands while the tile is on its way sends it on, or sets it down, from inside a step of
    // the tween itself; the tile keeps its one animation throughout.
    void aTileStoppedOrSentOnFromItsOwnTween_data() {
        QTest::addColumn<bool>("sentOn");
        QTest::newRow("set in place") << false;
        QTest::newRow("sent on") << true;
    }
    void aTileStoppedOrSentOnFromItsOwnTween() {
        QFETCH(bool, sentOn);
        QGraphicsScene scene;
        auto* tile = new Tile(20, false);
        scene.addItem(tile);
        bool handled = false;
        // A step of the tween sets the position and so emits xChanged, which runs this handler
        // inside the animation's own call. Deleting the animation object from here would destroy
        // it while it is still executing.
        connect(tile, &QGraphicsObject::xChanged, tile, [&] {
            if (handled || tile->x() <= 0)
                return;
            // Set before moving, because placing the tile changes x and calls this handler again.
            handled = true;
            if (sentOn)
                tile->goTo(QPointF(-50, 30));
            else
                tile->placeAt(QPointF(10, 20));
        });
        tile->goTo(QPointF(300, 200));
        QTRY_VERIFY(handled);
        const QPointF end = sentOn ? QPointF(-50, 30) : QPointF(10, 20);
        QTRY_VERIFY_WITH_TIMEOUT(!tile->isMoving(), 2000);
        QTest::qWait(50);
        QCOMPARE(tile->pos(), end);
        // A second animation object would be a leftover that could go on moving the tile. Repeated
        // goTo() and stopMoving() calls must keep to the same one.
        QCOMPARE(tile->findChildren<QAbstractAnimation*>().size(), 1);
        tile->goTo(QPointF(5, 5));
        tile->stopMoving();
        tile->goTo(QPointF(300, 200));
        QCOMPARE(tile->findChildren<QAbstractAnimation*>().size(), 1);
    }

    // The drawn face: the number in its colour, a joker's head, a back.
    void facesAreDrawnInTheirColours() {
        util::Fonts::registerAll();
        auto render = [](const TileFace& face, bool faceUp) {
            QImage image(int(Tile::FACE_WIDTH), int(Tile::FACE_HEIGHT), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter p(&image);
            Tile::drawFace(&p, face, faceUp);
            return image;
        };
        // Counts exact matches with alpha masked off, so blended edge pixels do not count and the
        // limits below are set low.
        auto count = [](const QImage& image, QRgb rgb) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += (image.pixel(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
            return n;
        };
        const QImage blue13 = render(TileFace{13, Constants::BLUE, false}, true);
        QVERIFY(count(blue13, 0x0000FF) > 20);
        QCOMPARE(count(blue13, 0xFF0000), 0);
        const QImage red2 = render(TileFace{2, Constants::RED, false}, true);
        QVERIFY(count(red2, 0xFF0000) > 10);
        const QImage joker = render(TileFace{2, Constants::RED, true}, true);
        QCOMPARE(count(joker, 0xFF0000), 0); // no number, no dot
        const QImage back = render(TileFace{13, Constants::BLUE, false}, false);
        QCOMPARE(count(back, 0x0000FF), 0);
    }

    // A rack and a strip on a scene at board scale, drawn as on a device scaled by 1.5: every face-up
    // tile shows its colour inside its own cell, jokers and backs show none of the four colours. With
    // KAVELTO_BOARD_GALLERY set to a file name the picture is written there as PNG.
    void boardTilesAreReadableOnTheDevice() {
        util::Fonts::registerAll();
        constexpr double scale = 1.5;
        QGraphicsScene scene(0, 0, 800, 480);
        auto* rack = new GridHandsArea;
        auto* strip = new GridDiscardArea;
        scene.addItem(rack);
        scene.addItem(strip);
        struct Placed {
            Tile* tile;
            QRgb colour; // 0 for a joker or a back
        };
        std::vector<Placed> placed;
        // Notes each tile with the colour expected in its picture, for the pixel check at the end;
        // the scene owns the tile from addItem() on.
        auto add = [&](int code) {
            auto* tile = new Tile(*TileCode::decode(code));
            tile->setScale(Constants::BOARD_SCALE);
            tile->setTurnState(TurnState::FROM_HANDS);
            scene.addItem(tile);
            placed.push_back({tile, tile->isTileJoly() ? 0 : Constants::colourRgb(tile->getColor())});
            return tile;
        };
        const int rackCodes[] = {4, 9, 14, 19, 300, 23, 28, 33, 38, 43, 48, 53, 55, 900, 41, 42, 6, 51};
        for (int i = 0; i < 18; ++i) {
            Tile* tile = add(rackCodes[i]);
            // The tile is put at the centre of its cell before the rack is asked to take it. The
            // moves the rack records are then carried out by hand, as the strip's are further
            // down.
            tile->setPos(rack->cellAt(i / 12, i % 12)->_centerGlobal);
            QVERIFY(rack->takeTile(tile));
            for (const auto& move : rack->getMovingResult())
                move.tile->setPos(move.point());
        }
        for (int i = 0; i < 8; ++i) {
            // Steps of 7 vary number and colour together: 4, 11, 18, then the joker, 32, 39, 46
            // and 53.
            Tile* tile = add(i == 3 ? 300 : 4 + (i * 7) % 52);
            QVERIFY(strip->takeTile(tile, true));
            for (const auto& move : strip->getMovingResult())
                move.tile->setPos(move.point());
        }
        Tile* back = add(20);
        back->setTileBack();
        // add() noted the colour of tile 20, but a back must show none. The entry to correct is
        // still the last one, so this has to come before any further add().
        placed.back().colour = 0;
        back->setPos(700, 400);

        QImage image(int(800 * scale), int(480 * scale), QImage::Format_ARGB32_Premultiplied);
        // The table colour has a grey value near 66, far below the 200 that counts as light, so
        // bare table cannot pass for a tile face.
        image.fill(QColor(0x1F, 0x5E, 0x3A));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&p, QRectF(image.rect()), scene.sceneRect());
        p.end();

        // Smoothing shifts drawn colours, so each channel may be off by less than 40.
        auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
                   std::abs(qBlue(a) - qBlue(b)) < 40;
        };
        for (const auto& [tile, colour] : placed) {
            // The visible part of the tile (strip tiles overlap their right neighbour by 2).
            const QRect box =
                QRectF(tile->pos() * scale, QSizeF((Constants::TILE_WIDTH - 2) * scale, 44 * scale))
                    .toRect()
                    .adjusted(2, 2, -2, -2);
            // own is tolerant and pure is exact: a coloured tile must show enough of its own
            // colour despite smoothing, while an entry with colour 0 must not hold a single
            // unblended red, green or blue pixel. Black is left out of pure.
            int own = 0;
            int pure = 0;
            int light = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb px = image.pixel(x, y);
                    own += colour && near(px, colour) ? 1 : 0;
                    for (int c = Constants::BLACK; c <= Constants::BLUE; ++c)
                        pure += (px & 0xFFFFFF) == Constants::colourRgb(c) && c != Constants::BLACK ? 1 : 0;
                    light += qGray(px) > 200 ? 1 : 0;
                }
            if (colour) {
                QVERIFY2(own > 40, qPrintable(QStringLiteral("code %1").arg(tile->tableCode())));
                QVERIFY(light > box.width() * box.height() / 2); // on the light face picture
            } else {
                QCOMPARE(pure, 0);
            }
        }

        // Reached only when the checks above have passed, since a failed QVERIFY returns from the
        // test; a failing run therefore writes no picture.
        const QByteArray out = qgetenv("KAVELTO_BOARD_GALLERY");
        if (!out.isEmpty())
            QVERIFY(image.save(QString::fromLocal8Bit(out), "PNG"));
    }

    void recordingATileTwiceKeepsItsFirstPlace() {
        Tile a(4, false);
        Tile b(8, false);
        TileMoveList list;
        recordTileMove(list, &a, {1, 1});
        recordTileMove(list, &b, {2, 2});
        // The second record for a replaces its target (1, 1) with (3, 3) but leaves the entry at
        // index 0; the null tile after it is ignored.
        recordTileMove(list, &a, {3, 3});
        recordTileMove(list, nullptr, {4, 4});
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(list[0].tile.data(), &a);
        QCOMPARE(list[0].point(), QPointF(3, 3));
        QCOMPARE(list[1].tile.data(), &b);
    }

    void aNewCellMeasuresOneTileAndPadding() {
        GridCell cell;
        QCOMPARE(cell._width, 34.2);
        QCOMPARE(cell._height, 46.0);
        QVERIFY(cell.isEmpty());
    }

    void equalComparesCodesAsAMultiset_data() {
        QTest::addColumn<QList<int>>("a");
        QTest::addColumn<QList<int>>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("reordered") << QList<int>{8, 12, 16} << QList<int>{16, 8, 12} << true;
        // Same length and same distinct codes, yet 8 occurs twice on one side only. Comparing
        // plain sets would call these equal.
        QTest::newRow("repeats counted") << QList<int>{8, 8, 12} << QList<int>{8, 12, 12} << false;
        QTest::newRow("lengths differ") << QList<int>{8, 12} << QList<int>{8, 12, 16} << false;
        QTest::newRow("both empty") << QList<int>{} << QList<int>{} << true;
    }
    void equalComparesCodesAsAMultiset() {
        QFETCH(QList<int>, a);
        QFETCH(QList<int>, b);
        Structure sa;
        Structure sb;
        sa.tilesValue_arr.assign(a.begin(), a.end());
        sb.tilesValue_arr.assign(b.begin(), b.end());
        QTEST(sa.equal(sb), "equal");
        QTEST(sb.equal(sa), "equal");
    }

    void evaluate_data() {
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<int>("kind");
        const int RUN = int(StructureKind::RUN);
        const int SET = int(StructureKind::SET);
        const int NONE = int(StructureKind::NONE);
        QTest::newRow("3-4-5") << "3r 4r 5r" << RUN;
        // Runs may pass over the top: 1 follows 13, and 2 may follow that.
        QTest::newRow("12-13-1") << "12r 13r 1r" << RUN;
        QTest::newRow("13-1-2") << "13r 1r 2r" << RUN;
        QTest::newRow("5-J-7") << "5r J 7r" << RUN;
        // A joker is not accepted at the wrap, neither as the 13 before 1-2 nor as the 2 after
        // 13-1, although 13-1-2 in plain tiles is a run.
        QTest::newRow("J-1-2") << "J 1r 2r" << NONE;
        QTest::newRow("13-1-J") << "13r 1r J" << NONE;
        // Two jokers side by side, or with two tiles between them, spoil the run; with three
        // between them, as in J-3-4-5-J-7, it stands.
        QTest::newRow("J-J-3-4") << "J J 3r 4r" << NONE;
        QTest::newRow("J-3-4-J-6") << "J 3r 4r J 6r" << NONE;
        QTest::newRow("J-3-4-5-J-7") << "J 3r 4r 5r J 7r" << RUN;
        // A set needs at least three tiles and no colour twice. As there are four colours, a fifth
        // tile can never fit.
        QTest::newRow("three 7s") << "7r 7b 7k" << SET;
        QTest::newRow("7s colour twice") << "7r 7r 7b" << NONE;
        QTest::newRow("7-J-7") << "7r J 7b" << SET;
        QTest::newRow("five 7s") << "7r 7b 7k 7g 7r" << NONE;
        QTest::newRow("two tiles") << "7r 7b" << NONE;
        QTest::newRow("mixed colours run") << "3r 4b 5r" << NONE;
    }
    void evaluate() {
        QFETCH(QString, tiles);
        QFETCH(int, kind);
        QCOMPARE(int(Structure::evaluate(faces(tiles))), kind);
    }

    void evaluateReadsTheLiveTiles() {
        Structure s;
        // This vector owns the tiles; the structure merely refers to them.
        std::vector<std::unique_ptr<Tile>> owned;
        for (const auto& f : faces(QStringLiteral("12r 13r 1r"))) {
            owned.push_back(std::make_unique<Tile>(f));
            s.tiles_arr.push_back(owned.back().get());
        }
        QCOMPARE(s.evaluate(), StructureKind::RUN);
        // 12, 13, 1 becomes 12, 13, 2. The member evaluate() reads the tiles anew on this second
        // call, so a changed face changes the answer.
        owned[2]->setValue(2, Constants::RED, false);
        QCOMPARE(s.evaluate(), StructureKind::NONE);
    }

    void areaImageSplitsFormationsAtGapsAndRowEnds() {
        // Row 0: tiles in columns 0, 1, 3 and 17; row 1: a tile in column 0.
        CellMatrix cells(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 18; ++c) {
                auto cell = std::make_shared<GridCell>();
                cell->_row = r;
                cell->_column = c;
                cells[size_t(r)].push_back(cell);
            }
        Tile t1(13, false), t2(17, false), t3(21, false), t4(55, false), joker(3, true);
        joker.setValue(2, Constants::RED, true);
        cells[0][0]->_tile = &t1;
        cells[0][1]->_tile = &t2;
        cells[0][3]->_tile = &t3;
        // Column 17 ends row 0 and column 0 starts row 1. They are neighbours in reading order yet
        // must not join, so the expected structures are 13 17, 21, 55 and 900.
        cells[0][17]->_tile = &t4;
        cells[1][0]->_tile = &joker;

        const auto image = AreaImage::fromCells(cells);
        QCOMPARE(image->structures_arr.size(), size_t(4));
        QCOMPARE(image->structures_arr[0]->tilesValue_arr, (std::vector<int>{13, 17}));
        QCOMPARE(image->structures_arr[0]->firstCell, cells[0][0]);
        QCOMPARE(image->structures_arr[1]->firstCell, cells[0][3]);
        QCOMPARE(image->structures_arr[2]->tilesValue_arr, (std::vector<int>{55}));
        QCOMPARE(image->structures_arr[3]->tilesValue_arr, (std::vector<int>{900}));
        QCOMPARE(image->structures_arr[3]->designIndexAffiliation, std::optional<int>(0));

        // The record keeps the codes of the moment it was taken.
        joker.setValue(5, Constants::RED, true);
        // The live joker would now read 2100, which is 5 * 4 + 1 times 100. The codes are a
        // snapshot, whereas tiles_arr still leads to the live tile.
        QCOMPARE(image->structures_arr[3]->tilesValue_arr, (std::vector<int>{900}));
        QCOMPARE(image->structures_arr[3]->tiles_arr[0].data(), &joker);
    }

    void aMissingAreaReadsAsNone() {
        MoveImage move;
        QVERIFY(!move.area(MoveArea::TABLE_AREA));
        move.setArea(MoveArea::TABLE_AREA, std::make_shared<AreaImage>());
        // An area image without structures still counts as present; absence means that none was
        // set.
        QVERIFY(move.hasArea(MoveArea::TABLE_AREA));
        QVERIFY(!move.hasArea(MoveArea::DEAL_FROM_WALL));
    }

    void stackLaysTilesUpAndLeftAndMovesItsShadow() {
        QGraphicsScene scene;
        auto* stack = new TileStack;
        scene.addItem(stack);
        // Tile i, counted from 0, lies at (-i, -i), so the seventh is at (-6, -6). The shadow's y
        // is minus the count, less one: -8 for seven tiles, -7 for six.
        stack->populateStack(7);
        QCOMPARE(stack->getTileNumber(), 7);
        QCOMPARE(stack->shadowY(), -8.0);
        std::unique_ptr<Tile> top = stack->getTopTile();
        QCOMPARE(top->pos(), QPointF(-6, -6));
        QVERIFY(!top->isFaceUp());
        QCOMPARE(top->scale(), Constants::BOARD_SCALE);
        QVERIFY(!stack->stackContainsTile(top.get()));
        QCOMPARE(stack->shadowY(), -7.0);
        top.reset();
        // One tile was taken and five go here, which leaves one with its shadow; the shadow
        // disappears with the last tile.
        stack->removeTiles(5);
        QCOMPARE(stack->getTileNumber(), 1);
        QVERIFY(stack->isShadowVisible());
        std::unique_ptr<Tile> last = stack->getTopTile();
        QCOMPARE(last->pos(), QPointF(0, 0));
        QVERIFY(!stack->isShadowVisible());
        QVERIFY(!stack->getTopTile());
        // release() ends the unique_ptr's claim before the tile goes back to the stack; otherwise
        // the pointer would still delete it at the end of the test.
        Tile* back = last.release();
        stack->takeTile(back);
        QVERIFY(stack->stackContainsTile(back));
        QVERIFY(!stack->isShadowVisible());
    }

    // The tile taken off a stack is the taker's: placed on a display it lives there, dropped it is
    // deleted. A tile that left the stack another way (deleted, or put onto another node) is neither
    // counted nor handed out.
    void aTileTakenOffTheStackIsTheTakers() {
        QGraphicsScene scene;
        auto* stack = new TileStack;
        auto* table = new platform::DisplayNode;
        scene.addItem(stack);
        scene.addItem(table);
        stack->populateStack(5);

        // The temporary unique_ptr dies at the end of this statement and takes the tile with it,
        // which leaves four on the stack.
        QPointer<Tile> dropped = stack->getTopTile().get();
        QVERIFY(dropped.isNull());
        std::unique_ptr<Tile> drawn = stack->getTopTile();
        QPointer<Tile> placed = drawn.get();
        table->addChild(drawn.release());
        QCOMPARE(stack->getTileNumber(), 3);

        std::unique_ptr<Tile> next = stack->getTopTile();
        Tile* back = next.release();
        // The tile is counted again, three in all, until its deletion brings the stack down to two
        // without any call to the stack.
        stack->takeTile(back);
        delete back; // the top goes while on the stack
        QCOMPARE(stack->getTileNumber(), 2);
        std::unique_ptr<Tile> second = stack->getTopTile();
        QVERIFY(second);
        QCOMPARE(second->pos(), QPointF(-1, -1));
        table->addChild(second.release()); // (now the table's)
        std::unique_ptr<Tile> first = stack->getTopTile();
        QVERIFY(first);
        // The unique_ptr still owns the tile while the stack counts it. addChild() then moves it
        // to the table, and the stack must drop it from its count.
        stack->takeTile(first.get());
        table->addChild(first.release()); // taken onto another node while counted on the stack
        QCOMPARE(stack->getTileNumber(), 0);
        QVERIFY(!stack->getTopTile());
        QVERIFY(placed);
        // Deleting a node also takes it off the scene, so the scene will not delete it a second
        // time.
        delete stack;
        QVERIFY(placed); // the table's tiles stay the table's
        delete table;
    }
};

QTEST_MAIN(TestTiles)
#include "tst_tiles.moc"
