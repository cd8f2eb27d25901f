/*
 * Builds the message boxes of the game table on one shared base. When a box is added to the
 * display, TableBox lays down the picture, then the message if there is a key, then calls build,
 * where a subclass adds its buttons or other content through addButton and addChild. A click
 * travels through the lambda made in addButton, which may hide the box and then sends its line as
 * a Send_Data event. Text set or a countdown started before that moment is kept in fields and
 * picked up during building, whereas the standings rows can be filled only afterwards.
 */
#include "game/joc/components/windows/TableWindows.h"

#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/Util.h"

namespace game::joc::components::windows {

namespace {

util::TextFormat messageFormat() {
    return {util::Fonts::TAHOMA_BOLD, 13, Qt::black, true, util::TextFormat::Align::Center};
}

// Pads only values below 10: 7 gives "07", while 125 stays "125". Callers pass values of 0 or
// more.
QString twoDigits(int value) {
    return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

} // namespace

// --- TableBox ---

TableBox::TableBox(qreal width, qreal height, QString messageKey, bool wrap)
    : _width(width)
    , _height(height)
    , _messageKey(std::move(messageKey))
    , _wrap(wrap) {}

QRectF TableBox::boundingRect() const {
    return {0, 0, _width, _height};
}

// For a box of 250 x 120 this gives y 14 and height 62, so the message ends at 76, above buttons
// placed at 82 or 84. For 370 x 180 it ends at 136, above the button at 140.
QRectF TableBox::messageRect() const {
    return {10, 14, _width - 20, _height - 58};
}

void TableBox::onAddedToDisplay() {
    if (util::Picture* box = util::AssetClasses::create(QStringLiteral("Win_White"))) {
        box->setSize(_width, _height);
        addChild(box);
    }
    // A box without a message key gets no message box, and _message stays null; the other methods
    // therefore test it before use.
    if (!_messageKey.isEmpty()) {
        const QRectF r = messageRect();
        _message =
            util::Util::createTextBox(r.x(), r.y(), r.width(), r.height(), true, messageFormat(), false);
        _message->setMultiline(_wrap);
        _message->setWordWrap(_wrap);
        // A text given through setText before the box was built takes precedence over the
        // catalogue text.
        _message->setText(_hasPendingText ? _pendingText : util::Lang::getLang(_messageKey));
        addChild(_message);
    }
    // Comes last, so what a subclass adds follows the picture and the message.
    build();
}

QString TableBox::text() const {
    if (_message)
        return _message->text();
    return _hasPendingText ? _pendingText : util::Lang::getLang(_messageKey);
}

// The text is stored even when the message box exists, and the flag tells a deliberately empty
// text from none at all.
void TableBox::setText(const QString& text) {
    _pendingText = text;
    _hasPendingText = true;
    if (_message)
        _message->setText(text);
}

// Drops any text given through setText: the box returns to the message of its key, even if it is
// built only later.
void TableBox::updateLang() {
    _hasPendingText = false;
    if (_message)
        _message->setText(util::Lang::getLang(_messageKey));
    for (const ButtonRow& row : std::as_const(_rows))
        row.button->setLabel(util::Lang::getLang(row.labelKey));
}

void TableBox::cleanUp() {
    for (util::CustomButton* button : std::as_const(_buttons))
        disconnect(button, nullptr, this, nullptr);
}

// The returned button has already been added and connected; callers may still change it, as the
// standings do with its label.
util::CustomButton* TableBox::addButton(const QString& labelKey, qreal w, qreal h, QPointF at, QString line,
                                        bool hides) {
    auto* button = new util::CustomButton;
    button->setSize(w, h);
    button->setPos(at);
    button->setLabel(util::Lang::getLang(labelKey));
    addChild(button);
    // The line is moved into the lambda, which owns it for as long as the connection lives.
    connect(button, &util::CustomPushButton::clicked, this, [this, line = std::move(line), hides] {
        // Hiding comes before sending, so whoever handles the event finds the box already hidden
        // and a box shown again by that handler stays visible.
        if (hides)
            setVisible(false);
        if (!line.isEmpty())
            dispatchEvent(protocol::GameEvent(protocol::GameEvent::Send_Data, line));
    });
    // Two records of the same button: _buttons serves callers and cleanUp, _rows keeps the key
    // that updateLang needs to label it again.
    _buttons << button;
    _rows.append({button, labelKey});
    return button;
}

// --- the boxes ---

StartWindow::StartWindow()
    : TableBox(250, 120, QStringLiteral("framework_game_table_press_start_button_message")) {}

void StartWindow::build() {
    addButton(QStringLiteral("framework_game_table_start_button_text"), 130, 27, {60, 82},
              QStringLiteral("gata"), false);
}

CancelWindow::CancelWindow()
    : TableBox(250, 120, QStringLiteral("framework_game_table_wait_for_opponents_to_start_message")) {}

void CancelWindow::build() {
    addButton(QStringLiteral("framework_game_table_cancel_button_text"), 130, 27, {60, 82},
              QStringLiteral("negata"), false);
}

WaitWindow::WaitWindow()
    : TableBox(250, 120, QStringLiteral("framework_game_table_wait_for_suficient_palayers_message")) {}

SpectatorWindow::SpectatorWindow()
    : TableBox(250, 120, QStringLiteral("framework_game_table_there_are_unused_places_in_game_message")) {}

void SpectatorWindow::build() {
    addButton(QStringLiteral("framework_game_table_enter_game_button_text"), 140, 25, {55, 84},
              QStringLiteral("spectator toPlayer"), false);
}

DeconnectWindow::DeconnectWindow()
    : TableBox(250, 120, QStringLiteral("framework_game_table_partner_has_disconnected_message")) {
    _timer.setInterval(1000);
    // Connected here and not in build, so a count started before the box is displayed already
    // runs.
    connect(&_timer, &QTimer::timeout, this, &DeconnectWindow::onTick);
}

// Splits the seconds by 60: 125 gives 2 and 5, so "02:05"; 6000 gives "100:00"; -3 is raised to 0
// and gives "00:00".
QString DeconnectWindow::formatCountdown(int seconds) {
    const int s = std::max(0, seconds);
    return twoDigits(s / 60) + u':' + twoDigits(s % 60);
}

void DeconnectWindow::build() {
    _countdown =
        util::Util::createTextBox(150, 88, 90, 22, true,
                                  util::TextFormat(util::Fonts::TAHOMA_BOLD, 12, QColor(0x88, 0x88, 0x88),
                                                   true, util::TextFormat::Align::Right),
                                  false);
    // Uses the current count, which show may have set, and the timer lowered, before this text box
    // existed.
    _countdown->setText(formatCountdown(_seconds));
    addChild(_countdown);
}

QString DeconnectWindow::countdownText() const {
    return formatCountdown(_seconds);
}

// Can be called again during a count: the new value replaces the old one, and starting a running
// timer begins a fresh full second.
void DeconnectWindow::show(int seconds) {
    _seconds = std::max(0, seconds);
    if (_countdown)
        _countdown->setText(formatCountdown(_seconds));
    setVisible(true);
    if (_seconds > 0)
        _timer.start();
    else
        _timer.stop();
}

// From a count of 2 the ticks give 1, then 0, and the second one stops the timer. Reaching 0 sends
// nothing and leaves the box visible.
void DeconnectWindow::onTick() {
    _seconds = std::max(0, _seconds - 1);
    if (_countdown)
        _countdown->setText(formatCountdown(_seconds));
    if (_seconds == 0)
        _timer.stop();
}

void DeconnectWindow::cleanUp() {
    TableBox::cleanUp();
    _timer.stop();
    // The timer is connected only in the constructor, so after clean-up no tick reaches this box.
    disconnect(&_timer, nullptr, this, nullptr);
}

WantToWinWindow::WantToWinWindow()
    : TableBox(370, 180, QStringLiteral("framework_game_table_partner_did_not_return_message")) {}

void WantToWinWindow::build() {
    addButton(QStringLiteral("framework_game_table_want_victory_button_text"), 200, 25, {85, 140},
              QStringLiteral("reconectSfarsitJoc 1"), true);
}

TimeOutWindow::TimeOutWindow()
    : TableBox(250, 120, QStringLiteral("backg_time_out"), false) {}

void TimeOutWindow::build() {
    addButton(QStringLiteral("backg_victory"), 85, 25, {35, 84}, QStringLiteral("mutare wintimeout"), true);
    // Continue has no line to send; its click only hides the box.
    addButton(QStringLiteral("backg_continue"), 85, 25, {130, 84}, QString(), true);
}

// --- standings ---

StandingsWindow::StandingsWindow()
    : TableBox(350, 250, QString()) {}

// The constructor passes no message key, so the base builds no message box and has no use for a
// rectangle; title and heading are placed in build.
QRectF StandingsWindow::messageRect() const {
    return {};
}

void StandingsWindow::build() {
    _title = util::Util::createTextBox(
        10, 10, width() - 20, 28, true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 18, Qt::black, true, util::TextFormat::Align::Center),
        false);
    _title->setText(util::Lang::getLang(QStringLiteral("joc_incheiat")));
    addChild(_title);
    _heading =
        util::Util::createTextBox(20, 42, width() - 40, 22, true,
                                  util::TextFormat(util::Fonts::TAHOMA_BOLD, 14, Qt::black, true), false);
    _heading->setText(util::Lang::getLang(QStringLiteral("clasament_punctaj")));
    addChild(_heading);
    for (int i = 0; i < ROWS; ++i) {
        // The rows start at 70, 105, 140 and 175. The last plate ends at 200, just above the
        // button at 210.
        const qreal y = 70 + 35 * i;
        if (util::Picture* plate = util::AssetClasses::create(QStringLiteral("GameTypeHolder"))) {
            plate->setSize(90, 25);
            plate->setPos(0, y);
            addChild(plate);
        }
        util::TextBox* place = util::Util::createTextBox(
            0, y + 2, 90, 22, true,
            util::TextFormat(util::Fonts::TAHOMA_BOLD, 14, Qt::white, true, util::TextFormat::Align::Center),
            false);
        const QString placeKey = QStringLiteral("locul_%1").arg(i + 1); // "locul_1" to "locul_4"
        place->setText(util::Lang::getLang(placeKey));
        addChild(place);
        util::TextBox* row = util::Util::createTextBox(
            95, y + 2, 200, 22, true, util::TextFormat(util::Fonts::TAHOMA_REGULAR, 14, Qt::black), false);
        addChild(row);
        // Kept in order of place, so index 0 is the first place when showStandings writes the
        // texts.
        _rowBoxes << row;
    }
    // The label is a fixed sign and not a catalogue text, so it is set directly on the returned
    // button.
    addButton(QString(), 60, 30, {width() - 70, height() - 40}, QString(), true)
        ->setLabel(QStringLiteral(">>>"));
}

// Returns ROWS strings whatever the number of entries: a fifth entry is ignored, and missing ones
// give empty strings. An entry of "abc" and 120 becomes " - abc  120".
QStringList StandingsWindow::rowTexts(const QList<Entry>& entries) {
    QStringList rows;
    for (int i = 0; i < ROWS; ++i) {
        if (i < entries.size())
            rows << QStringLiteral(" - ") + entries.at(i).first + QStringLiteral("  ") +
                        QString::number(entries.at(i).second);
        else
            rows << QString();
    }
    return rows;
}

QStringList StandingsWindow::rows() const {
    QStringList out;
    for (const util::TextBox* row : _rowBoxes)
        out << row->text();
    return out;
}

// Call this after the box has been added to the display: the row boxes are made in build and the
// entries are not stored.
void StandingsWindow::showStandings(const QList<Entry>& entries) {
    const QStringList texts = rowTexts(entries);
    // rowTexts returns ROWS strings and build makes ROWS boxes, so the index is valid in both
    // lists; empty strings wipe rows left from an earlier game.
    for (qsizetype i = 0; i < _rowBoxes.size(); ++i)
        _rowBoxes.at(i)->setText(texts.at(i));
    setVisible(true);
}

// Does not call the base method, which would set the button's label from its key and so replace
// the ">>>".
void StandingsWindow::updateLang() {
    if (_title)
        _title->setText(util::Lang::getLang(QStringLiteral("joc_incheiat")));
    if (_heading)
        _heading->setText(util::Lang::getLang(QStringLiteral("clasament_punctaj")));
}

} // namespace game::joc::components::windows
