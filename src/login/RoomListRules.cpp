/*
 * Turns the web service's room answers into plain data and works out the grid, the tile updates
 * and the choices made from them. The rooms read by parseAnswer are in the form that mergePlan and
 * playRoom take. The grid functions share one layout of three columns, so a change to the columns
 * must reach all of them. Nothing is remembered between calls, and input that cannot be used gives
 * an empty or default result.
 */
#include "login/RoomListRules.h"

#include "protocol/Numbers.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSet>

#include <algorithm>

namespace login::rooms {

namespace {

// A missing child gives a null element, whose text is empty, so missing and empty elements read
// the same.
QString childText(const QDomElement& parent, const char* name) {
    return parent.firstChildElement(QLatin1String(name)).text();
}

int childInt(const QDomElement& parent, const char* name) {
    return protocol::Numbers::leadingInt(childText(parent, name).trimmed());
}

} // namespace

RoomsAnswer parseAnswer(const QString& text) {
    RoomsAnswer answer;
    // Compared before parsing, because this answer is not XML and would otherwise end as Nothing.
    if (text == QLatin1String("error 1")) {
        answer.kind = RoomsAnswer::Kind::Logout;
        return answer;
    }
    QDomDocument document;
    // Until a user name has been found the kind stays Nothing, so both early returns report an
    // answer that changes nothing.
    if (!document.setContent(text))
        return answer;
    const QDomElement root = document.documentElement();
    answer.userName = childText(root, "userName");
    if (answer.userName.isEmpty())
        return answer;
    answer.kind = RoomsAnswer::Kind::Record;
    answer.rating = childText(root, "rating");
    answer.level = childText(root, "level");
    answer.country = childText(root, "country");
    answer.email = childText(root, "email");
    answer.usersOnline = childText(root, "usersOnline");
    // Only the exact text "1" counts as banned; a missing element means not banned.
    answer.chatBanned = childText(root, "chatBanned") == QLatin1String("1");
    for (QDomElement room = root.firstChildElement(QStringLiteral("room"));
         !room.isNull() && answer.rooms.size() < MAX_ROOMS;
         room = room.nextSiblingElement(QStringLiteral("room"))) {
        RoomInfo info;
        info.id = childInt(room, "roomId");
        info.name = childText(room, "name");
        info.level = childInt(room, "level");
        info.playersOnline = childInt(room, "playersOnline");
        answer.rooms.push_back(info);
    }
    return answer;
}

std::optional<QString> userDataChanged(const RoomsAnswer& answer, const QStringList& record) {
    const QStringList compared{answer.userName, answer.rating, answer.level, answer.country};
    bool differs = false;
    // value() gives an empty string past the end of a short record, so an empty record differs
    // from any answer with a user name. The e-mail address is sent but not compared: a change in
    // it alone sends nothing.
    for (qsizetype i = 0; i < compared.size(); ++i)
        differs = differs || compared.at(i) != record.value(i);
    if (!differs)
        return std::nullopt;
    const QStringList texts = answer.recordTexts();
    for (const QString& text : texts)
        if (text.contains(u' '))
            return std::nullopt;
    return QStringLiteral("userDataChanged ") + texts.join(u' ');
}

QList<QPointF> gridPositions(int n) {
    QList<QPointF> out;
    if (n <= 0)
        return out;
    // Using n - 1 keeps one to three tiles for the last row, never none. With n = 7 there are 2
    // full rows and 1 tile left, placed at (185, 260); with n = 6 there is 1 full row and 3 tiles
    // left.
    const int fullRows = (n - 1) / 3;
    const int last = n - 3 * fullRows;
    for (int i = 0; i < 3 * fullRows; ++i)
        out.push_back(QPointF(15 + 170 * (i % 3), ROW_HEIGHT * (i / 3)));
    // The last row is centred by its number of tiles: one takes the middle column, two sit half a
    // column inwards, three use the normal columns.
    static const QList<qreal> lastX[3] = {{185}, {95, 265}, {15, 185, 355}};
    // A single row is centred in the window: (250 - 130) / 2 = 60.
    const qreal y = n <= 3 ? 60 : ROW_HEIGHT * fullRows;
    for (qreal x : lastX[last - 1])
        out.push_back(QPointF(x, y));
    return out;
}

int gridRows(int n) {
    return n <= 0 ? 0 : (n + 2) / 3;
}

// Three rows give 3 x 130 - 250 = 140. One row is shorter than the window, and the lower bound
// turns -120 into 0.
qreal scrollMaximum(int n) {
    return std::max<qreal>(0, ROW_HEIGHT * gridRows(n) - WINDOW_HEIGHT);
}

QList<MergeStep> mergePlan(const QList<int>& tileIds, const QList<RoomInfo>& rooms) {
    QList<MergeStep> plan;
    if (tileIds.isEmpty()) {
        for (const RoomInfo& room : rooms)
            plan.push_back({-1, room});
        return plan;
    }
    // The copy grows with each new tile, so later indexes count the tiles this plan adds. Tiles 5
    // and 8 with rooms 8, 9, 9 give the steps 1, -1, 2, which are right only when the steps are
    // applied in order.
    QList<int> ids = tileIds;
    for (const RoomInfo& room : rooms) {
        const int index = int(ids.indexOf(room.id));
        plan.push_back({index, room});
        if (index < 0)
            ids.push_back(room.id);
    }
    return plan;
}

const QStringList& picArray() {
    static const QStringList names{QStringLiteral("trifoi"),       QStringLiteral("jokerrummy"),
                                   QStringLiteral("pisicaneagra"), QStringLiteral("lingouaur"),
                                   QStringLiteral("halba"),        QStringLiteral("cowboy")};
    return names;
}

QString choosePicture(const QStringList& shownPictures, const std::function<int()>& randomIndex) {
    const QStringList& names = picArray();
    // DRAG_FROM serves here as the number of tiles that may get a picture of their own, so
    // changing it for dragging changes this choice too.
    if (shownPictures.size() > DRAG_FROM || !randomIndex)
        return names.first();
    // Once all six pictures are shown no draw can succeed, so the limit is what ends the loop. An
    // index out of range uses up a draw as well.
    for (int draw = 0; draw < 100; ++draw) {
        const int index = randomIndex();
        if (index < 0 || index >= names.size())
            continue;
        if (!shownPictures.contains(names.at(index)))
            return names.at(index);
    }
    return names.first();
}

std::optional<int> playRoom(const QList<RoomInfo>& rooms) {
    QList<RoomInfo> sorted = rooms;
    // The stable sort keeps the answer's order among equally busy rooms. Counts of 97, 94, 40 and
    // 94 open the first room with 94: the one with 97 is not full but is over the limit.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RoomInfo& a, const RoomInfo& b) { return a.playersOnline > b.playersOnline; });
    for (const RoomInfo& room : sorted)
        if (room.playersOnline < PLAY_LIMIT)
            return room.id;
    return std::nullopt;
}

bool isBonusData(const QString& answer) {
    // split keeps empty fields, so "7___" has four fields and passes; what the fields hold is not
    // looked at.
    return !answer.contains(QLatin1String("error")) && answer.split(u'_').size() == 4;
}

std::optional<std::pair<QString, QString>> openRoomPair(const QString& answer) {
    QDomDocument document;
    if (!document.setContent(answer))
        return std::nullopt;
    const QDomElement root = document.documentElement();
    // The pair may be the root's children or the root's descendants; the first of each name counts.
    const QString a = root.elementsByTagName(QStringLiteral("a")).item(0).toElement().text();
    const QString c = root.elementsByTagName(QStringLiteral("c")).item(0).toElement().text();
    // A missing element also ends here, since item(0) of an empty list is a null node and its text
    // is empty.
    if (a.isEmpty() || c.isEmpty())
        return std::nullopt;
    return std::make_pair(a, c);
}

} // namespace login::rooms
