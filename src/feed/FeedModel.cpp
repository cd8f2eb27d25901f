/*
 * Turns the web service's XML answers into plain entries and ticker lines, and works out link
 * routes, the scroll range and ticker positions without touching a scene. An answer is checked for
 * its error text, read into a document and walked feed by feed, with numbers clamped on the way
 * in. Link texts are stored as they came; routeLink() judges them. The ticker keeps its own state:
 * reset() lays the entries out and step() then moves them.
 */
#include "feed/FeedModel.h"

#include "protocol/Numbers.h"
#include "protocol/Words.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

namespace feed {

namespace {

qint64 clamp(qint64 value, qint64 low, qint64 high) {
    return std::clamp(value, low, high);
}

// A number attribute of the element, its default when absent.
qint64 number(const QDomElement& e, const char* name, qint64 fallback) {
    const QString attribute = QLatin1String(name);
    // The default covers a missing attribute. One that is present but unreadable reads as 0 and
    // then meets the caller's clamp, so a fontSize of "abc" becomes 6.
    return e.hasAttribute(attribute) ? attributeNumber(e.attribute(attribute)) : fallback;
}

qreal position(const QDomElement& e, const char* name, qint64 fallback) {
    return qreal(clamp(number(e, name, fallback), -MAX_POSITION, MAX_POSITION));
}

qreal size(const QDomElement& e, const char* name, qint64 fallback) {
    return qreal(clamp(number(e, name, fallback), 0, MAX_SIZE));
}

// A null element is fine here: it has no text and no attributes, so it gives an empty, bold, black
// text of size 16 in a box 0 wide and 30 high.
FeedText readText(const QDomElement& e) {
    FeedText t;
    t.text = e.text().replace(QLatin1String("&n"), QLatin1String("\n"));
    t.box = QRectF(position(e, "x", 0), position(e, "y", 0), size(e, "width", 0), size(e, "height", 30));
    // Once the attribute is there, only the exact word "true" means bold; "1" or "True" gives
    // regular text.
    t.bold = !e.hasAttribute(QStringLiteral("bold")) ||
             e.attribute(QStringLiteral("bold")) == QLatin1String("true");
    t.fontSize = int(clamp(number(e, "fontSize", 16), MIN_FONT, MAX_FONT));
    t.color = QColor::fromRgb(QRgb(quint32(number(e, "fontColor", 0)) & 0xFFFFFFu));
    return t;
}

QUrl webAddress(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return {};
    return url;
}

// On failure root keeps what it held, so callers must test the result before walking it.
bool readDocument(const QString& answer, QDomElement* root) {
    QDomDocument document;
    if (!document.setContent(answer))
        return false;
    *root = document.documentElement();
    return true;
}

} // namespace

qint64 attributeNumber(const QString& text) {
    return protocol::Numbers::integerPart(protocol::Numbers::toReal(text));
}

QList<FeedEntry> parsePanel(const QString& answer) {
    QList<FeedEntry> entries;
    QDomElement root;
    if (answer.contains(QLatin1String("error 1")) || !readDocument(answer, &root))
        return entries;
    for (QDomElement e = root.firstChildElement(QStringLiteral("feed"));
         !e.isNull() && entries.size() < MAX_ENTRIES; e = e.nextSiblingElement(QStringLiteral("feed"))) {
        FeedEntry entry;
        entry.showInTitle = e.hasAttribute(QStringLiteral("showInTitle"));
        const QDomElement link = e.firstChildElement(QStringLiteral("link"));
        entry.hasLink = !link.isNull();
        entry.link = link.text();
        const QDomElement title = e.firstChildElement(QStringLiteral("title"));
        // An entry without a title reads as one with an empty title.
        entry.title = readText(title);
        for (QDomElement img = e.firstChildElement(QStringLiteral("img")); !img.isNull();
             img = img.nextSiblingElement(QStringLiteral("img")))
            entry.pictures.push_back(
                {webAddress(img.text()), QRectF(position(img, "x", 0), position(img, "y", 0),
                                                size(img, "width", 100), size(img, "height", 100))});
        for (QDomElement text = e.firstChildElement(QStringLiteral("text")); !text.isNull();
             text = text.nextSiblingElement(QStringLiteral("text")))
            entry.texts.push_back(readText(text));
        entries.push_back(entry);
    }
    return entries;
}

bool tabTitle(const QList<FeedEntry>& entries, QString* title) {
    if (entries.isEmpty())
        return false;
    *title = entries.first().title.text;
    for (const FeedEntry& entry : entries)
        if (entry.showInTitle)
            *title = entry.title.text;
    return true;
}

LinkRoute routeLink(const QString& link) {
    if (link.contains(QLatin1String("http")))
        return webAddress(link).isEmpty() ? LinkRoute::Nowhere : LinkRoute::Browser;
    const protocol::Words words(link);
    const QString command = words.name();
    if (words.count() == 1 &&
        (command == QLatin1String("goPlay") || command == QLatin1String("openPaymentWindow")))
        return LinkRoute::Shell;
    static const QStringList screens{QStringLiteral("helpWindow"), QStringLiteral("settingsWindow"),
                                     QStringLiteral("otherGamesWindow")};
    // The exact word count keeps extra arguments out: "openWindow helpWindow" passes, the same
    // with a third word does not.
    if (words.count() == 2 && command == QLatin1String("openWindow") && screens.contains(words.word(1)))
        return LinkRoute::Shell;
    return LinkRoute::Nowhere;
}

qreal panelScrollMaximum(qreal totalHeight) {
    // A total of 400 gives 400 + 5 - 307 = 98. When everything fits the result is 1, so the range
    // is never empty. 307 equals FeedWindow::FEED_HEIGHT, and the two must change together.
    const qreal over = totalHeight + 5 - 307;
    return over > 0 ? over : 1;
}

QList<TickerLine> parseTicker(const QString& answer) {
    QList<TickerLine> lines;
    QDomElement root;
    if (answer.contains(QLatin1String("error -1")) || !readDocument(answer, &root))
        return lines;
    for (QDomElement e = root.firstChildElement(QStringLiteral("feed"));
         !e.isNull() && lines.size() < MAX_ENTRIES; e = e.nextSiblingElement(QStringLiteral("feed"))) {
        TickerLine line;
        for (QDomNode child = e.firstChild(); !child.isNull(); child = child.nextSibling()) {
            const bool element = child.isElement();
            const QString text = element ? child.toElement().text() : child.nodeValue();
            // Comments and other nodes that are neither text nor elements are passed over; an
            // entry left with no runs still counts as a line.
            if (!element && !child.isText() && !child.isCDATASection())
                continue;
            line.push_back(
                {QStringLiteral(" ") + text, element && child.nodeName() == QLatin1String("bold")});
        }
        lines.push_back(line);
    }
    return lines;
}

// _x and _widths stay in list order and only _order turns. Widths of 100 and 50 give x values of
// 420 and 420 + 100 + 200 = 720.
void TickerTrack::reset(const QList<qreal>& widths) {
    _widths = widths;
    _x.clear();
    _order.clear();
    qreal x = START_X;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        _x.push_back(x);
        _order.push_back(int(i));
        x += widths.at(i) + GAP;
    }
}

void TickerTrack::step() {
    if (_order.isEmpty())
        return;
    for (qreal& x : _x)
        x -= STEP;
    const int front = _order.first();
    // An entry 100 wide stays in front at -100 and leaves at -102. At most one entry goes to the
    // back in a step.
    if (_x.at(front) >= -_widths.at(front))
        return;
    _order.removeFirst();
    if (_order.isEmpty()) {
        _x[front] = REENTRY_X;
    } else {
        // The remaining entries keep GAP between them, so the first one's x plus each width and
        // gap is the place behind the last. With one entry 50 wide left at 198, that is 198 + 50 +
        // 200 = 448.
        qreal x = _x.at(_order.first());
        for (int entry : std::as_const(_order))
            x += _widths.at(entry) + GAP;
        _x[front] = x;
    }
    _order.push_back(front);
}

} // namespace feed
