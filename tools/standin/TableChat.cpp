/*
 * Builds the texts of the table's chat without sending them or keeping state between calls. A
 * client line is first stripped to its text, which echoLine then puts under the user's name. Robot
 * remarks and dealer announcements take the same route through TableLineWriter, so the wire form
 * is decided there alone. controlLines picks one of two prepared batches by the request's "table"
 * value.
 */
#include "TableChat.h"

#include "protocol/Numbers.h"
#include "standin/TableLineWriter.h"

#include <algorithm>
#include <array>

namespace standin::tablechat {

namespace {

// The blank belongs to the prefix: a bare "chat" is not a chat line, while "chat " is one with an
// empty text.
const QString CHAT = QStringLiteral("chat ");
constexpr int FLOOD_DEFAULT = 2000;
constexpr int FLOOD_MAX = 20000;

// robotRemark and floodLines both index by this array's size. With the size fixed at 8, a shorter
// list would still compile and leave null entries at its end.
const std::array<const char*, 8> REMARKS = {
    "bravo", "buna seara tuturor", "hai ca merge", "ce mana...", "gg", "nu se poate!", "frumos joc", "pfff",
};

} // namespace

std::optional<QString> chatText(const QString& clientLine) {
    if (!clientLine.startsWith(CHAT))
        return std::nullopt;
    // Only the prefix goes, so a second blank after "chat" stays at the front of the text.
    return clientLine.mid(CHAT.size());
}

QString echoLine(const QString& user, const QString& text) {
    return TableLineWriter::chat(user, text);
}

std::optional<QString> robotRemark(const QString& robot, double roll) {
    // Written as a negation so that NaN, which fails every comparison, also means silence.
    if (!(roll >= 0 && roll < ROBOT_REMARK_CHANCE))
        return std::nullopt;
    // Stretches the speaking part of the roll over the whole list: 0.11 / 0.2 * 8 is 4.4, so index
    // 4, "gg". The clamp keeps an index rounded up to 8 inside the array.
    const auto index = std::clamp<std::size_t>(std::size_t(roll / ROBOT_REMARK_CHANCE * REMARKS.size()), 0,
                                               REMARKS.size() - 1);
    return echoLine(robot, QString::fromUtf8(REMARKS[index]));
}

QString dealLine(int round, const QString& dealer) {
    return TableLineWriter::chat(QStringLiteral("Dealer"),
                                 QStringLiteral("Runda %1: %2 imparte pietrele.").arg(round).arg(dealer));
}

// The second line carries its values for a keyed message, such as "chat
// [system]:{server_message_won_pot,robot1,50}".
QStringList roundResultLines(const QString& winner, qint64 points) {
    return {
        TableLineWriter::chat(QStringLiteral("Dealer"), QStringLiteral("%1 a castigat runda!").arg(winner)),
        TableLineWriter::chat(QStringLiteral("[system]"),
                              QStringLiteral("{server_message_won_pot,%1,%2}").arg(winner).arg(points))};
}

QStringList chatFormsLines() {
    const QStringList lines{
        QStringLiteral("[system]:{server_message_rating_changed,robot1,1500}"),      // an argument too few
        QStringLiteral("[system]:{server_message_won_pot,robot1,120,40}"),           // one too many
        QStringLiteral("[system]:{standart_message29,robot2}"),                      // one placeholder
        QStringLiteral("[system]:server_message_rating_changed |robot1 1500 1510"),  // barred
        QStringLiteral("[system]: server_message_rating_changed |robot1 1500 1510"), // a blank before the key
        QStringLiteral("ATENTIE:standart_message28 (robot3)"),                       // embedded
        QStringLiteral("IMPORTANT: Serverul reporneste in 5 minute."),
        QStringLiteral("Atentie:{standart_message29,robot2}"), // an ordinary sender
        QStringLiteral("un rand fara doua puncte"),
        QStringLiteral("robot3:<b>bold</b>"),
        QStringLiteral("[system]:{server_message_won_pot,robot1"), // "{" without "}"
    };
    QStringList out;
    // These lines hold their own sender, or deliberately none, so chatLine is used and no colon is
    // added.
    for (const QString& line : lines)
        out << TableLineWriter::chatLine(line);
    return out;
}

QStringList floodLines(int n) {
    // Zero and negative counts become 1; the upper bound limits the list built in memory.
    n = std::clamp(n, 1, FLOOD_MAX);
    QStringList out;
    out.reserve(n);
    for (int i = 1; i <= n; ++i) {
        if (i % 10 == 0)
            out << TableLineWriter::chat(QStringLiteral("Dealer"),
                                         QStringLiteral("Mesajul %1 din %2").arg(i).arg(n));
        else
            out << echoLine(QStringLiteral("robot%1").arg(i % 3 + 1),
                            QStringLiteral("mesajul %1 din %2, %3")
                                .arg(i)
                                .arg(n)
                                .arg(QString::fromUtf8(REMARKS[std::size_t(i) % REMARKS.size()])));
    }
    return out;
}

QStringList controlLines(const QUrlQuery& query) {
    const QString table = query.queryItemValue(QStringLiteral("table"));
    if (table == QLatin1String("chat-forms"))
        return chatFormsLines();
    if (table == QLatin1String("chat-flood")) {
        const QString n = query.queryItemValue(QStringLiteral("n"));
        // A missing or empty "n" takes the default; a number out of range is left to floodLines to
        // clamp.
        return floodLines(n.isEmpty() ? FLOOD_DEFAULT : protocol::Numbers::leadingInt(n));
    }
    return {};
}

} // namespace standin::tablechat
