/*
 * Shows the chat as three lists under three tabs, with an input row below them, and moves the
 * whole panel out of the soft keyboard's way. A line given to addToChat() is sorted by its sender
 * into the lists, or waits in _pending until onAddedToDisplay() has made them. Typed text goes
 * through trySend(), where the gate decides between sending an event upward and showing a notice
 * in the same lists. cleanUp() cuts the connections and ends sending.
 */
#include "game/joc/ChatManager.h"

#include "game/joc/components/chat/ChatContainer.h"
#include "platform/Services.h"
#include "util/ChatLine.h"
#include "util/CustomPushButton.h"
#include "util/Fonts.h"
#include "util/Lang.h"
#include "util/TextInput.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>

#include <cmath>

namespace game::joc {

using components::chat::ChatContainer;

namespace {

const QString SEND_LABEL_KEY = QStringLiteral("framework_game_table_send_button_text");
const QColor ACTIVE_LABEL(0x7D, 0x05, 0x22);

struct TabLook {
    const char* label; // the same in every language
    const char* activeSkin;
    const char* inactiveSkin;
    QRectF rect;
};

// The rows follow the values of ChatManager::Tab, since the same number picks the look, the button
// and the list. Neighbouring rectangles share 1 unit: the first ends at 120, the second starts at
// 119.
const TabLook TAB_LOOKS[3] = {
    {"Toate", "LeftActive", "LeftInactive", QRectF(0, 2, 120, 30)},
    {"Dealer", "MiddleActive", "MiddleInactive", QRectF(119, 2, 122, 31)},
    {"Chat", "RightActive", "RightInactive", QRectF(240, 2, 121, 30)},
};

const QRectF BACKGROUND(0, 30, 360, 129);
const QPointF LIST_POS(5, 35);
const QRectF INPUT_RECT(10, 135, 280, 20);
const QRectF SEND_RECT(290, 135, 60, 20);

int index(ChatManager::Tab tab) {
    return int(tab);
}

} // namespace

ChatManager::ChatManager(QGraphicsItem* parent)
    : DisplayNode(parent) {}

ChatManager::~ChatManager() = default;

QRectF ChatManager::boundingRect() const {
    return QRectF(0, 0, TAB_LOOKS[2].rect.right(), PANEL_HEIGHT);
}

void ChatManager::onAddedToDisplay() {
    // A pen 1 wide reaches half a unit to both sides of its edge; the inset of 0.5 keeps the
    // outline inside BACKGROUND.
    _background = new QGraphicsRectItem(BACKGROUND.adjusted(0.5, 0.5, -0.5, -0.5));
    _background->setPen(QPen(Qt::black, 1));
    _background->setBrush(Qt::white);
    addChild(_background);

    for (int i = 0; i < 3; ++i) {
        auto* tab = new util::CustomPushButton();
        tab->setSize(TAB_LOOKS[i].rect.width(), TAB_LOOKS[i].rect.height());
        tab->setPos(TAB_LOOKS[i].rect.topLeft());
        tab->setLabel(QString::fromLatin1(TAB_LOOKS[i].label));
        addChild(tab);
        connect(tab, &util::CustomPushButton::clicked, this, [this, i] { selectTab(Tab(i)); });
        _tabs[i] = tab;
    }

    _textInput = new util::TextInput();
    _textInput->setSize(INPUT_RECT.width(), INPUT_RECT.height());
    _textInput->setPos(INPUT_RECT.topLeft());
    _textInput->setTextFormat(util::TextFormat(util::Fonts::TAHOMA_REGULAR, 13, Qt::black));
    _textInput->setEmbedFonts(true);
    addChild(_textInput);
    connect(_textInput, &util::TextInput::enterPressed, this, &ChatManager::sendFromEnter);

    _sendButton = new util::CustomPushButton();
    _sendButton->setSkins(QStringLiteral("SendButton"), QStringLiteral("SendButtonOver"),
                          QStringLiteral("SendButton"));
    _sendButton->setSize(SEND_RECT.width(), SEND_RECT.height());
    _sendButton->setPos(SEND_RECT.topLeft());
    _sendButton->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 12, Qt::white, true, util::TextFormat::Align::Center));
    addChild(_sendButton);
    connect(_sendButton, &util::CustomPushButton::clicked, this, &ChatManager::sendFromButton);
    updateLang();

    // The lists are made together, so _lists[0] alone tells addToChat() whether the panel is
    // built.
    for (auto*& list : _lists) {
        list = new ChatContainer();
        list->setPos(LIST_POS);
        addChild(list);
    }
    showTabs();

    platform::SoftKeyboard* keyboard = &platform::Services::softKeyboard();
    _keyboardConnection = connect(keyboard, &platform::SoftKeyboard::changed, this,
                                  [this, keyboard] { onKeyboardChanged(keyboard); });

    // exchange() empties _pending before the replay, and the waiting lines go in by order of
    // arrival.
    for (const QString& line : std::exchange(_pending, {}))
        addToChat(line);
}

