/*
 * Builds the form for opening a table, keeps its choices consistent and turns them into one text
 * command. build() creates the controls once and ends in updateLang(), which sets the texts and
 * has layoutRows() place the fields after their labels. A press on the create button takes the
 * form through values() and checkCreateTable(), which either corrects one field and leaves the
 * dialog open or yields the command to send. _rows is null until build() runs; updateLang(),
 * values() and pressCreate() return early until then.
 */
#include "lobby/partide/components/PokerWindow.h"

#include "lobby/partide/GameProperties.h"
#include "lobby/partide/components/PokerControls.h"
#include "protocol/Numbers.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>

namespace lobby::partide::components {

namespace {

QString lang(const char* key) {
    return util::Lang::getLang(QString::fromLatin1(key));
}

const util::TextFormat& textFormat() {
    // Built on first use and shared by the labels and number fields.
    static const util::TextFormat format(util::Fonts::TAHOMA_REGULAR, 16, Qt::black);
    return format;
}

util::TextBox* label(platform::DisplayNode* parent, qreal x, qreal y) {
    util::TextBox* box = util::Util::createTextBox(x, y, 10, 22, true, textFormat(), false);
    // The box starts 10 wide and grows with its text, so whatever stands to its right can be
    // placed only after the text is set.
    box->setAutoSize(util::TextBox::AutoSize::Left);
    parent->addChild(box);
    return box;
}

util::TextInput* digits(platform::DisplayNode* parent, qreal w) {
    util::TextInput* input = util::Util::createTextInput(0, 0, w, 22, true, textFormat());
    // Limits input to digits. The field can still be left empty, which checkCreateTable() tests
    // for the stake and the timeout.
    input->setRestrict(QStringLiteral("0-9"));
    parent->addChild(input);
    return input;
}

qreal rightOf(const util::TextBox* box) {
    return box->x() + box->width() + 4;
}

} // namespace

// Checks the stake, then the timeout, and stops at the first that needs changing, so one press
// corrects at most one field. A stake of "5" comes back as "10"; a stake of "300" with a rating of
// 250 comes back as the rating. The stake is examined only when that opening is chosen, so a
// leftover value in the hidden field does not block the other choices.
PokerOutcome checkCreateTable(const PokerValues& v, double myRating) {
    using protocol::Numbers::leadingInteger;
    const bool withStake = v.opening == PokerValues::Opening::Stake;
    if (withStake) {
        if (v.stake.isEmpty() || leadingInteger(v.stake) < 10)
            return {PokerOutcome::Kind::SetStake, QStringLiteral("10"), {}};
        if (double(leadingInteger(v.stake)) > myRating)
            return {PokerOutcome::Kind::SetStake, protocol::Numbers::formatReal(myRating), {}};
    }
    if (v.timeout.isEmpty() || leadingInteger(v.timeout) < 10)
        return {PokerOutcome::Kind::SetTimeout, QStringLiteral("10"), {}};
    // The words are positional, so an option not chosen still sends "0" in its place. A public
    // game with timeout 180, opening by rating, one fixed game and score 300 gives "openGame -1 0
    // 180 0 1 300 0"; with the stake opening and "50" the last word is 50.
    const QStringList words{
        QStringLiteral("openGame"),
        QStringLiteral("-1"),
        v.privateGame ? QStringLiteral("1") : QStringLiteral("0"),
        v.timeout,
        v.opening == PokerValues::Opening::Friendly ? QStringLiteral("1") : QStringLiteral("0"),
        v.fixedTicked ? v.fixedCount : QStringLiteral("0"),
        v.score,
        withStake ? v.stake : QStringLiteral("0"),
    };
    return {PokerOutcome::Kind::Send, {}, words.join(u' ')};
}

PokerWindow::PokerWindow(QGraphicsItem* parent)
    : DisplayNode(parent) {}

PokerWindow::~PokerWindow() = default;

void PokerWindow::onAddedToDisplay() {
    build();
}

void PokerWindow::build() {
    // Both show() and onAddedToDisplay() come here, in either order; only the first call builds.
    if (_rows)
        return;
    if (util::Picture* back = util::AssetClasses::create(QStringLiteral("Win_White"))) {
        back->setPos(20, 30);
        back->setSize(275, 295);
        addChild(back);
    }
    // The rows stand on the white box.
    _rows = new platform::DisplayNode;
    // Positions of the controls are relative to this node: a button at y 230 stands at 260 in the
    // dialog.
    _rows->setPos(20, 30);
    addChild(_rows);

    _invite = new CheckBox;
    _invite->setPos(5, 10);
    _invite->setTicked(true);
    _rows->addChild(_invite);
    _inviteLabel = label(_rows, 28, 9);

    _typeLabel = label(_rows, 5, 40);
    _public = new RadioButton;
    _private = new RadioButton;
    _rows->addChild(_public);
    _rows->addChild(_private);
    _public->setSelected(true);
    // A radio button does not select itself; these handlers update both buttons of the pair.
    connect(_public, &RadioButton::pressed, this, [this] { chooseAccess(_public); });
    connect(_private, &RadioButton::pressed, this, [this] { chooseAccess(_private); });

    _timeoutLabel = label(_rows, 5, 70);
    _timeout = digits(_rows, 60);
    // A starting value only: show() writes 180 here each time it opens the dialog.
    _timeout->setText(QStringLiteral("30"));
    _secondsLabel = label(_rows, 0, 70);

    _fixedLabel = label(_rows, 5, 95);
    _fixedLabel->setText(QStringLiteral("fixed number games"));
    _fixed = new CheckBox;
    _fixed->setTicked(true);
    _rows->addChild(_fixed);
    _fixedCount = digits(_rows, 40);
    _fixedCount->setText(QStringLiteral("1"));

    _scoreLabel = label(_rows, 5, 121);
    _score = digits(_rows, 60);
    _score->setText(QStringLiteral("300"));

    _friendly = new RadioButton;
    _rating = new RadioButton;
    _stakeChoice = new RadioButton;
    _friendly->setPos(15, 150);
    _rating->setPos(15, 175);
    _stakeChoice->setPos(15, 200);
    for (RadioButton* choice : {_friendly, _rating, _stakeChoice}) {
        _rows->addChild(choice);
        // The button is captured by value, because the handler runs long after the loop variable
        // is gone.
        connect(choice, &RadioButton::pressed, this, [this, choice] { chooseOpening(choice); });
    }
    _rating->setSelected(true);
    _stake = digits(_rows, 70);
    _stake->setPos(120, 198);
    _stake->setText(QStringLiteral("10"));
    // Matches the rating choice selected above; chooseOpening() reveals the field once the stake
    // is chosen.
    _stake->setVisible(false);

    _create = new util::CustomButton;
    _create->setPos(7, 230);
    _create->setSize(110, 50);
    _create->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 16, Qt::white, true, util::TextFormat::Align::Center));
    _rows->addChild(_create);
    connect(_create, &util::CustomButton::clicked, this, &PokerWindow::pressCreate);

    _cancel = new util::CustomYellowButton;
    _cancel->setPos(127, 230);
    _cancel->setSize(110, 50);
    _cancel->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 16, Qt::black, true, util::TextFormat::Align::Center));
    _rows->addChild(_cancel);
    connect(_cancel, &util::CustomYellowButton::clicked, this, [this] { setVisible(false); });

    // Must come before updateLang(), whose layoutRows() measures this label to place the score
    // field.
    _scoreLabel->setText(lang("framework_games_game_type_score"));
    updateLang();
}

