#include "BoardCodes.h"

#include "game/joc/GameManager.h"
#include "game/joc/components/rummy/GridManager.h"
#include "standin/TableRound.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>

namespace testsupport {

namespace {

using game::joc::components::rummy::BoardArea;
using namespace Qt::Literals::StringLiterals;

QString text(const QList<int>& codes) {
    QStringList words;
    for (int c : codes)
        words << QString::number(c);
    return words.join(u' ');
}

// Formations are sorted as text, so [40 44 48] comes before [5 6 7]; that order only has to be the
// same for both boards.
QString tableText(const QList<QList<int>>& table) {
    QStringList formations;
    for (const auto& f : table)
        formations << u'[' + text(f) + u']';
    std::sort(formations.begin(), formations.end());
    return formations.join(u' ');
}

// Takes the rack by value, so sorting leaves the board's own list as it was.
QString rackText(QList<int> rack) {
    std::sort(rack.begin(), rack.end());
    return text(rack);
}

QList<int> intsOf(const QJsonArray& array) {
    QList<int> out;
    for (const auto& v : array)
        out << v.toInt();
    return out;
}

QList<int> listOf(const std::vector<int>& codes) {
    return QList<int>(codes.begin(), codes.end());
}

} // namespace

QString BoardCodes::describe() const {
    return u"table "_s + tableText(table) + u" | strip "_s + text(strip) + u" | rack "_s + rackText(rack);
}

QString BoardCodes::diff(const BoardCodes& other, const QString& here, const QString& there) const {
    QStringList parts;
    const auto compare = [&](const char* part, const QString& mine, const QString& theirs) {
        if (mine != theirs)
            parts << u"%1: %2 [%3], %4 [%5]"_s.arg(QLatin1String(part), here, mine, there, theirs);
    };
    // Compares the same texts that are printed, so a rack in another order is no difference, while
    // a strip in another order is one.
    compare("table", tableText(table), tableText(other.table));
    compare("strip", text(strip), text(other.strip));
    compare("rack", rackText(rack), rackText(other.rack));
    return parts.join(u"; "_s);
}

BoardCodes BoardCodes::ofClient(const game::joc::GameManager& game) {
    BoardCodes b;
    const auto image = game.board()->getAreasImage();
    if (const auto t = image->area(BoardArea::TABLE))
        for (const auto& f : t->structures_arr)
            b.table << listOf(f->tilesValue_arr);
    // The strip is the area's first structure; with none, it stays empty.
    if (const auto s = image->area(BoardArea::DISCARD_AREA); s && !s->structures_arr.empty())
        b.strip = listOf(s->structures_arr.front()->tilesValue_arr);
    // The rack may lie in several structures; their tiles are joined into one list.
    if (const auto r = image->area(BoardArea::HANDS_AREA))
        for (const auto& f : r->structures_arr)
            b.rack << listOf(f->tilesValue_arr);
    return b;
}

BoardCodes BoardCodes::ofState(const QJsonObject& state) {
    BoardCodes b;
    for (const auto& f : state.value(u"formations"_s).toArray())
        b.table << intsOf(f.toArray());
    b.strip = intsOf(state.value(u"strip"_s).toArray());
    // Seat 0 is the user's. A missing key or an empty list of racks gives an empty rack, not a
    // failure.
    b.rack = intsOf(state.value(u"racks"_s).toArray().at(0).toArray());
    return b;
}

BoardCodes BoardCodes::ofRound(const standin::TableRound& round, int seat) {
    BoardCodes b;
    for (const auto& f : round.table())
        b.table << listOf(f);
    b.strip = listOf(round.strip());
    b.rack = listOf(round.rack(seat));
    return b;
}

} // namespace testsupport