void ChatManager::addToChat(const QString& line) {
    if (!_lists[0]) {
        _pending.append(line);
        return;
    }
    _lists[index(Tab::All)]->addToChat(line);
    // A dealer's line goes to All and Dealer, a system line to All alone, and the rest to All and
    // Chat.
    const QString sender = util::ChatLine::senderOf(line);
    if (util::isDealerSender(sender))
        _lists[index(Tab::Dealer)]->addToChat(line);
    else if (!util::isSystemSender(sender))
        _lists[index(Tab::Chat)]->addToChat(line);
}

void ChatManager::updateLang() {
    if (_sendButton)
        _sendButton->setLabel(util::Lang::getLang(SEND_LABEL_KEY));
}

void ChatManager::cleanUp() {
    if (_cleanedUp)
        return;
    _cleanedUp = true;
    for (auto* tab : _tabs) {
        if (tab)
            disconnect(tab, nullptr, this, nullptr);
    }
    if (_textInput)
        disconnect(_textInput, nullptr, this, nullptr);
    if (_sendButton)
        disconnect(_sendButton, nullptr, this, nullptr);
    disconnect(_keyboardConnection);
    _gate.stop();
    for (auto* list : _lists) {
        if (list)
            list->cleanUp();
    }
}

void ChatManager::selectTab(Tab tab) {
    if (tab == _activeTab)
        return;
    _activeTab = tab;
    showTabs();
}

void ChatManager::showTabs() {
    for (int i = 0; i < 3; ++i) {
        const bool active = i == index(_activeTab);
        if (_tabs[i]) {
            const QString skin =
                QString::fromLatin1(active ? TAB_LOOKS[i].activeSkin : TAB_LOOKS[i].inactiveSkin);
            // One skin serves all three button states, so the look changes with the active tab and
            // not with the pointer.
            _tabs[i]->setSkins(skin, skin, skin);
            _tabs[i]->setTextFormat(util::TextFormat(util::Fonts::TAHOMA_BOLD, 12,
                                                     active ? ACTIVE_LABEL : Qt::black, true,
                                                     util::TextFormat::Align::Center));
        }
        if (_lists[i])
            _lists[i]->setVisible(active);
    }
}

components::chat::ChatContainer* ChatManager::list(Tab tab) const {
    return _lists[index(tab)];
}

util::CustomPushButton* ChatManager::tabButton(Tab tab) const {
    return _tabs[index(tab)];
}

void ChatManager::trySend(util::ChatPath path) {
    if (!_textInput || _cleanedUp)
        return;
    const QString text = _textInput->text();
    // An unset _isBanned counts as not banned. The text was copied beforehand, so clearing the
    // field does not change what is sent.
    const util::ChatCheck check = _gate.attempt(text, _isBanned && _isBanned(), path);
    if (check.clearInput)
        _textInput->setText(QString());
    // A sent line is not added to the lists here; a notice is, and it never leaves as chat.
    if (check.sends()) {
        dispatchEvent(protocol::GameEvent(protocol::GameEvent::Send_Data, QStringLiteral("chat ") + text));
    } else if (check.hasNotice()) {
        const QString notice = check.noticeLine();
        addToChat(notice);
        emit noticeShown(notice);
    }
}

// Moves the panel up by the whole units the keyboard covers, but not above 0. With y 280, height
// 160 and the keyboard at 300.5, the overlap of 139.5 is cut to 139, which gives 141. A
// keyboardTop of 0 counts as no keyboard, and y stays.
qreal ChatManager::keyboardY(qreal y, qreal height, qreal keyboardTop) {
    const qreal bottom = y + height;
    const qreal overlap = keyboardTop != 0 && keyboardTop < bottom ? std::trunc(bottom - keyboardTop) : 0;
    return std::max<qreal>(0, y - overlap);
}

void ChatManager::onKeyboardChanged(platform::SoftKeyboard* keyboard) {
    if (!keyboard->isShown()) {
        // The panel returns home only after it had made way itself, so hiding a keyboard raised
        // for another field leaves it where it is.
        if (std::exchange(_keyboardOver, false))
            setY(HOME_Y);
        return;
    }
    if (!_textInput || !_textInput->hasInputFocus())
        return;
    _keyboardOver = true;
    // The platform reports the keyboard in the window's device pixels; the panel moves in its parent's units.
    const qreal reported = keyboard->rectangle().y();
    qreal top = reported;
    // A reported 0 is left unmapped, because keyboardY() gives 0 its own meaning and mapping could
    // turn it into another number.
    if (reported != 0 && parentItem() && scene())
        top = parentItem()->mapFromScene(QPointF(0, reported)).y();
    // The sum starts from the current y: when the same top is reported again, less than one unit
    // of overlap is left, which is cut to 0, and the panel stays.
    setY(keyboardY(y(), PANEL_HEIGHT, top));
}

} // namespace game::joc