void PokerWindow::layoutRows() {
    // Each box or button follows its label directly.
    _public->setPos(rightOf(_typeLabel) + 4, 41);
    // Uses the position just given to _public, so the order matters. The seconds label and
    // _fixedCount depend in the same way on the field placed before them.
    _private->setPos(_public->x() + _public->width() + 10, 41);
    _timeout->setPos(rightOf(_timeoutLabel), 68);
    _secondsLabel->setPos(_timeout->x() + _timeout->width() + 4, 70);
    _fixed->setPos(rightOf(_fixedLabel), 96);
    _fixedCount->setPos(_fixed->x() + 26, 94);
    _score->setPos(rightOf(_scoreLabel), 119);
    // The field stands at 120 unless the label needs more room: a button 102 wide at x 15 gives 15
    // + 102 + 6 = 123, while one 82 wide gives 103 and the field stays at 120.
    _stake->setPos(std::max<qreal>(120, _stakeChoice->x() + _stakeChoice->width() + 6), 198);
}

void PokerWindow::updateLang() {
    if (!_rows)
        return;
    _inviteLabel->setText(lang("framework_games_poker_invite_fiends"));
    _typeLabel->setText(lang("framework_games_game_type_name"));
    _public->setLabel(lang("framework_games_public_game_name"));
    _private->setLabel(lang("framework_games_private_game_name"));
    _timeoutLabel->setText(lang("framework_games_timeout_name"));
    _secondsLabel->setText(lang("framework_games_seconds_name"));
    _friendly->setLabel(lang("framework_games_rating_on_message"));
    _rating->setLabel(lang("framework_with_rating"));
    _stakeChoice->setLabel(lang("framework_with_stake"));
    _create->setLabel(lang("framework_games_create_button_text"));
    _cancel->setLabel(lang("framework_games_cancel_button_text"));
    // New texts change the label widths, so the fields beside them have to be placed again.
    layoutRows();
}

