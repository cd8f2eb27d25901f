#pragma once

#include "session/ScreenContracts.h"
#include "slot/SlotData.h"

#include <QPointer>
#include <QVector>

namespace platform {
class Timeline;
}
namespace util {
class TextBox;
}

namespace slot {

class BonusWindow;
class DailyBonusClaim;
class MessageDialog;
class ReelView;
class SlotButton;

// The daily-bonus slot machine: a game reel and three digit reels that stop on the day's gift, the
// bonus ladder, Spin and the back and try-out buttons. The claim goes out through the application's
// DailyBonusClaim when the units reel stops, also when the screen has been closed by then.
// (No Q_OBJECT: it adds nothing to the meta-object of its contract, and its moc would shadow _id.)
class SlotMachineWindow : public app::SlotMachineScreen {
public:
    static inline const QString SCREEN_ID = QStringLiteral("slotmachineWindow");
    static constexpr int GAME_SPIN_MS = 2000;
    static constexpr int HUNDREDS_SPIN_MS = 3000;
    static constexpr int TENS_SPIN_MS = 4000;
    static constexpr int UNITS_SPIN_MS = 5000;
    static constexpr qreal SPIN_Y = 340;
    static constexpr qreal SPIN_PRESSED_Y = 345;
    static constexpr qreal SIDE_Y = 365;
    static constexpr qreal SIDE_PRESSED_Y = 372;
    static constexpr qreal LABEL_Y = 368;
    static constexpr qreal LABEL_PRESSED_Y = 375;

    explicit SlotMachineWindow(const QString& data);
    ~SlotMachineWindow() override;

    // The screen keeps the texts of the language it was built in.
    void updateLang() override {}
    void cleanUp() override;

    QRectF boundingRect() const override { return {0, 0, 800, 430}; }

    // The gift as received.
    std::int64_t _id = 0;
    std::int64_t _gameId = 0;
    std::int64_t _bonus = 0;
    std::int64_t _points = 0;
    QVector<SlotGameRow> _gameArray;
    QString _newGameName;
    QString _gameName = THIS_GAME;

    const SlotData& data() const { return _data; }
    // For checks.
    ReelView* reel(int index) const { return index >= 0 && index < _reels.size() ? _reels[index] : nullptr; }
    SlotButton* spinButton() const { return _spin; }
    SlotButton* backButton() const { return _back; }
    SlotButton* tryOutButton() const { return _tryOut; }
    util::TextBox* tryOutLabel() const { return _tryOutLabel; }
    util::TextBox* backLabel() const { return _backLabel; }
    BonusWindow* bonusWindow() const { return _bonusWindow; }
    MessageDialog* messageDialog() const { return _messageDialog; }
    bool isSpinning() const;

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void spin();
    void reelsStopped();
    void claimAnswered(const QString& answer);
    void claimFailed();
    void tryOut();
    void close();
    void setSidePressed(SlotButton* button, util::TextBox* label, bool pressed);
    DailyBonusClaim& claim();

    SlotData _data;
    QVector<ReelView*> _reels;
    SlotButton* _spin = nullptr;
    SlotButton* _back = nullptr;
    SlotButton* _tryOut = nullptr;
    util::TextBox* _backLabel = nullptr;
    util::TextBox* _tryOutLabel = nullptr;
    BonusWindow* _bonusWindow = nullptr;
    MessageDialog* _messageDialog = nullptr;
    platform::Timeline* _spinTimeline = nullptr;
    DailyBonusClaim* _ownClaim = nullptr; // only when the application installed none
    bool _listening = true;
};

} // namespace slot
