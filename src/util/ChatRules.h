#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace util {

// Where a typed chat line is being sent from. The table's Enter key and its send button differ only in
// the repetition check; the lobby's two paths both take the Enter form and measure a block of equal
// characters that opens the text one short.
enum class ChatPath { TableEnter, TableButton, Lobby };

// The answer of the send rules to one attempt.
struct ChatCheck {
    enum class Verdict {
        Send,    // the line goes out
        Nothing, // an empty input: nothing happens
        Banned,  // the user may not chat
        TooFast, // less than two seconds since the last line sent
        TooManyCaps,
        BlockTooLarge,
        Repeating,
    };

    Verdict verdict = Verdict::Nothing;
    // Whether the input is emptied afterwards.
    bool clearInput = false;

    bool sends() const { return verdict == Verdict::Send; }
    bool hasNotice() const { return !noticeKey().isEmpty(); }
    // The catalogue key of the refusal notice; "" when the attempt shows none.
    QString noticeKey() const;
    // The notice as a chat line of the panel, in the current language; "" when there is none.
    QString noticeLine() const;
};

// The chat send rules, in their order: ban (which answers an empty input too), empty input, the send
// gate, capitals, a block of one repeated character, repetition of the last line sent, then send.
// Lengths are the text's characters as the input holds them; nothing is trimmed.
ChatCheck checkChat(const QString& text, const QString& previous, bool gateOpen, bool banned, ChatPath path);

// The share of capitals among the basic Latin letters, 0 .. 100; 0 with fewer than three such letters.
qreal chatCapsPercent(const QString& text);
// The longest block of one character repeated in adjacent positions. At the table a block of n counts
// n wherever it stands (0 when no two neighbours are equal); on the lobby path a block that opens the
// text counts n - 1.
int chatBlockMeasure(const QString& text, ChatPath path);
// Whether text repeats the previous line: the first n characters of both are equal, n being the text's
// length less 4, or the whole length when that is below 5. The table's button path also wants the
// previous line to be longer than n.
bool chatRepeats(const QString& text, const QString& previous, ChatPath path);

// A one-shot timer for the send gate; tests give their own.
class ChatGateTimer {
public:
    virtual ~ChatGateTimer() = default;
    // Calls done once after ms milliseconds, unless stopped or started again first.
    virtual void start(int ms, std::function<void()> done) = 0;
    virtual void stop() = 0;
};

// The state the rules need between attempts: the last line sent and the two-second gate after it.
// A refused text changes neither.
class ChatSendGate {
public:
    static constexpr int GATE_MS = 2000;

    // Without a timer a QTimer-based one is used.
    explicit ChatSendGate(std::unique_ptr<ChatGateTimer> timer = {});
    ~ChatSendGate();

    void setTimer(std::unique_ptr<ChatGateTimer> timer);

    // Checks the text; when it is to be sent, it becomes the last line sent and the gate closes until the
    // timer fires.
    ChatCheck attempt(const QString& text, bool banned, ChatPath path);

    bool isOpen() const { return _enableChat; }
    const QString& lastMessage() const { return _lastMessage; }
    // Stops the timer (the gate stays as it is).
    void stop();

private:
    std::unique_ptr<ChatGateTimer> _timer;
    QString _lastMessage;
    bool _enableChat = true;
};

} // namespace util
