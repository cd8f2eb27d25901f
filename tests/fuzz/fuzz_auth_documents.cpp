// The auth documents of the table's and the lobby's "auth ok" answers. Invariants: the table's reader
// changes nothing when it refuses; the lobby's empties every field and sets the rating to 0 whatever the
// answer.
#include "FuzzSupport.h"
#include "game/joc/GameProperties.h"
#include "lobby/partide/GameProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const QString answer = fuzz::text(data, size);

    using Table = game::joc::GameProperties;
    Table::reset();
    Table::_numeUtl = QStringLiteral("before");
    Table::_numarJoc = QStringLiteral("7");
    Table::_myRating = 1500;
    Table::_level = QStringLiteral("4");
    const bool tableRead = Table::parseXml(answer);
    if (!tableRead) {
        FUZZ_CHECK(Table::_numeUtl == QStringLiteral("before") && Table::_numarJoc == QStringLiteral("7"));
        FUZZ_CHECK(Table::_myRating == 1500 && Table::_level == QStringLiteral("4"));
    } else {
        FUZZ_CHECK(Table::_myRating == 0 && Table::_level == QStringLiteral("1"));
    }

    using Lobby = lobby::partide::GameProperties;
    Lobby::_numeUtl = QStringLiteral("before");
    Lobby::_myRating = 1500;
    const bool lobbyRead = Lobby::parseXml(answer);
    FUZZ_CHECK(Lobby::_myRating == 0);
    if (!lobbyRead)
        FUZZ_CHECK(Lobby::_numeJoc.isEmpty() && Lobby::_camera.isEmpty() && Lobby::_numeUtl.isEmpty() &&
                   Lobby::_id.isEmpty() && Lobby::_time.isEmpty() && Lobby::_hash.isEmpty());
    return 0;
}
