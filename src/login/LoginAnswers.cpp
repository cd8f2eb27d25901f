/*
 * Turns the raw text of web service answers into plain values, touching neither screen nor network
 * and keeping nothing between calls. The password answer is read as bare text. The two XML readers
 * make one forward pass over the children of the root element, whatever the root is called, and
 * skip elements they do not know. An XML error found at the end discards what was gathered before
 * it, so a caller never gets half an answer.
 */
#include "login/LoginAnswers.h"

#include "protocol/Numbers.h"
#include "util/RemotePicture.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace login {

namespace {

bool hasBlank(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// A customer id is letters, digits, '-' and '_': a garbled answer (markup, punctuation) is no id.
bool isIdText(const QString& text) {
    // True for an empty text too, so callers test for emptiness separately.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
               c == u'-' || c == u'_';
    });
}

// Whatever the conversion yields is forced into low..high: a font size of 200 becomes 72, one of 3
// becomes 6.
int number(const QXmlStreamAttributes& attributes, const char* name, int low, int high) {
    const QString text = attributes.value(QLatin1String(name)).toString();
    return std::clamp(protocol::Numbers::intPart(protocol::Numbers::toReal(text)), low, high);
}

} // namespace

PasswordAnswer readPasswordAnswer(const QString& answer) {
    // Must come before the general test below, which "error=2" would also match.
    if (answer == QLatin1String("error=2"))
        return {PasswordAnswer::Kind::CaptchaRequired, {}};
    if (answer.contains(QLatin1String("error")))
        return {PasswordAnswer::Kind::Refused, {}};
    // "cid=12ab" gives "12ab"; a text of four characters or fewer gives an empty id, refused
    // below.
    const QString cid = answer.mid(4);
    if (cid.isEmpty() || hasBlank(cid) || !isIdText(cid))
        return {PasswordAnswer::Kind::Refused, {}};
    return {PasswordAnswer::Kind::SignedIn, cid};
}

std::optional<Account> readAccountAnswer(const QString& answer, const QString& nameElement) {
    QXmlStreamReader xml(answer);
    if (!xml.readNextStartElement())
        return std::nullopt;
    Account account;
    bool haveCid = false;
    bool haveName = false;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        // The first cid and the first name count; a repeated one falls through to the skip.
        if (name == QLatin1String("cid") && !haveCid) {
            account.cid = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            haveCid = true;
        } else if (name == nameElement && !haveName) {
            account.userName = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            haveName = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    // The loop also ends on an error, for instance a text cut off halfway, so only this test tells
    // the two apart.
    if (xml.hasError())
        return std::nullopt;
    // The emptiness test has to precede at(0), which needs at least one character.
    if (account.cid.isEmpty() || hasBlank(account.cid) || account.userName.isEmpty() ||
        account.userName.at(0).isSpace())
        return std::nullopt;
    return account;
}

OtherGames readOtherGames(const QString& answer) {
    OtherGames out;
    QXmlStreamReader xml(answer);
    if (!xml.readNextStartElement())
        return {};
    while (xml.readNextStartElement()) {
        // Taken before readElementText, which moves the reader on to the element's end.
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("text")) {
            OtherGamesText t;
            t.box = QRectF(number(a, "posX", -MAX_POSITION, MAX_POSITION),
                           number(a, "posY", -MAX_POSITION, MAX_POSITION), number(a, "width", 0, MAX_SIZE),
                           number(a, "height", 0, MAX_SIZE));
            t.size = number(a, "size", MIN_FONT, MAX_FONT);
            t.color = QColor::fromRgb(QRgb(number(a, "color", 0, 0xFFFFFF)));
            t.bold = a.value(QLatin1String("bold")) == QLatin1String("1");
            // Read even when the list is full, because the reader must get past this element.
            t.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (out.texts.size() < MAX_ELEMENTS)
                out.texts << t;
        } else if (xml.name() == QLatin1String("img")) {
            OtherGamesPicture p;
            p.pos = QPointF(number(a, "posX", -MAX_POSITION, MAX_POSITION),
                            number(a, "posY", -MAX_POSITION, MAX_POSITION));
            const QString link = a.value(QLatin1String("link")).toString();
            // A refused link only makes the picture unclickable; a refused address below drops the
            // picture.
            p.link = util::RemotePicture::isAllowedAddress(link) ? link : QString();
            p.address = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (util::RemotePicture::isAllowedAddress(p.address) && out.pictures.size() < MAX_ELEMENTS)
                out.pictures << p;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return {};
    return out;
}

} // namespace login
