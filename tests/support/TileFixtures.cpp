/*
 * Builds tiles from numeric codes, singly, as formations or as lists. Both formation and tiles go
 * through TilePool::tile, which decodes the code and stores the tile, so the pool must outlive
 * what they return. codesText writes the recorded codes back, without minus signs.
 */
#include "TileFixtures.h"

#include "protocol/rummy/TileCode.h"

#include <QStringList>
#include <QTest>

using namespace game::joc::components::rummy;

Tile* TilePool::tile(int code, TurnState state) {
    const auto face = TileCode::decode(code);
    if (!face) {
        // qFail records the failure but does not leave the test function, so formation and tiles
        // carry on with a null entry.
        QTest::qFail(qPrintable(QStringLiteral("illegal tile code %1 in a fixture").arg(code)), __FILE__,
                     __LINE__);
        return nullptr;
    }
    _owned.push_back(std::make_unique<Tile>(*face));
    _owned.back()->setTurnState(state);
    return _owned.back().get();
}

StructurePtr TilePool::formation(const QString& codes, TurnState state) {
    auto formation = std::make_shared<Structure>();
    for (const auto& word : codes.split(u' ', Qt::SkipEmptyParts)) {
        // The minus is looked for in the text because "-0" as a number would lose it.
        const bool fromHands = word.startsWith(u'-');
        const int code = fromHands ? word.mid(1).toInt() : word.toInt();
        formation->tiles_arr.push_back(tile(code, fromHands ? TurnState::FROM_HANDS : state));
        formation->tilesValue_arr.push_back(code);
    }
    return formation;
}

std::vector<TileRef> TilePool::tiles(const QString& codes, TurnState state) {
    std::vector<TileRef> out;
    for (const auto& word : codes.split(u' ', Qt::SkipEmptyParts))
        out.push_back(tile(word.toInt(), state));
    return out;
}

QString codesText(const Structure& formation) {
    QStringList words;
    for (const int code : formation.tilesValue_arr)
        words << QString::number(code);
    return words.join(u' ');
}
