// The resume document ("rezumat"): any text gives a document or an invalid one, and the readers never go
// past the players and forms it holds.
#include "FuzzSupport.h"
#include "protocol/rummy/ResumeDocument.h"
#include "protocol/rummy/TileCode.h"

using protocol::rummy::ResumeDocument;
using protocol::rummy::TileCode;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const ResumeDocument document(fuzz::text(data, size));
    if (!document.isValid()) {
        FUZZ_CHECK(document.players.empty());
        FUZZ_CHECK(!document.areas.inHands && !document.areas.discard && !document.areas.fromWall);
        FUZZ_CHECK(document.doublesExchangeOpen());
        FUZZ_CHECK(!document.firstMeldDone());
    }
    const int players = int(document.players.size());
    for (int i = 0; i < players; ++i)
        FUZZ_CHECK(document.player(i) == &document.players[std::size_t(i)]);
    FUZZ_CHECK(document.player(players) == nullptr);
    FUZZ_CHECK(document.player(-1) == nullptr);
    FUZZ_CHECK(!document.formsOf(-1) && !document.formsOf(ResumeDocument::AREA_COUNT));
    for (int area = 0; area < ResumeDocument::AREA_COUNT; ++area) {
        const auto forms = document.formsOf(area);
        FUZZ_CHECK(!forms || !forms->isEmpty());
        if (forms)
            for (const QString& form : *forms)
                (void)TileCode::parseCodes(form); // what the table controller reads of each
    }
    FUZZ_CHECK(document.firstMeldDone() == document.formsOf(0).has_value());
    for (const auto& text : {document.areas.inHands, document.areas.discard, document.areas.wall})
        if (text)
            (void)TileCode::parseCodes(*text);
    return 0;
}
