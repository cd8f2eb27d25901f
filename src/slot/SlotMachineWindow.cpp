/*
 * Runs the daily gift from its data text to the answer of its claim. The constructor reads the
 * gift and the games table, onAddedToDisplay builds the scene, and the mouse handlers here work
 * the buttons. spin() starts the reels and hands the gift to DailyBonusClaim, which calls back
 * into reelsStopped and then claimAnswered or claimFailed. Requests to the surrounding application
 * go out through dispatchGameData. cleanUp clears _listening, after which mouse input and claim
 * results are ignored.
 */
#include "slot/SlotMachineWindow.h"

#include "platform/BuildSettings.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "slot/BonusWindow.h"
#include "slot/DailyBonusClaim.h"
#include "slot/MessageDialog.h"
#include "slot/ReelView.h"
#include "slot/SlotButton.h"
#include "util/AssetClasses.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QGraphicsRotation>
#include <QGraphicsSceneMouseEvent>
#include <QRandomGenerator>
#include <QUrl>

namespace slot {

namespace {

constexpr qreal REEL_X = 113;
constexpr qreal REEL_STEP = 116;
constexpr qreal WINDOW_Y = 76;
const QRectF BAND(0, 340, 800, 65);

util::Picture* addPicture(platform::DisplayNode* parent, const QString& name, qreal x, qreal y) {
    util::Picture* picture = util::AssetClasses::create(name);
    if (picture) {
        picture->setPos(x, y);
        parent->addChild(picture);
    }
    return picture;
}

// A side button's label, tilted back about its horizontal axis.
util::TextBox* sideLabel(qreal x, const QColor& colour, const QString& text) {
    auto* label = util::Util::createTextBox(
        x, SlotMachineWindow::LABEL_Y, 176, 30, true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 12, colour, true, util::TextFormat::Align::Center), false);
    label->setText(text);
    label->setAcceptedMouseButtons(Qt::NoButton);
    auto* tilt = new QGraphicsRotation(label);
    tilt->setAxis(Qt::XAxis);
    tilt->setAngle(-47);
    // The middle of the 176 by 30 label, so that it tilts in place instead of swinging about its
    // top edge.
    tilt->setOrigin(QVector3D(88, 15, 0));
    label->setTransformations({tilt});
    return label;
}

} // namespace

SlotMachineWindow::SlotMachineWindow(const QString& data)
    : _data(SlotData::parse(data)) {
    setFlag(ItemHasNoContents, true);
    _gameArray = gamesTable(util::Lang::_current_lang);
    _id = _data.id;
    _gameId = _data.gameId;
    _bonus = _data.bonus;
    _points = _data.points;
    _newGameName = gameNameOf(_gameArray, _gameId);
}

SlotMachineWindow::~SlotMachineWindow() = default;

// An installed claim outlives this screen, so a spin is still confirmed after closing. The
// fallback is this screen's child and ends with it.
DailyBonusClaim& SlotMachineWindow::claim() {
    if (DailyBonusClaim* shared = DailyBonusClaim::installed())
        return *shared;
    if (!_ownClaim)
        _ownClaim = new DailyBonusClaim(this);
    return *_ownClaim;
}

