#pragma once

#include "platform/DisplayNode.h"
#include "util/ChatRules.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QGraphicsRectItem;

namespace platform {
class SoftKeyboard;
}

namespace util {
class CustomPushButton;
class TextInput;
} // namespace util

namespace game::joc {

namespace components::chat {
class ChatContainer;
}

// The table's chat panel: three tabs over three line lists ("Toate" every line, "Dealer" the dealer's,
// "Chat" the players' and lines without a sender), an input and a send button. A typed line goes out
// upwards as a Send_Data event "chat <text>" only after the send rules; a refusal shows a notice in the
// panel and nowhere else. What was sent shows only when the table sends it back.
//
// The panel builds its children when it is first placed on the display; lines given before that show
// then. While the platform's soft keyboard covers the panel for its input, the panel moves up above
// it (not above y 0), and it returns to y 20 when the keyboard closes.
class ChatManager : public platform::DisplayNode {
    Q_OBJECT
public:
    enum class Tab { All, Dealer, Chat };

    static constexpr qreal HOME_Y = 20;
    // From the panel's top to the bottom edge of its background.
    static constexpr qreal PANEL_HEIGHT = 159;

    explicit ChatManager(QGraphicsItem* parent = nullptr);
    ~ChatManager() override;

    // Shows a line in the lists it belongs to, by its sender.
    void addToChat(const QString& line);
    // Re-reads the send button's label.
    void updateLang();
    void cleanUp() override;

    // Where the ban on chatting is read at each attempt (nobody is banned without one).
    void setChatBanSource(std::function<bool()> isBanned) { _isBanned = std::move(isBanned); }
    // The two-second gate's timer (tests give their own).
    void setGateTimer(std::unique_ptr<util::ChatGateTimer> timer) { _gate.setTimer(std::move(timer)); }

    // The Enter key in the input and the send button.
    void sendFromEnter() { trySend(util::ChatPath::TableEnter); }
    void sendFromButton() { trySend(util::ChatPath::TableButton); }
    // A click on a tab: a tab not active becomes active; the active one changes nothing.
    void selectTab(Tab tab);

    Tab activeTab() const { return _activeTab; }
    const util::ChatSendGate& gate() const { return _gate; }

    // The parts, for the table screen and checks (none before the panel is built).
    components::chat::ChatContainer* list(Tab tab) const;
    util::CustomPushButton* tabButton(Tab tab) const;
    util::CustomPushButton* sendButton() const { return _sendButton; }
    util::TextInput* textInput() const { return _textInput; }

    // The panel's y with the keyboard's top edge at keyboardTop (in the panel's parent's units): moved up by
    // the whole part the keyboard covers, not above 0; unchanged for a top edge of 0 or at or below the
    // panel's bottom.
    static qreal keyboardY(qreal y, qreal height, qreal keyboardTop);

    QRectF boundingRect() const override;

signals:
    // A refusal notice the panel showed itself (the table's unread counter does not count these).
    void noticeShown(const QString& line);

protected:
    void onAddedToDisplay() override;

private:
    void trySend(util::ChatPath path);
    void showTabs();
    void onKeyboardChanged(platform::SoftKeyboard* keyboard);

    util::CustomPushButton* _tabs[3] = {};
    components::chat::ChatContainer* _lists[3] = {};
    util::CustomPushButton* _sendButton = nullptr;
    util::TextInput* _textInput = nullptr;
    QGraphicsRectItem* _background = nullptr;

    Tab _activeTab = Tab::All;
    util::ChatSendGate _gate;
    std::function<bool()> _isBanned;
    QStringList _pending;
    QMetaObject::Connection _keyboardConnection;
    bool _keyboardOver = false;
    bool _cleanedUp = false;
};

} // namespace game::joc
