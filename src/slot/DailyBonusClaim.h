#pragma once

#include "slot/SlotData.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

namespace slot {

// The claim of the daily gift, owned by the application object so that it outlives the slot machine:
// it goes out when the units reel stops, also after the screen was closed mid-spin. The screen hears
// of the stop and of the answer only while it lives.
class DailyBonusClaim : public QObject {
    Q_OBJECT
public:
    static inline const QString PATH = QStringLiteral("/mobile/confirm-slot-machine-data");
    // Runs a function once after a delay while the context lives (tests give a hand-fired one).
    using Scheduler = std::function<void(int delayMs, QObject* context, std::function<void()> function)>;

    struct Screen {
        QPointer<QObject> context;       // the screen: followed from the claim on, so that its end is seen
        std::function<void()> onStopped; // the reels are still
        std::function<void(const QString& answer)> onAnswer;
        std::function<void()> onNetworkError;
    };

    explicit DailyBonusClaim(QObject* parent = nullptr);
    ~DailyBonusClaim() override;

    static DailyBonusClaim* installed();
    static DailyBonusClaim* install(DailyBonusClaim* claim);

    void setScheduler(Scheduler scheduler);

    // After the delay: the screen's onStopped, then the confirmation with the gift's fields and the
    // customer id of that moment. False (nothing scheduled) while a claim of the same gift is on its way.
    bool claim(const SlotData& data, int delayMs, const Screen& screen);

private:
    void send(const SlotData& data, const Screen& screen);

    Scheduler _scheduler;
    QSet<QString> _pending; // gift ids whose claim is scheduled or out
};

} // namespace slot
