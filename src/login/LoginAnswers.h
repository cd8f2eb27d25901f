#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The web service's answers to the log-in screen's requests, read into what the screen acts on. Every
// reader takes any text: what is not a well-formed answer is a refusal or nothing.
namespace login {

// The answer to "/mobile/login".
struct PasswordAnswer {
    enum class Kind { SignedIn, Refused, CaptchaRequired };
    Kind kind = Kind::Refused;
    QString cid; // SignedIn only
};

// "error=2" exactly asks for the captcha; any other text with "error" is a refusal; anything else is the
// customer id after a prefix of four characters, which must leave a non-empty id without blanks (else
// it is a refusal: a sign-in with no customer id signs in nobody).
PasswordAnswer readPasswordAnswer(const QString& answer);

// The customer id and the user name of an XML answer ("confirm-guest": elements cid and userName;
// "check-facebook": cid and username). Nothing unless the answer is XML with a non-empty id without
// blanks and a name that starts with no blank.
struct Account {
    QString cid;
    QString userName;
};
std::optional<Account> readAccountAnswer(const QString& answer, const QString& nameElement);

// The other-games box as the "other-games" answer lays it out; positions are offsets from the box's
// inner corner.
struct OtherGamesText {
    QRectF box;
    int size = 12;
    QColor color = Qt::black;
    bool bold = false;
    QString text; // plain text
};
struct OtherGamesPicture {
    QPointF pos;
    QString address; // a picture address that may be loaded
    QString link;    // empty when the element's link may not be opened
};
struct OtherGames {
    QList<OtherGamesText> texts;
    QList<OtherGamesPicture> pictures;
};

// Numbers are clamped (positions to +-MAX_POSITION, sizes to 0 .. MAX_SIZE, font sizes to MIN_FONT ..
// MAX_FONT); picture addresses and links are used only when they are http(s) with a host (a picture
// without one is left out). Malformed XML gives an empty box. At most MAX_ELEMENTS of each kind.
OtherGames readOtherGames(const QString& answer);

inline constexpr int MAX_POSITION = 4096;
inline constexpr int MAX_SIZE = 4096;
inline constexpr int MIN_FONT = 6;
inline constexpr int MAX_FONT = 72;
inline constexpr int MAX_ELEMENTS = 100;

} // namespace login