// Resets the invitation tick, the access, the timeout and the stake, but keeps the opening, the
// score and the fixed-games fields as they were last left. Calling build() first lets it work
// before the dialog has been added to the display.
void PokerWindow::show() {
    build();
    _invite->setTicked(true);
    chooseAccess(_public);
    _timeout->setText(QStringLiteral("180"));
    _stake->setText(QStringLiteral("10"));
    // The opening choice survives from the last time, so the field's visibility has to follow it.
    _stake->setVisible(_stakeChoice->isSelected());
    setVisible(true);
}

void PokerWindow::chooseAccess(RadioButton* choice) {
    // Comparing both buttons with the choice leaves exactly one selected, and pressing the
    // selected one again changes nothing.
    _public->setSelected(choice == _public);
    _private->setSelected(choice == _private);
}

void PokerWindow::chooseOpening(RadioButton* choice) {
    for (RadioButton* b : {_friendly, _rating, _stakeChoice})
        b->setSelected(b == choice);
    // Only the visibility changes; a typed stake is still there when the user switches away and
    // back.
    _stake->setVisible(choice == _stakeChoice);
}

PokerValues PokerWindow::values() const {
    PokerValues v;
    // Before build() there are no controls to read, so the struct's initial values are returned.
    if (!_rows)
        return v;
    v.privateGame = _private->isSelected();
    v.timeout = _timeout->text();
    v.fixedTicked = _fixed->isTicked();
    v.fixedCount = _fixedCount->text();
    v.score = _score->text();
    // Rating is the fallback when neither of the other two is selected.
    v.opening = _friendly->isSelected()      ? PokerValues::Opening::Friendly
                : _stakeChoice->isSelected() ? PokerValues::Opening::Stake
                                             : PokerValues::Opening::Rating;
    v.stake = _stake->text();
    return v;
}

void PokerWindow::pressCreate() {
    if (!_rows)
        return;
    // The rating is read at each press, so the stake limit follows its current value.
    const PokerOutcome outcome = checkCreateTable(values(), GameProperties::_myRating);
    switch (outcome.kind) {
    case PokerOutcome::Kind::SetStake:
        // The dialog stays open showing the corrected value, and nothing is sent until the user
        // presses again.
        _stake->setText(outcome.value);
        return;
    case PokerOutcome::Kind::SetTimeout:
        _timeout->setText(outcome.value);
        return;
    case PokerOutcome::Kind::Send:
        // Hidden at once, before the request's answer.
        setVisible(false);
        dispatchGameData(outcome.command);
        return;
    }
}

void PokerWindow::cleanUp() {
    // Both buttons are null if the dialog was never built.
    if (_create)
        _create->disconnect(this);
    if (_cancel)
        _cancel->disconnect(this);
}

void PokerWindow::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // A press on the dialog goes no further (into the table list beneath).
    event->accept();
}

} // namespace lobby::partide::components
