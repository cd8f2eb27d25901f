#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QUrl>

// The news feeds without a scene: the panel's entries and the ticker's lines as the web service sends
// them, with every number clamped, the tab title, where a link goes, the scroll range, and the ticker's
// run from right to left.
namespace feed {

// More entries than this in one answer are not read.
inline constexpr int MAX_ENTRIES = 200;
// Bounds of every number of an entry.
inline constexpr int MAX_POSITION = 4096;
inline constexpr int MAX_SIZE = 4096;
inline constexpr int MIN_FONT = 6;
inline constexpr int MAX_FONT = 72;

// A title or a text block of a panel entry.
struct FeedText {
    QString text; // plain text; "&n" already turned into line breaks
    QRectF box;
    bool bold = true;
    int fontSize = 16;
    QColor color = Qt::black;
};

// A picture of a panel entry; the address is empty unless it is http(s) with a host.
struct FeedPicture {
    QUrl address;
    QRectF box;
};

struct FeedEntry {
    bool showInTitle = false;
    bool hasLink = false;
    QString link;
    FeedText title;
    QList<FeedPicture> pictures;
    QList<FeedText> texts;
};

// The panel's entries; none for an answer containing "error 1" or one that is not well-formed XML.
QList<FeedEntry> parsePanel(const QString& answer);

// The tab title the entries give: the last with showInTitle, else the first's; none without entries.
bool tabTitle(const QList<FeedEntry>& entries, QString* title);

// Where a clicked link goes: an http(s) address with a host to the browser; any other text holding
// "http" nowhere; one of the in-app commands a news entry may lead to ("goPlay", "openPaymentWindow",
// "openWindow" with a screen that takes no arguments) to the shell; anything else nowhere.
enum class LinkRoute { Browser, Shell, Nowhere };
LinkRoute routeLink(const QString& link);

// The list's scroll maximum for entries of that total height in the list's view.
qreal panelScrollMaximum(qreal totalHeight);

// A number attribute as the entries write them: decimal or "0x" hexadecimal, cut to a whole number;
// anything else 0.
qint64 attributeNumber(const QString& text);

// One piece of a ticker line.
struct TickerRun {
    QString text; // with its leading blank
    bool bold = false;
};
using TickerLine = QList<TickerRun>;

// The ticker's lines; none for an answer containing "error -1" or one that is not well-formed XML.
QList<TickerLine> parseTicker(const QString& answer);

// The ticker's entries on their line: x of each entry in list order, and the order in which they run
// (the front first). Every step moves each 2 units left; the front entry that has wholly passed the left
// edge goes behind the last, 200 units after its end.
class TickerTrack {
public:
    static constexpr qreal START_X = 420;
    static constexpr qreal GAP = 200;
    static constexpr qreal STEP = 2;
    // Where a lone entry enters again once it has passed the left edge: the ticker's right edge.
    static constexpr qreal REENTRY_X = 500;

    // Entries of these widths, the first at START_X, each next GAP after the previous one's end.
    void reset(const QList<qreal>& widths);
    void step();

    int size() const { return int(_x.size()); }
    qreal x(int entry) const { return _x.value(entry); }
    const QList<int>& order() const { return _order; }

private:
    QList<qreal> _x;
    QList<qreal> _widths;
    QList<int> _order;
};

} // namespace feed
