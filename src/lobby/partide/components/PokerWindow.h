#pragma once

#include "platform/DisplayNode.h"

#include <QString>

namespace util {
class CustomButton;
class CustomYellowButton;
class TextBox;
class TextInput;
class Picture;
} // namespace util

namespace lobby::partide::components {

class CheckBox;
class RadioButton;

// What the create-table dialog's controls hold when create is pressed.
struct PokerValues {
    enum class Opening { Friendly, Rating, Stake };
    bool privateGame = false;
    QString timeout;
    bool fixedTicked = true;
    QString fixedCount;
    QString score;
    Opening opening = Opening::Rating;
    QString stake;
};

// The create button's decision: correct one box (and send nothing), or send the lobby command.
struct PokerOutcome {
    enum class Kind { SetStake, SetTimeout, Send };
    Kind kind = Kind::Send;
    QString value;   // the box's new text (SetStake, SetTimeout)
    QString command; // "openGame -1 ..." (Send)
    bool operator==(const PokerOutcome&) const = default;
};

// The checks, in order: with a stake, a stake box that is empty or below 10 becomes "10", then a stake
// above the user's rating becomes that rating as written back; a time-out that is empty or below 10
// becomes "10"; otherwise the command goes. Boxes are read as whole numbers without overflow.
PokerOutcome checkCreateTable(const PokerValues& values, double myRating);

// The create-table dialog: invite box, public or private, time-out, fixed number of games, target score,
// the opening (friendly, rating game, with stake) with its stake box, create and cancel. Its create
// button sends the lobby command "openGame -1 tp tm rated type_joc scor myBet" and hides.
class PokerWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit PokerWindow(QGraphicsItem* parent = nullptr);
    ~PokerWindow() override;

    // Ticks the invite box, selects public, sets the time-out to "180" and the stake to "10", then shows
    // the dialog; the other values stay as the user left them.
    void show();
    void updateLang();
    void cleanUp() override;

    PokerValues values() const;
    QRectF boundingRect() const override { return {0, 0, 315, 325}; }

    // The controls, for the user's hand in tests.
    CheckBox* inviteBox() const { return _invite; }
    RadioButton* publicButton() const { return _public; }
    RadioButton* privateButton() const { return _private; }
    util::TextInput* timeoutInput() const { return _timeout; }
    CheckBox* fixedBox() const { return _fixed; }
    util::TextInput* fixedInput() const { return _fixedCount; }
    util::TextInput* scoreInput() const { return _score; }
    RadioButton* friendlyButton() const { return _friendly; }
    RadioButton* ratingButton() const { return _rating; }
    RadioButton* stakeButton() const { return _stakeChoice; }
    util::TextInput* stakeInput() const { return _stake; }
    util::CustomButton* createButton() const { return _create; }
    util::CustomYellowButton* cancelButton() const { return _cancel; }

    void pressCreate();

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void build();
    void layoutRows();
    void chooseOpening(RadioButton* choice);
    void chooseAccess(RadioButton* choice);

    util::TextBox* _typeLabel = nullptr;
    util::TextBox* _timeoutLabel = nullptr;
    util::TextBox* _secondsLabel = nullptr;
    util::TextBox* _inviteLabel = nullptr;
    util::TextBox* _fixedLabel = nullptr;
    util::TextBox* _scoreLabel = nullptr;
    CheckBox* _invite = nullptr;
    RadioButton* _public = nullptr;
    RadioButton* _private = nullptr;
    util::TextInput* _timeout = nullptr;
    CheckBox* _fixed = nullptr;
    util::TextInput* _fixedCount = nullptr;
    util::TextInput* _score = nullptr;
    RadioButton* _friendly = nullptr;
    RadioButton* _rating = nullptr;
    RadioButton* _stakeChoice = nullptr;
    util::TextInput* _stake = nullptr;
    util::CustomButton* _create = nullptr;
    util::CustomYellowButton* _cancel = nullptr;
    platform::DisplayNode* _rows = nullptr;
};

} // namespace lobby::partide::components
