/*
 * Checks the table formations of a board image and reports the first broken rule it meets. Until
 * the first-meld flag is set, formations laid wholly from the hand must also include a run and
 * reach the point minimum. Each formation is classified during the form check, and the run and
 * point tests read the type stored there, so that pass has to come first.
 */
#include "game/joc/components/rummy/Validator.h"

#include "game/joc/components/Flags.h"

namespace game::joc::components::rummy {

namespace {

bool tileFromHands(const Structure& formation, size_t i) {
    // A code without a matching tile, or a tile already gone, counts as not from the hand.
    const Tile* tile = i < formation.tiles_arr.size() ? formation.tiles_arr[i].data() : nullptr;
    return tile && tile->turnState() == TurnState::FROM_HANDS;
}

// Fewer than 3 tiles, or both jokers in fewer than 6: the message; else none. Classifies on the way.
std::optional<int> formRule(Structure& formation) {
    const auto message = Validator::Rules::formRule(formation.tilesValue_arr);
    // A formation that is too short keeps its earlier type, while one refused for its jokers is
    // still classified.
    if (message != Validator::FEWER_THAN_THREE)
        Validator::classify(formation);
    return message;
}

} // namespace

void Validator::classify(Structure& formation) {
    // When the rules give no kind, the type already stored stays as it was.
    if (const auto kind = Rules::classify(formation.tilesValue_arr))
        formation.type = *kind;
}

int Validator::impliedNumber(const Structure& formation, size_t position) {
    return Rules::impliedNumber(formation.tilesValue_arr, formation.type, position);
}

ValidationResult Validator::valid(const AreasImage& image) {
    const auto table = image.area(BoardArea::TABLE);
    if (!table)
        return {};
    if (!Flags::_myFirstMelded())
        return firstMeldCheck(*table);
    for (const auto& formation : table->structures_arr) {
        if (const auto message = formRule(*formation))
            return {false, *message};
    }
    return {};
}

ValidationResult Validator::firstMeldCheck(const AreaImage& table) {
    bool rackTilesOnTable = false;
    std::vector<Structure*> fresh;
    for (const auto& formation : table.structures_arr) {
        if (const auto message = formRule(*formation))
            return {false, *message};
        const size_t n = formation->tilesValue_arr.size();
        size_t fromHands = 0;
        for (size_t i = 0; i < n; ++i)
            fromHands += tileFromHands(*formation, i) ? 1 : 0;
        if (fromHands > 0)
            rackTilesOnTable = true;
        // Only formations made entirely of hand tiles count towards the meld: three hand tiles
        // added to one table tile set rackTilesOnTable but earn no points. An empty formation
        // cannot pass as 0 == 0, since the form rule has already refused it.
        if (fromHands == n)
            fresh.push_back(formation.get());
    }

    int runs = 0;
    int total = 0;
    for (const Structure* formation : fresh) {
        if (formation->type == StructureKind::RUN)
            ++runs;
        total += Rules::meldPoints(formation->tilesValue_arr, formation->type);
    }

    // Hand tiles were only added to formations with other tiles in them, so there is no meld to
    // judge.
    if (rackTilesOnTable && fresh.empty())
        return {false, FIRST_MELD_NO_RUN};
    // One run among the new formations is enough; sets alone are refused whatever their points.
    if (!fresh.empty() && runs == 0)
        return {false, FIRST_MELD_NO_RUN};
    // With no hand tiles on the table the total is 0, yet nothing is refused, so an untouched
    // table passes.
    if (rackTilesOnTable && total < FIRST_MELD_MINIMUM)
        return {false, FIRST_MELD_POINTS};
    // The check has a lasting effect: once the flag is set, later calls to valid apply the form
    // rule alone.
    if (total >= FIRST_MELD_MINIMUM)
        Flags::setMyFirstMeldedFlag(true);
    return {};
}

} // namespace game::joc::components::rummy
