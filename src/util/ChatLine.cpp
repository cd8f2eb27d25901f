/*
 * Cuts chat lines into sender and text and turns the keyed messages of system senders into
 * catalogue text. forShowing runs the whole path: escape the line, split it, and for a system
 * sender pass the text to resolveKeyed. That picks one of three key forms, two of which get their
 * arguments through fillPlaceholders. No state is kept between calls.
 */
#include "util/ChatLine.h"

#include "util/Lang.h"

#include <QStringList>

#include <vector>

namespace util {

namespace {

const QString EMBEDDED_WORD = QStringLiteral("standart_message");
constexpr qsizetype EMBEDDED_KEY_LENGTH = 18; // the word and two digits

} // namespace

ChatLine ChatLine::split(const QString& line) {
    ChatLine result;
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0) {
        result.text = line;
        return result;
    }
    result.hasSender = true;
    result.sender = line.left(colon);
    result.text = line.mid(colon + 1);
    return result;
}

QString ChatLine::senderOf(const QString& line) {
    const qsizetype colon = line.indexOf(u':');
    return colon < 0 ? QString() : line.left(colon);
}

// Escaping comes before resolving, so arguments taken from the line arrive escaped while the
// catalogue's own "<" and ">" stay as they are. The escapes hold no ":", so the cut falls at the
// same colon.
ChatLine ChatLine::forShowing(const QString& line) {
    ChatLine parts = split(escapeChatAngles(line));
    if (parts.isSystem())
        parts.text = resolveKeyed(parts.text);
    return parts;
}

bool ChatLine::isSystem() const {
    return hasSender && isSystemSender(sender);
}

bool isSystemSender(const QString& sender) {
    return sender == QLatin1String("[system]") || sender == QLatin1String("[local]") ||
           sender == QLatin1String("ATENTIE") || sender == QLatin1String("IMPORTANT");
}

bool isDealerSender(const QString& sender) {
    return sender == QLatin1String("Dealer");
}

QString escapeChatAngles(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

QString fillPlaceholders(const QString& catalogueText, const QStringList& arguments) {
    // The text as pieces; only pieces of the catalogue text are searched, so an argument holding "$2$"
    // is shown as given.
    struct Piece {
        QString text;
        bool fromCatalogue;
    };
    std::vector<Piece> pieces{{catalogueText, true}};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString placeholder = QLatin1Char('$') + QString::number(i + 1) + QLatin1Char('$');
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            if (!pieces[p].fromCatalogue)
                continue;
            const qsizetype at = pieces[p].text.indexOf(placeholder);
            if (at < 0)
                continue;
            const QString before = pieces[p].text.left(at);
            const QString after = pieces[p].text.mid(at + placeholder.size());
            pieces[p].text = before;
            // The argument becomes a piece of its own that later rounds skip: "a $1$ b" with "x"
            // turns into "a ", "x" and " b". The search then stops, as one argument fills one
            // place.
            pieces.insert(pieces.begin() + qsizetype(p) + 1, {{arguments.at(i), false}, {after, true}});
            break;
        }
    }
    QString out;
    for (const Piece& piece : pieces)
        out += piece.text;
    return out;
}

QString resolveKeyed(const QString& text) {
    const qsizetype brace = text.indexOf(u'{');
    if (brace >= 0) {
        const qsizetype close = text.indexOf(u'}', brace + 1);
        if (close < 0)
            return text;
        // split gives at least one word, even for "{}", so takeFirst has one to take. "{k,a,b}"
        // gives the key "k" and the arguments "a" and "b".
        QStringList words = text.mid(brace + 1, close - brace - 1).split(u',');
        const QString key = words.takeFirst();
        return fillPlaceholders(Lang::getLang(key), words);
    }
    const qsizetype bar = text.indexOf(u'|');
    if (bar >= 0) {
        // "key |a b" has its bar at 4, so the key is the first 3 characters. A bar at 0 needs the
        // guard, since left(-1) would return the whole text.
        const QString key = text.left(bar > 0 ? bar - 1 : 0);
        return fillPlaceholders(Lang::getLang(key), text.mid(bar + 1).split(u' '));
    }
    const qsizetype embedded = text.indexOf(EMBEDDED_WORD);
    if (embedded >= 0) {
        const QString key = text.mid(embedded, EMBEDDED_KEY_LENGTH);
        // key.size() is used rather than the constant because mid returns fewer than 18 characters
        // near the end of the text.
        return text.left(embedded) + Lang::getLang(key) + text.mid(embedded + key.size());
    }
    return text;
}

} // namespace util
