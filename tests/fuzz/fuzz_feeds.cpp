// The news feeds' answers: the panel and the ticker. Invariants: no more entries than the bound, every
// number within its bounds, picture addresses only http(s) with a host, and a link goes to the browser
// only when it is such an address.
#include "FuzzSupport.h"
#include "feed/FeedModel.h"

#include <cmath>

using namespace feed;

namespace {

// Positions may be negative, sizes may not. A NaN fails each of these comparisons, so it is caught
// here as well as a value out of range.
void checkBox(const QRectF& box) {
    FUZZ_CHECK(std::abs(box.x()) <= MAX_POSITION && std::abs(box.y()) <= MAX_POSITION);
    FUZZ_CHECK(box.width() >= 0 && box.width() <= MAX_SIZE && box.height() >= 0 && box.height() <= MAX_SIZE);
}

void checkText(const FeedText& text) {
    checkBox(text.box);
    FUZZ_CHECK(text.fontSize >= MIN_FONT && text.fontSize <= MAX_FONT);
    FUZZ_CHECK(text.color.isValid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const QString answer = fuzz::text(data, size);

    const QList<FeedEntry> entries = parsePanel(answer);
    FUZZ_CHECK(entries.size() <= MAX_ENTRIES);
    // The two feeds have different error marks, and neither text contains the other: "error -1"
    // empties the ticker but does not by itself demand an empty panel. The match is on a
    // substring, so "error 10" counts here too.
    if (answer.contains(QLatin1String("error 1")))
        FUZZ_CHECK(entries.isEmpty());
    for (const FeedEntry& entry : entries) {
        checkText(entry.title);
        for (const FeedText& text : entry.texts)
            checkText(text);
        for (const FeedPicture& picture : entry.pictures) {
            checkBox(picture.box);
            FUZZ_CHECK(picture.address.isEmpty() ||
                       ((picture.address.scheme() == u"http" || picture.address.scheme() == u"https") &&
                        !picture.address.host().isEmpty()));
        }
        // Only the browser route is constrained; a link that routes elsewhere may hold any text.
        const LinkRoute route = routeLink(entry.link);
        if (route == LinkRoute::Browser) {
            const QUrl url(entry.link);
            FUZZ_CHECK((url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty());
        }
    }
    QString title;
    FUZZ_CHECK(tabTitle(entries, &title) == !entries.isEmpty());

    const QList<TickerLine> ticker = parseTicker(answer);
    if (answer.contains(QLatin1String("error -1")))
        FUZZ_CHECK(ticker.isEmpty());
    // No font is measured: a line with size 12 gets width 120, and an empty one gets 0.
    QList<qreal> widths;
    for (const TickerLine& line : ticker)
        widths << 10.0 * line.size();
    TickerTrack track;
    track.reset(widths);
    // Stepping may change the order but must neither drop nor add a line, even when the ticker is
    // empty.
    for (int i = 0; i < 3; ++i)
        track.step();
    FUZZ_CHECK(track.size() == widths.size() && track.order().size() == widths.size());

    const qint64 number = attributeNumber(answer);
    (void)number;
    (void)routeLink(answer);
    // The input's length is the argument, so it is finite and never negative.
    FUZZ_CHECK(std::isfinite(panelScrollMaximum(std::fabs(double(size)))));
    return 0;
}
