// The room list's web answers: the rooms answer (the user's record and the rooms), the statistics
// answer and the daily-bonus answer. Invariants: no more rooms than the bound; a record change never
// holds a blank that would shift the shell command's words; the merge plan names only tiles that exist;
// the statistics fill exactly eight rows and at most eight levels.
#include "FuzzSupport.h"
#include "login/RoomListRules.h"
#include "login/StatsRules.h"
#include "protocol/Words.h"

using namespace login;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const QString answer = fuzz::text(data, size);

    const RoomsAnswer rooms = rooms::parseAnswer(answer);
    FUZZ_CHECK(rooms.rooms.size() <= rooms::MAX_ROOMS);
    if (rooms.kind == RoomsAnswer::Kind::Logout)
        FUZZ_CHECK(answer == QLatin1String("error 1"));
    if (rooms.kind != RoomsAnswer::Kind::Record)
        FUZZ_CHECK(rooms.rooms.isEmpty() && rooms.userName.isEmpty());
    if (const auto command =
            rooms::userDataChanged(rooms, {QStringLiteral("ana"), QStringLiteral("1500"), QStringLiteral("3"),
                                           QStringLiteral("RO"), QStringLiteral("ana@example.org")})) {
        const protocol::Words words(*command);
        FUZZ_CHECK(words.name() == QLatin1String("userDataChanged"));
        FUZZ_CHECK(words.count() == 6);
        FUZZ_CHECK(words.word(1) == rooms.userName && words.word(2) == rooms.rating);
    }
    // The answer merged over the tiles it made itself changes every tile in place and makes none.
    QList<int> ids;
    for (const auto& step : rooms::mergePlan({}, rooms.rooms)) {
        FUZZ_CHECK(step.tileIndex == -1);
        ids << step.room.id;
    }
    FUZZ_CHECK(ids.size() == rooms.rooms.size());
    for (const auto& step : rooms::mergePlan(ids, rooms.rooms))
        FUZZ_CHECK(step.tileIndex >= 0 && step.tileIndex < ids.size());
    if (const auto room = rooms::playRoom(rooms.rooms)) {
        const auto it = std::find_if(rooms.rooms.begin(), rooms.rooms.end(),
                                     [&](const RoomInfo& r) { return r.id == *room; });
        FUZZ_CHECK(it != rooms.rooms.end());
    }
    const qreal maximum = rooms::scrollMaximum(int(rooms.rooms.size()));
    FUZZ_CHECK(maximum >= 0 && std::isfinite(maximum));

    const StatsRows stats = parseStats(answer, QStringLiteral("years"));
    FUZZ_CHECK(stats.values.size() == StatsRows::ROWS);
    FUZZ_CHECK(stats.perLevel.size() <= StatsRows::ROWS);

    if (rooms::isBonusData(answer))
        FUZZ_CHECK(answer.split(u'_').size() == 4 && !answer.contains(QLatin1String("error")));
    return 0;
}
