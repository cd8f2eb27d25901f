/*
 * Builds the XML text of a round in one pass through QXmlStreamWriter, from the caller's seat list
 * and a read-only TableRound. The order of the calls is the shape of the document, so an element
 * has to be closed before its sibling starts. Tile lists go out as decimal codes with spaces
 * between them. The receiver's seat decides whose rack is written in full and which seat the first
 * area belongs to.
 */
#include "standin/ResumeWriter.h"

#include "standin/TableRound.h"

#include <QStringList>
#include <QXmlStreamWriter>

namespace standin {

namespace {

// The codes 4, 17 and 300 give "4 17 300"; an empty list gives an empty string, so its element is
// still written, without text.
QString joined(const std::vector<int>& codes) {
    QStringList words;
    for (const int c : codes)
        words << QString::number(c);
    return words.join(u' ');
}

} // namespace

QString ResumeWriter::write(const std::vector<Seat>& seats, const TableRound& round, int receiverSeat) {
    QString text;
    QXmlStreamWriter xml(&text);
    xml.writeStartElement(QStringLiteral("resume"));
    xml.writeStartElement(QStringLiteral("players"));
    for (const Seat& s : seats) {
        xml.writeStartElement(QStringLiteral("player"));
        xml.writeTextElement(QStringLiteral("name"), s.name);
        xml.writeTextElement(QStringLiteral("sitPoint"), QString::number(s.seat));
        xml.writeTextElement(QStringLiteral("score"), QString::number(s.score));
        xml.writeTextElement(QStringLiteral("games"), QString::number(s.games));
        // The seat shows a rack of two tiles or fewer, as the relayed moves tell it.
        const std::vector<int>& rack = round.rack(s.seat);
        // Another seat's rack of three tiles gives an empty element, one of two tiles gives both
        // codes. The receiver's own rack is left out here because inHands carries it.
        xml.writeTextElement(QStringLiteral("tiles"),
                             s.seat != receiverSeat && rack.size() <= 2 ? joined(rack) : QString());
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("areas"));
    xml.writeTextElement(QStringLiteral("inHands"),
                         receiverSeat >= 0 ? joined(round.rack(receiverSeat)) : QString());
    xml.writeTextElement(QStringLiteral("discard"), joined(round.strip()));
    xml.writeTextElement(QStringLiteral("wall"), QString::number(round.wall().size()));
    xml.writeTextElement(QStringLiteral("initialTile"), QString::number(round.indicator()));
    // An empty wall still names a tile: "0" would reopen the doubles exchange.
    const int next =
        round.doublesOpen() ? 0 : (round.wall().empty() ? round.indicator() : round.nextWallTile());
    xml.writeTextElement(QStringLiteral("fromWall"), QString::number(next));
    // For receiver 2 the areas 0 to 3 hold the formations of seats 2, 3, 0 and 1; for a spectator
    // area n is seat n.
    for (int area = 0; area < 4; ++area) {
        // area0 the receiver's own formations, then the seats after it.
        const int owner = receiverSeat >= 0 ? (receiverSeat + area) % 4 : area;
        xml.writeStartElement(QStringLiteral("area%1").arg(area));
        for (size_t f = 0; f < round.table().size(); ++f) {
            // A formation beyond the end of owners() counts as laid by seat 0, so it still lands
            // in an area.
            const int laidBy = f < round.owners().size() ? round.owners()[f] : 0;
            if (laidBy == owner)
                xml.writeTextElement(QStringLiteral("form"), joined(round.table()[f]));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    return text;
}

} // namespace standin
