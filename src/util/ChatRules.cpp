/*
 * Decides whether a typed chat line may go out and holds the gate between two sent lines.
 * ChatSendGate::attempt hands the text, the last line sent and the gate's state to checkChat,
 * which runs the rules in order and returns the first refusal, or Send. Only Send stores the text
 * and closes the gate until the timer opens it again. The returned ChatCheck supplies the notice
 * for its verdict.
 */
#include "util/ChatRules.h"

#include "util/Lang.h"

#include <QTimer>

#include <algorithm>

namespace util {

namespace {

constexpr qreal MAX_CAPS_PERCENT = 40;
constexpr int MAX_BLOCK = 10;
constexpr int MIN_CAPS_LETTERS = 3;
constexpr int REPEAT_SLACK = 4;
constexpr int MIN_REPEAT_PREFIX = 5;

class QtGateTimer : public ChatGateTimer {
public:
    QtGateTimer() { _timer.setSingleShot(true); }
    void start(int ms, std::function<void()> done) override {
        // The timer object is reused, so the earlier connection must go first; otherwise one
        // timeout would run the old callback as well as the new.
        QObject::disconnect(_connection);
        _connection = QObject::connect(&_timer, &QTimer::timeout, [done = std::move(done)] { done(); });
        _timer.start(ms);
    }
    void stop() override { _timer.stop(); }

private:
    QTimer _timer;
    QMetaObject::Connection _connection;
};

} // namespace

QString ChatCheck::noticeKey() const {
    switch (verdict) {
    case Verdict::Banned:
        return QStringLiteral("framework_chat_you_are_banned");
    case Verdict::TooFast:
        return QStringLiteral("framework_chat_timeout_message");
    case Verdict::TooManyCaps:
        return QStringLiteral("framework_games_chat_message_2");
    case Verdict::BlockTooLarge:
        return QStringLiteral("framework_games_chat_message_3");
    case Verdict::Repeating:
        return QStringLiteral("framework_games_chat_message_4");
    case Verdict::Send:
    case Verdict::Nothing:
        break;
    }
    return {};
}

QString ChatCheck::noticeLine() const {
    const QString key = noticeKey();
    if (key.isEmpty())
        return {};
    // The ban text carries no sender of its own; the others are whole "[local]:" lines.
    if (verdict == Verdict::Banned)
        return QStringLiteral("[system]: ") + Lang::getLang(key);
    return Lang::getLang(key);
}

qreal chatCapsPercent(const QString& text) {
    int letters = 0;
    int capitals = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z') {
            ++letters;
            ++capitals;
        } else if (u >= u'a' && u <= u'z') {
            ++letters;
        }
    }
    if (letters < MIN_CAPS_LETTERS)
        return 0;
    // "HEllo" has 2 capitals in 5 letters and gives 40, which passes the strict comparison in
    // checkChat; "HELlo" gives 60 and is refused.
    return qreal(capitals) * 100 / letters;
}

int chatBlockMeasure(const QString& text, ChatPath path) {
    int best = 0;
    if (path == ChatPath::Lobby) {
        // The lobby's counter starts at 0 and restarts at 1, so an opening block counts one short.
        int counter = 0;
        // Eleven equal characters opening the text measure 10 here and pass MAX_BLOCK, while the
        // table measures 11 and refuses them. A differing character sets the counter to 1, so
        // later blocks count in full.
        for (qsizetype i = 1; i < text.size(); ++i) {
            counter = text.at(i) == text.at(i - 1) ? counter + 1 : 1;
            best = std::max(best, counter);
        }
        return best;
    }
    int run = 1;
    for (qsizetype i = 1; i < text.size(); ++i) {
        run = text.at(i) == text.at(i - 1) ? run + 1 : 1;
        if (run >= 2)
            best = std::max(best, run);
    }
    return best;
}

bool chatRepeats(const QString& text, const QString& previous, ChatPath path) {
    const qsizetype length = text.size();
    // A text of 9 characters is compared on its first 5; one of 8 would leave 4, below the
    // minimum, so all 8 count.
    qsizetype n = length - REPEAT_SLACK;
    if (n < MIN_REPEAT_PREFIX)
        n = length;
    // For the same 8 characters sent twice, Enter finds 8 >= 8 and reports a repeat; the button
    // finds 8 > 8 false and does not.
    const bool longEnough = path == ChatPath::TableButton ? previous.size() > n : previous.size() >= n;
    return longEnough && QStringView(previous).left(n) == QStringView(text).left(n);
}

ChatCheck checkChat(const QString& text, const QString& previous, bool gateOpen, bool banned, ChatPath path) {
    using V = ChatCheck::Verdict;
    if (banned)
        return {V::Banned, true};
    if (text.isEmpty())
        return {V::Nothing, false};
    // The gate is asked before the content rules, and this refusal keeps the input, so the user
    // can try the same line again once the gate opens.
    if (!gateOpen)
        return {V::TooFast, false};
    if (chatCapsPercent(text) > MAX_CAPS_PERCENT)
        return {V::TooManyCaps, true};
    if (chatBlockMeasure(text, path) > MAX_BLOCK)
        return {V::BlockTooLarge, true};
    if (chatRepeats(text, previous, path))
        return {V::Repeating, true};
    return {V::Send, true};
}

ChatSendGate::ChatSendGate(std::unique_ptr<ChatGateTimer> timer) {
    setTimer(std::move(timer));
}

ChatSendGate::~ChatSendGate() = default;

void ChatSendGate::setTimer(std::unique_ptr<ChatGateTimer> timer) {
    if (_timer)
        _timer->stop();
    // An empty argument falls back to the Qt timer, so _timer is never null from here on and
    // attempt and stop can call it unchecked.
    _timer = timer ? std::move(timer) : std::make_unique<QtGateTimer>();
}

ChatCheck ChatSendGate::attempt(const QString& text, bool banned, ChatPath path) {
    const ChatCheck check = checkChat(text, _lastMessage, _enableChat, banned, path);
    if (check.sends()) {
        _lastMessage = text;
        _enableChat = false;
        _timer->start(GATE_MS, [this] { _enableChat = true; });
    }
    return check;
}

void ChatSendGate::stop() {
    _timer->stop();
}

} // namespace util
