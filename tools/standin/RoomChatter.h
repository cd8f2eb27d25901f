#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QHttpServer;

namespace standin {

struct Context;

// What the lobby's robots say, and the pictures the players panel shows for them: every kind of chat
// line the lobby chat renders (players' lines with bold tags, a filtered word inside a longer one and
// a line long enough to wrap; system lines in the braced, barred and embedded forms; IMPORTANT and
// ATENTIE; status lines), and flags for the robots' countries.
namespace RoomChatter {

// The robot whose name the written client settings list as hidden: it chats and sits at tables, but
// the players panel does not list it.
inline const QString ADMIN_ROBOT = QStringLiteral("paznic");
// The hidden names written into the client settings, the admin robot first.
QStringList hiddenNames();

// The n-th line of the robots' chatter (any n; the list repeats), spoken by robot where it names one.
QString line(quint32 n, const QString& robot);
int lineCount();

// "/images/ui/flags/<code>.png" for the robots' countries; any other code has no picture (404).
void addFlagRoutes(Context& ctx);
// The flag of a country as PNG bytes; empty for a code without a flag.
QByteArray flagPng(const QString& code);

} // namespace RoomChatter

} // namespace standin
