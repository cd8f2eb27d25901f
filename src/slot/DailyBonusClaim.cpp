/*
 * Posts the claim of a daily bonus after a delay, with one claim per gift under way at a time.
 * claim() enters the gift in _pending and schedules send(); the answer or a network error takes it
 * out again. The request belongs to this object, so it goes on when the screen has gone, and only
 * the screen's callbacks are left out.
 */
#include "slot/DailyBonusClaim.h"

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/Tween.h"
#include "session/Session.h"

#include <utility>

namespace slot {

namespace {
DailyBonusClaim* g_installed = nullptr;
}

DailyBonusClaim::DailyBonusClaim(QObject* parent)
    : QObject(parent)
    , _scheduler(&platform::Timeline::delayedCall) {}

DailyBonusClaim::~DailyBonusClaim() {
    // Cleared only when it points to this very object, so destroying a replaced claim leaves the
    // newer one installed.
    if (g_installed == this)
        g_installed = nullptr;
}

DailyBonusClaim* DailyBonusClaim::installed() {
    return g_installed;
}

DailyBonusClaim* DailyBonusClaim::install(DailyBonusClaim* claim) {
    return std::exchange(g_installed, claim);
}

void DailyBonusClaim::setScheduler(Scheduler scheduler) {
    // An empty function brings back the timeline's delayed call, since calling an empty
    // std::function throws.
    _scheduler = scheduler ? std::move(scheduler) : Scheduler(&platform::Timeline::delayedCall);
}

bool DailyBonusClaim::claim(const SlotData& data, int delayMs, const Screen& screen) {
    if (_pending.contains(data.idText))
        return false;
    // Entered before scheduling, so the entry is there even if a scheduler runs the step at once.
    _pending.insert(data.idText);
    _scheduler(delayMs, this, [this, data, screen] { send(data, screen); });
    return true;
}

void DailyBonusClaim::send(const SlotData& data, const Screen& screen) {
    const QPointer<QObject> alive = screen.context;
    if (alive && screen.onStopped)
        screen.onStopped();
    const platform::HttpFields fields{{QStringLiteral("giftId"), data.idText},
                                      {QStringLiteral("gameId"), data.gameIdText},
                                      {QStringLiteral("bonus"), data.bonusText},
                                      {QStringLiteral("points"), data.pointsText},
                                      {QStringLiteral("cid"), app::Session::cid}};
    const QString gift = data.idText;
    platform::HttpClient::instance().post(
        platform::BuildSettings::current().webAddress(PATH), fields, this,
        [this, gift, alive, onAnswer = screen.onAnswer](const QString& answer) {
            // Removed before the callback, so onAnswer may claim the same gift again.
            _pending.remove(gift);
            if (alive && onAnswer)
                onAnswer(answer);
        },
        [this, gift, alive, onError = screen.onNetworkError] {
            _pending.remove(gift);
            if (alive && onError)
                onError();
        });
}

} // namespace slot