// Later children lie on top: wheel backs, reels, wheel fronts, the machine, then buttons, labels
// and the two windows. Changing the order of the calls changes what covers what.
void SlotMachineWindow::onAddedToDisplay() {
    if (auto* background = addPicture(this, QStringLiteral("SlotmachineBackground"), 0, 0))
        background->setSize(800, 430);
    for (int i = 0; i < 5; ++i)
        addPicture(this, QStringLiteral("WheelBgSlotMachine"), REEL_X + REEL_STEP * i, WINDOW_Y);
    _reels.push_back(new ReelView(QStringLiteral("GamesSlotMachine"), GAME_CELLS, QPointF(20, 28)));
    for (int i = 0; i < 3; ++i)
        _reels.push_back(new ReelView(QStringLiteral("NumbersSlotMachine"), DIGIT_CELLS, QPointF(28, 25)));
    for (int i = 0; i < _reels.size(); ++i) {
        _reels[i]->setPos(REEL_X + REEL_STEP * i, STRIP_BASE_Y + ReelView::TOP_BELOW_BASE);
        addChild(_reels[i]);
    }
    for (int i = 0; i < 5; ++i)
        addPicture(this, QStringLiteral("WheelTopLayerSlotMachine"), REEL_X + REEL_STEP * i, WINDOW_Y);
    addPicture(this, QStringLiteral("TheSlotMachine"), 50, -50);

    _spin = new SlotButton(QStringLiteral("SpinButtonSlotMachine"), QStringLiteral("SpinButtonSlotMachine"),
                           QStringLiteral("SpinButtonOffSlotMachine"),
                           QStringLiteral("SpinButtonDisabledSlotMachine"), QSizeF(300, 92));
    _spin->setPos(250, SPIN_Y);
    _back = new SlotButton(QStringLiteral("RedButtonSlotMachine"), QStringLiteral("RedButtonSlotMachine"),
                           QStringLiteral("RedButtonSlotMachine"), QStringLiteral("RedButtonGraySlotMachine"),
                           QSizeF(153, 40));
    _back->setPos(550, SIDE_Y);
    _tryOut =
        new SlotButton(QStringLiteral("YellowButtonSlotMachine"), QStringLiteral("YellowButtonSlotMachine"),
                       QStringLiteral("YellowButtonSlotMachine"),
                       QStringLiteral("YellowButtonGraySlotMachine"), QSizeF(153, 40));
    _tryOut->setPos(90, SIDE_Y);
    for (SlotButton* button : {_spin, _back, _tryOut}) {
        button->setBand(BAND);
        addChild(button);
    }
    _backLabel = sideLabel(530, Qt::white, util::Lang::getLang(QStringLiteral("back_to")) + _gameName);
    addChild(_backLabel);
    _tryOutLabel = sideLabel(80, Qt::black, util::Lang::getLang(QStringLiteral("try_out")));
    addChild(_tryOutLabel);
    // Stays disabled until reelsStopped, which also adds the won game's name to the label, so the
    // result is not told before the reels show it.
    _tryOut->setEnabledState(false);
    // A gift of this very game, or a game id missing from the table, leaves nothing to try out.
    if (!_data.valid || !offersTryOut(_newGameName)) {
        _tryOut->setVisible(false);
        _tryOutLabel->setVisible(false);
    }
    // Without a whole gift there is nothing to spin for: only Back works.
    _spin->setEnabledState(_data.valid);

    _bonusWindow = new BonusWindow;
    _bonusWindow->setPos(565, 95);
    addChild(_bonusWindow);
    _bonusWindow->setBonusValue(ladderLevel(_bonus));

    _messageDialog = new MessageDialog;
    _messageDialog->setPos(250, 140);
    _messageDialog->setVisible(false);
    addChild(_messageDialog);

    // Each result row shows a random picture until the first spin.
    QRandomGenerator* random = QRandomGenerator::global();
    for (ReelView* reel : _reels)
        reel->setStripY(STRIP_BASE_Y +
                        CELL_HEIGHT * stopOffset(random->bounded(reel->cells()), reel->cells()));

    _spinTimeline = new platform::Timeline(this);
}

bool SlotMachineWindow::isSpinning() const {
    return _spinTimeline && _spinTimeline->isActive();
}

// Button and label move down by 7 together. A pressed button, 40 high at 372, reaches 412 and is
// cut at the band's end, 405.
void SlotMachineWindow::setSidePressed(SlotButton* button, util::TextBox* label, bool pressed) {
    button->setY(pressed ? SIDE_PRESSED_Y : SIDE_Y);
    label->setY(pressed ? LABEL_PRESSED_Y : LABEL_Y);
    button->setPressed(pressed);
}

void SlotMachineWindow::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_listening || !isBuilt()) {
        event->ignore();
        return;
    }
    // Qt sends the release to the item that accepted the press, so accepting here lets
    // mouseReleaseEvent see it wherever it falls.
    event->accept();
    const QPointF at = event->scenePos();
    if (_spin->isEnabledState() && _spin->isOver(at)) {
        _spin->setY(SPIN_PRESSED_Y);
        _spin->setPressed(true);
    } else if (_back->isOver(at)) {
        setSidePressed(_back, _backLabel, true);
    } else if (_tryOut->isEnabledState() && _tryOut->isOver(at)) {
        setSidePressed(_tryOut, _tryOutLabel, true);
    }
}

