// The web service's sign-in requests: password (with the captcha after three failures), the guest
// handshake, the social check, and the other-games box with its pictures and pages.
#include "standin/LoginRoutes.h"
#include "protocol/Cipher.h"
#include "standin/Clock.h"
#include "standin/Faults.h"
#include "standin/Png.h"
#include "standin/Standin.h"
#include "standin/Store.h"
#include "standin/WebForm.h"

#include <QFile>
#include <QHash>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QXmlStreamWriter>

#include <memory>

namespace standin {

namespace {

using Method = QHttpServerRequest::Method;
using Status = QHttpServerResponse::StatusCode;

// The route compares the count with this twice, before the password check and after a failure, so
// both places must use the same limit.
constexpr int CAPTCHA_AFTER_FAILURES = SignInState::CAPTCHA_AFTER_FAILURES;
constexpr int CAPTCHA_LENGTH = 5;

QHttpServerResponse png(const QByteArray& bytes) {
    return QHttpServerResponse(QByteArrayLiteral("image/png"), bytes);
}

// The cipher key of the settings the stand-in writes for the client.
const QString& cipherKey() {
    // The lambda runs on the first call only, so the resource is read and parsed once. Whatever
    // that call finds, even nothing, is kept until the process ends.
    static const QString key = [] {
        QFile file(QStringLiteral(":/standin/settings.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QJsonDocument::fromJson(file.readAll())
            .object()
            .value(QStringLiteral("ENCRIPTION_KEY"))
            .toString();
    }();
    return key;
}

// Writes the pairs in list order as child elements of one root named "r". The writer escapes the
// values, so a name with an ampersand still gives well-formed XML.
QString xmlAnswer(const QList<QPair<QString, QString>>& elements) {
    QString out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(QStringLiteral("r"));
    for (const auto& [name, value] : elements)
        xml.writeTextElement(name, value);
    xml.writeEndElement();
    return out;
}

QString captchaWord() {
    // No letters that read as another (I, O, Q) or as a digit.
    static const QString letters = QStringLiteral("abcdefghjkmnprstuvwxyz");
    QString word;
    // bounded leaves out its upper limit, so the index stays within the 22 letters. The picture
    // shows them as capitals because Canvas::text upper-cases, which is why the login route
    // compares without regard to case.
    for (int i = 0; i < CAPTCHA_LENGTH; ++i)
        word += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
    return word;
}

QByteArray captchaPicture(const QString& word) {
    constexpr int scale = 4;
    // Five letters at scale 4 are 116 dots wide, so the canvas is 140 by 44. The word starts at
    // 12, 8, which leaves the same margin on opposite sides.
    const int w = Canvas::textWidth(word, scale) + 24;
    Canvas canvas(w, 7 * scale + 16, 0xFFF4EBD0);
    QRandomGenerator* random = QRandomGenerator::global();
    // The speckles come before the word, so they lie behind the letters and never break a stroke.
    // One at the right or bottom edge may stick out of the canvas, and fill clips it.
    for (int i = 0; i < 60; ++i) // speckles
        canvas.fill(random->bounded(w), random->bounded(canvas.height()), 2, 2, 0xFFB0A080);
    canvas.text(12, 8, word, scale, 0xFF503020);
    return canvas.png();
}

// A badge for one of the other games: a coloured square with the game's letter.
QByteArray gamePicture(const QString& letter, quint32 colour) {
    // Three squares, each painted over the last, leave a white frame four dots wide, six dots in
    // from the edge.
    Canvas canvas(120, 120, colour);
    canvas.fill(6, 6, 108, 108, 0xFFFFFFFF);
    canvas.fill(10, 10, 100, 100, colour);
    constexpr int scale = 10;
    // One letter at scale 10 is 50 by 70 dots, so it is centred at 35, 25.
    canvas.text((120 - Canvas::textWidth(letter, scale)) / 2, (120 - 7 * scale) / 2, letter, scale,
                0xFFFFFFFF);
    return canvas.png();
}

} // namespace

// The login routes keep the address of this object. That holds because it lives until the process
// ends and clear() only empties its two hashes.
SignInState& signInState() {
    static SignInState state;
    return state;
}

// The handlers keep a pointer to ctx and read it at each request, so ctx must outlive the routes
// registered here.
void addLoginRoutes(Context& ctx) {
    Context* state = &ctx;
    SignInState* logins = &signInState();
    ctx.controls.push_back([](const QUrlQuery& query) { return faults().control(query); });

    ctx.web->route(QStringLiteral("/mobile/login"), Method::Post,
                   [state, logins](const QHttpServerRequest& request) {
                       return answerUnlessRefused(*state, [&] {
                           const QUrlQuery form = formOf(request);
                           const QString login = field(form, "email");
                           // Spellings that differ only in case share one count and one captcha.
                           // The captcha route must lower-case the name in the same way, or its
                           // word would not be found here.
                           const QString key = login.toLower();
                           // A name not seen before gets an entry with 0. This is a reference into
                           // the hash, so it must not be used after the entry is removed further
                           // down.
                           int& failures = logins->failures[key];
                           if (failures >= CAPTCHA_AFTER_FAILURES) {
                               // The word of the last picture, good for one try.
                               const QString word = logins->captchas.take(key);
                               const QString typed = field(form, "captcha");
                               // The empty check is needed because take gives an empty word when
                               // no picture was requested or the last one is spent, and an empty
                               // field would equal it. A wrong captcha returns before the password
                               // is looked at and does not raise the count.
                               if (word.isEmpty() || typed.compare(word, Qt::CaseInsensitive) != 0)
                                   return text(QStringLiteral("error=2"));
                           }
                           const std::optional<User> user = state->store->userByLogin(login);
                           // An unknown name and a wrong password are counted and answered alike.
                           if (!user || !Store::checkPassword(*user, field(form, "password"))) {
                               ++failures;
                               // The count is already raised here: the first and second failures
                               // answer "error", the third "error=2". The client thus learns of
                               // the captcha before its fourth try, the first one that needs it.
                               return text(failures >= CAPTCHA_AFTER_FAILURES ? QStringLiteral("error=2")
                                                                              : QStringLiteral("error"));
                           }
                           // A success ends the row of failures, so the next wrong password counts
                           // as the first again. A word whose picture was requested but not needed
                           // goes too.
                           logins->failures.remove(key);
                           logins->captchas.remove(key);
                           User seen = *user;
                           seen.lastSeenMs = state->clock->nowMs();
                           state->store->updateUser(seen);
                           return text(QStringLiteral("cid=") + user->cid);
                       });
                   });

    ctx.web->route(QStringLiteral("/mobile/request-captcha"), Method::Get,
                   [state, logins](const QHttpServerRequest& request) {
                       return answerUnlessRefused(*state, [&] {
                           const QString word = captchaWord();
                           // A new picture replaces the name's earlier word, so only the latest
                           // one can be typed.
                           logins->captchas.insert(field(formOf(request), "email").toLower(), word);
                           return png(captchaPicture(word));
                       });
                   });

    ctx.web->route(QStringLiteral("/mobile/request-guest"), Method::Post, [state](const QHttpServerRequest&) {
        return answerUnlessRefused(*state, [&] {
            // First half of the guest handshake: the client must decrypt this nonce and send it
            // back twice, encrypted with the same key, to confirm-guest.
            return text(protocol::Cipher::encrypt(state->store->issueGuestNonce(), cipherKey()));
        });
    });

    ctx.web->route(
        QStringLiteral("/mobile/confirm-guest"), Method::Post, [state](const QHttpServerRequest& request) {
            return answerUnlessRefused(*state, [&] {
                // The plain text must be the nonce, one blank and the nonce again. For "abc abc"
                // the blank is at 3, so left gives "abc" and mid from 4 gives "abc".
                const QString plain = protocol::Cipher::decrypt(field(formOf(request), "data"), cipherKey());
                const qsizetype blank = plain.indexOf(u' ');
                const QString nonce = plain.left(blank);
                // No blank gives -1 and a leading one gives 0, and both are refused. The store is
                // asked last, so a malformed answer does not reach takeGuestNonce, and no guest is
                // added unless the nonce is accepted.
                if (blank <= 0 || plain.mid(blank + 1) != nonce || !state->store->takeGuestNonce(nonce))
                    return text(QStringLiteral("error"));
                const User guest = state->store->addGuest();
                return text(xmlAnswer(
                    {{QStringLiteral("cid"), guest.cid}, {QStringLiteral("userName"), guest.name}}));
            });
        });

    ctx.web->route(QStringLiteral("/mobile/check-facebook"), Method::Post,
                   [state](const QHttpServerRequest& request) {
                       return answerUnlessRefused(*state, [&] {
                           const QString id = socialIdOfToken(field(formOf(request), "accessToken"));
                           if (id.isEmpty())
                               return text(QStringLiteral("error"));
                           // The id is marked before the account is looked up, so an id without an
                           // account is marked as well, although its answer is "error".
                           state->store->markSocialChecked(id);
                           const std::optional<User> user = state->store->userBySocialId(id);
                           if (!user)
                               return text(QStringLiteral("error"));
                           // The element is "username" here but "userName" in the guest answer.
                           // XML names are case-sensitive, so the two must not be merged without
                           // changing their reader.
                           return text(xmlAnswer({{QStringLiteral("cid"), user->cid},
                                                  {QStringLiteral("username"), user->name}}));
                       });
                   });

    ctx.web->route(QStringLiteral("/mobile/other-games"), Method::Post, [state](const QHttpServerRequest&) {
        return answerUnlessRefused(*state, [&] {
            // Links and pictures need absolute addresses. The port is read at each request, not
            // when the route is registered.
            const QString host = QStringLiteral("http://127.0.0.1:%1").arg(state->webPort);
            QString out;
            QXmlStreamWriter xml(&out);
            xml.writeStartElement(QStringLiteral("games"));
            // Writes into the open "games" element, so it must be called before that element is
            // closed. Attributes have to come before the characters. The height is the size plus
            // 14, so 20 gives 34, and the colour goes out in decimal: 0x333333 becomes 3355443.
            const auto textElement = [&](int y, int size, int colour, bool bold, const QString& t) {
                xml.writeStartElement(QStringLiteral("text"));
                xml.writeAttribute(QStringLiteral("posX"), QStringLiteral("0"));
                xml.writeAttribute(QStringLiteral("posY"), QString::number(y));
                xml.writeAttribute(QStringLiteral("width"), QStringLiteral("280"));
                xml.writeAttribute(QStringLiteral("height"), QString::number(size + 14));
                xml.writeAttribute(QStringLiteral("size"), QString::number(size));
                xml.writeAttribute(QStringLiteral("color"), QString::number(colour));
                xml.writeAttribute(QStringLiteral("bold"), bold ? QStringLiteral("1") : QStringLiteral("0"));
                xml.writeCharacters(t);
                xml.writeEndElement();
            };
            textElement(10, 20, 0x5A2D0C, true, QStringLiteral("More Kavelto games"));
            textElement(300, 13, 0x333333, false, QStringLiteral("Tap a game to see its page."));
            // The link attribute holds the page to open, while the element's text is the picture's
            // address. The picture name must be one that the pictures route below knows, or the
            // client gets a 404.
            const auto image = [&](int x, const char* picture, const char* game) {
                xml.writeStartElement(QStringLiteral("img"));
                xml.writeAttribute(QStringLiteral("posX"), QString::number(x));
                xml.writeAttribute(QStringLiteral("posY"), QStringLiteral("110"));
                xml.writeAttribute(QStringLiteral("link"),
                                   host + QStringLiteral("/standin/page?game=") + QLatin1String(game));
                xml.writeCharacters(host + QStringLiteral("/standin/pictures/") + QLatin1String(picture));
                xml.writeEndElement();
            };
            // The pictures are 120 dots wide, so they cover 10 to 130 and 150 to 270, inside the
            // 280 of the texts.
            image(10, "backgammon.png", "backgammon");
            image(150, "whist.png", "whist");
            xml.writeEndElement();
            return text(out);
        });
    });

    ctx.web->route(QStringLiteral("/standin/pictures/<arg>"), Method::Get, [](const QString& name) {
        // Pictures are drawn anew for each request; only these two names exist.
        if (name == QLatin1String("backgammon.png"))
            return png(gamePicture(QStringLiteral("B"), 0xFF2E7D32));
        if (name == QLatin1String("whist.png"))
            return png(gamePicture(QStringLiteral("W"), 0xFF1565C0));
        return QHttpServerResponse(Status::NotFound);
    });

    // The page a link of the stand-in leads to: it names what it stands for ("?game=whist").
    ctx.web->route(QStringLiteral("/standin/page"), Method::Get, [](const QHttpServerRequest& request) {
        QString what;
        // Both parts come from the request and go into HTML, so both are escaped. The value is cut
        // to 100 characters before escaping, since a later cut could split an entity.
        for (const auto& [key, value] : QUrlQuery(request.url()).queryItems(QUrl::FullyDecoded))
            what += key.toHtmlEscaped() + QStringLiteral(": ") + value.left(100).toHtmlEscaped() +
                    QStringLiteral("<br>");
        return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"),
                                   (QStringLiteral("<!doctype html><title>Kavelto stand-in</title>"
                                                   "<h1>A page of the stand-in</h1><p>") +
                                    what + QStringLiteral("</p>"))
                                       .toUtf8());
    });
}

} // namespace standin
