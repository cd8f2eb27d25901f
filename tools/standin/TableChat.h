#pragma once

#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

// The stand-in table's chat: what it sends back for a player's "chat" line, the robots' remarks, the
// dealer's announcements and a round's keyed result, and the lines of the chat controls. Plain
// functions over texts; the table area sends the lines to every session at the table.
namespace standin::tablechat {

// The text of a client's "chat <text>" line, as typed; none for any other line.
std::optional<QString> chatText(const QString& clientLine);
// What everyone at the table receives for a user's text: "chat <user>:<text>".
QString echoLine(const QString& user, const QString& text);

// Robots speak now and then: with a roll from [0, 1) below this chance a robot says something.
constexpr double ROBOT_REMARK_CHANCE = 0.2;
// The robot's remark for a roll from [0, 1), or none when the robot keeps quiet.
std::optional<QString> robotRemark(const QString& robot, double roll);

// The dealer's announcement of a deal.
QString dealLine(int round, const QString& dealer);
// A round's result: the dealer names the winner, then the keyed line of the pot.
QStringList roundResultLines(const QString& winner, qint64 points);

// One line of every form the panel reads: keyed messages braced, barred and embedded, with their
// faults, the senders that look alike, a line without a colon and a player's markup.
QStringList chatFormsLines();
// A long chat for a manual check: n lines (1 to 20,000) of players and the dealer.
QStringList floodLines(int n);

// The lines a control request asks the table to send: "table=chat-forms" and "table=chat-flood"
// (with "n", 2,000 unless given); empty for any other request.
QStringList controlLines(const QUrlQuery& query);

} // namespace standin::tablechat