void SlotMachineWindow::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_listening || !isBuilt())
        return;
    // Wherever the press was, the button under the release acts.
    const QPointF at = event->scenePos();
    if (_spin->isEnabledState() && _spin->isOver(at)) {
        spin();
    } else if (_back->isOver(at)) {
        // Back asks for no enabled state, so the screen can be closed while the reels still turn.
        setSidePressed(_back, _backLabel, false);
        close();
    } else if (_tryOut->isEnabledState() && _tryOut->isOver(at)) {
        setSidePressed(_tryOut, _tryOutLabel, false);
        tryOut();
    }
}

void SlotMachineWindow::spin() {
    _spin->setY(SPIN_Y);
    _spin->setPressed(false);
    // Disabled before anything starts, so that a second release cannot begin another spin;
    // claimFailed enables it again.
    _spin->setEnabledState(false);
    const Digits d = digitsOf(_points);
    struct Turn {
        std::int64_t value;
        int turns;
        int ms;
    };
    // The entries must follow the order of _reels: game, hundreds, tens, units. For points 345 the
    // hundreds reel ends at 47 + 6 * 10 * 122 + 8 * 122 = 8343, which rests on cell 3.
    const Turn turns[] = {{_gameId, 7, GAME_SPIN_MS},
                          {d.hundreds, 6, HUNDREDS_SPIN_MS},
                          {d.tens, 7, TENS_SPIN_MS},
                          {d.units, 8, UNITS_SPIN_MS}};
    _spinTimeline->clear();
    for (int i = 0; i < _reels.size(); ++i) {
        ReelView* reel = _reels[i];
        // spinEnd counts from the base, so each reel goes back there first, whatever cell it
        // showed before.
        reel->setStripY(STRIP_BASE_Y);
        _spinTimeline->fromTo(reel, "stripY", qreal(STRIP_BASE_Y),
                              spinEnd(turns[i].value, reel->cells(), turns[i].turns), turns[i].ms,
                              QEasingCurve::OutQuad);
    }
    _spinTimeline->play();
    DailyBonusClaim::Screen screen;
    screen.context = this;
    screen.onStopped = [this] { reelsStopped(); };
    screen.onAnswer = [this](const QString& answer) { claimAnswered(answer); };
    screen.onNetworkError = [this] { claimFailed(); };
    // The delay equals the units reel's 5000 ms, the longest of the four, so onStopped is due when
    // all reels are still.
    claim().claim(_data, UNITS_SPIN_MS, screen);
}

// A try-out button hidden at build time is enabled here too, but isOver refuses hidden buttons, so
// it stays without effect.
void SlotMachineWindow::reelsStopped() {
    _tryOutLabel->setText(util::Lang::getLang(QStringLiteral("try_out")) + _newGameName);
    _tryOut->setEnabledState(true);
}

void SlotMachineWindow::claimAnswered(const QString& answer) {
    // The screen may still exist after cleanUp when the answer comes, so the life of the context
    // alone is not enough.
    if (!_listening)
        return;
    // Accepted or refused, the gift has had its answer, so Spin stays disabled.
    if (claimOutcome(answer).accepted) {
        dispatchGameData(QStringLiteral("updateUserData"));
        return;
    }
    addChild(_messageDialog); // on top
    _messageDialog->showWindow(answer);
}

void SlotMachineWindow::claimFailed() {
    if (!_listening)
        return;
    // No answer came, so another spin may repeat the claim with the same data.
    _spin->setEnabledState(true);
    dispatchGameData(QStringLiteral("checkConnection"));
}

void SlotMachineWindow::tryOut() {
    // Only the name of the won game is kept, so its row is looked up again for the package id. The
    // screen closes even if no row matches.
    for (const SlotGameRow& row : _gameArray)
        if (row.gameName == _newGameName) {
            platform::Services::addressOpener().open(
                QUrl(platform::BuildSettings::current().storePageAddress(row.gameUrl)));
            break;
        }
    close();
}

// Only sends the request; nothing is deleted here.
void SlotMachineWindow::close() {
    dispatchGameData(QStringLiteral("closeWindow ") + SCREEN_ID);
}

void SlotMachineWindow::cleanUp() {
    _listening = false;
    if (_messageDialog)
        _messageDialog->cleanUp();
}

} // namespace slot
