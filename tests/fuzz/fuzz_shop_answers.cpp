// The shop's web answers: all games (the other-games window), the daily-bonus slot data and the claim's
// answer, the payment packages, the crediting answer, and the push status. Invariants: lists within
// their bounds and without this game; every reel value in its range; the claim sends back the digits it
// received; the credited points are a whole number or nothing.
#include "FuzzSupport.h"
#include "login/OtherGamesWindow.h"
#include "payment/PaymentWindow.h"
#include "payment/PurchaseService.h"
#include "push/PushNotificationService.h"
#include "slot/SlotData.h"
#include "util/RemotePicture.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::application();
    const QString answer = fuzz::text(data, size);

    for (const login::OtherGame& game : login::parseOtherGames(answer)) {
        FUZZ_CHECK(game.gameName != slot::THIS_GAME);
        FUZZ_CHECK(game.gameIcon.isEmpty() || util::RemotePicture::isAllowedAddress(game.gameIcon));
        FUZZ_CHECK(game.gameLink.isEmpty() || util::RemotePicture::isAllowedAddress(game.gameLink));
    }
    const int games = int(login::parseOtherGames(answer).size());
    FUZZ_CHECK(login::otherGamesDragRange(games) >= 0);

    const slot::SlotData slotData = slot::SlotData::parse(answer);
    if (slotData.valid)
        FUZZ_CHECK(answer.split(u'_').size() == 4 && !answer.contains(QLatin1String("error")));
    const std::int64_t values[] = {slotData.id, slotData.gameId, slotData.bonus, slotData.points};
    const QString texts[] = {slotData.idText, slotData.gameIdText, slotData.bonusText, slotData.pointsText};
    for (int i = 0; i < 4; ++i) {
        FUZZ_CHECK(!texts[i].isEmpty());
        if (texts[i].size() <= 18)
            FUZZ_CHECK(texts[i].toLongLong() == values[i]);
        for (const int cells : {slot::GAME_CELLS, slot::DIGIT_CELLS}) {
            const int cell = slot::cellOf(values[i], cells);
            FUZZ_CHECK(cell >= 0 && cell < cells);
            const int offset = slot::stopOffset(values[i], cells);
            FUZZ_CHECK(offset >= 1 && offset <= cells);
            FUZZ_CHECK(std::isfinite(slot::spinEnd(values[i], cells, 3)));
        }
    }
    const slot::Digits digits = slot::digitsOf(slotData.points);
    for (const int d : {digits.hundreds, digits.tens, digits.units})
        FUZZ_CHECK(d >= 0 && d <= 9);
    const int level = slot::ladderLevel(slotData.bonus);
    FUZZ_CHECK(level >= 1 && level <= slot::BONUS_LEVELS);
    (void)slot::gameNameOf(slot::gamesTable(QStringLiteral("en")), slotData.gameId);
    const slot::ClaimOutcome claim = slot::claimOutcome(answer);
    FUZZ_CHECK(claim.accepted == !answer.contains(QLatin1String("error")));

    const QVector<payment::Package> packages = payment::parsePackages(answer);
    FUZZ_CHECK(packages.size() <= payment::PaymentWindow::MAX_PACKAGES);

    const QString points = payment::PurchaseService::pointsOf(answer);
    FUZZ_CHECK(points.isEmpty() ||
               std::all_of(points.begin(), points.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }));

    (void)push::PushNotificationService::parseStatus(answer);
    return 0;
}
