#pragma once

#include "platform/DisplayNode.h"
#include "util/ChatRules.h"
#include "util/CustomDragScroll.h"
#include "util/ShownBand.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QGraphicsProxyWidget;
class QScrollBar;

namespace util {
class ClickControl;
class TextBox;
class TextInput;
} // namespace util

namespace lobby::partide {

namespace components {
class ChatElement;
}

class ChatManager;

// The clipping view of the lobby chat; a press on it starts a drag of the lines.
class LobbyChatView : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit LobbyChatView(ChatManager* owner);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    void setDragEnabled(bool enabled) { _dragEnabled = enabled; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ChatManager* _owner;
    bool _dragEnabled = true;
};

// The lobby's chat panel, 571 x 187: one list of lines over a scroll bar, an input and a send label.
// A typed line goes up as a Send_Data event "chat <text>" only after the send rules (the lobby's form,
// the same on Enter and on the send label); a refusal shows its notice as a line here and nowhere else.
// A received line holding "/status" is not shown: it goes up as the lobby command "<sender> /status ...".
//
// Each new line is laid out once and placed 5 units over the one above it; the view keeps its place
// while the reader looks at older lines, unless a system line arrives. Only those inside the view are
// shown, so a long chat paints as fast as a short one. The newest MAX_LINES are kept: a laid-out line
// holds some 20 KB, and a busy room's day of lines would not fit in a phone's memory.
class ChatManager : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal PANEL_WIDTH = 571;
    static constexpr qreal PANEL_HEIGHT = 187;
    static constexpr qreal CHAT_WIDTH = 550;
    static constexpr qreal CHAT_HEIGHT = 160;
    static constexpr QPointF VIEW_POS{6, 6};
    static constexpr QRectF SCROLLBAR_RECT{553, 6, 22, 160};
    static constexpr QRectF LABEL_RECT{0, 166, 34, 17};
    static constexpr QRectF INPUT_RECT{30, 166, 500, 18};
    static constexpr QRectF SEND_RECT{530, 166, 40, 17};
    // Each line lies this far over the one above it.
    static constexpr qreal OVERLAP = 5;
    // Added to the running height when the range and the "lines still fit" test are worked out.
    static constexpr qreal BOTTOM_SLACK = 3;
    // Lines kept; the oldest goes as a new one comes past it (a quarter of an hour of a busy room).
    static constexpr qsizetype MAX_LINES = 500;

    explicit ChatManager(QGraphicsItem* parent = nullptr);
    ~ChatManager() override;

    // Shows a received line, or turns a status line into a status event.
    void addToChat(const QString& line);
    // Re-reads the two labels.
    void updateLang();
    void cleanUp() override;

    // Where the ban on chatting is read at each attempt (the signed-in user's record unless set).
    void setChatBanSource(std::function<bool()> isBanned) { _isBanned = std::move(isBanned); }
    // The two-second gate's timer (tests give their own).
    void setGateTimer(std::unique_ptr<util::ChatGateTimer> timer) { _gate.setTimer(std::move(timer)); }

    // The Enter key in the input and a press on the send label: the same checks.
    void sendFromEnter() { trySend(); }
    void sendFromLabel() { trySend(); }

    const util::ChatSendGate& gate() const { return _gate; }
    const QList<components::ChatElement*>& elements() const { return _elementVector; }
    qreal contentHeight() const { return _elementsHeight - _droppedHeight; }
    int scrollPosition() const;
    int scrollMaximum() const;
    void setScrollPosition(int position);
    // The column's offset inside the view, upwards: the scroll position, plus the height of the lines
    // dropped (the kept lines stay where they were laid out).
    qreal columnOffset() const;

    // The parts, for the lobby screen and checks (none before the panel is built).
    util::TextInput* textInput() const { return _textInput; }
    util::ClickControl* sendLabel() const { return _sendControl; }
    util::TextBox* sendText() const { return _sendText; }
    util::TextBox* chatLabel() const { return _chatLabel; }
    QScrollBar* scrollBar() const { return _bar; }
    LobbyChatView* view() const { return _view; }

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;

private:
    friend class LobbyChatView;
    void trySend();
    void showLine(const QString& line);
    void followScroll(int position);
    void showBand();
    // Drops the oldest lines past MAX_LINES; answers the height they took.
    qreal dropOldest();

    LobbyChatView* _view = nullptr;
    platform::DisplayNode* _column = nullptr;
    QScrollBar* _bar = nullptr; // owned by its proxy
    QGraphicsProxyWidget* _barProxy = nullptr;
    util::TextBox* _chatLabel = nullptr;
    util::TextInput* _textInput = nullptr;
    util::ClickControl* _sendControl = nullptr;
    util::TextBox* _sendText = nullptr;
    util::CustomDragScroll _drag;

    QList<components::ChatElement*> _elementVector;
    qreal _elementsHeight = 0; // where the next line goes
    qreal _droppedHeight = 0;  // where the oldest kept line lies
    util::ShownBand _band;

    util::ChatSendGate _gate;
    std::function<bool()> _isBanned;
    QStringList _pending;
    bool _cleanedUp = false;
};

} // namespace lobby::partide
