#pragma once

#include "platform/DisplayNode.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace app {

// The current user's record as the header bar shows it. "userDataChanged" replaces the five texts and
// "logout" empties them; the chat ban is set by the room list alone, from its rooms answer.
struct CurrentUser {
    QString name;
    QString rating;
    QString level;
    QString country;
    QString email;
    bool chatBanned = false;
};

// The signed-in user and the application's own run state, shared by the application object and every
// screen. The application object's names for them (kaveltoRummy::cid, ...) are these very variables;
// the screens use this header and never the application object's.
class Session {
public:
    Session() = delete;

    static inline QString cid;
    static inline QString userName;
    static inline QVariant facebook_user; // the social "me" record; none when there is none
    static inline bool facebookLogin = false;
    static inline const QString DEFAULT_DEVICE_ID = QStringLiteral("00000");
    static inline QString DEVICE_ID = DEFAULT_DEVICE_ID;
    static inline bool active = true;
    // The busy indicator over every screen; the application object makes it before any screen.
    static inline QPointer<platform::DisplayNode> loadAnimation;

    static inline CurrentUser currentUser; // the header's record

    // Shows or hides the busy indicator, when there is one.
    static void setBusy(bool shown);

    // The social sign-in as the screens that offer it run it: facebookLogin is set from the start until the
    // sign-in ends without success or the "me" record (id, name, email) arrives; then facebook_user holds
    // the record and onMe runs, while context lives. The flag is cleared even when context is gone by then.
    static void signInWithFacebook(QObject* context, std::function<void(const QVariantMap& me)> onMe);

    // Back to the state a fresh run starts with: nobody signed in, an empty record without chat ban, the
    // device id unknown, the application active, no busy indicator.
    static void reset();
};

} // namespace app
