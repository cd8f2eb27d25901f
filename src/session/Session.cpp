/*
 * Switches the busy indicator, runs the social sign-in and puts the shared state back to its
 * start. The sign-in takes two steps, logIn and then requestMe, and facebookLogin stays set across
 * both.
 */
#include "session/Session.h"

#include "platform/Services.h"

#include <QCoreApplication>

#include <utility>

namespace app {

void Session::setBusy(bool shown) {
    // The pointer is null before the indicator is made and again once the node is deleted; the
    // call then does nothing.
    if (loadAnimation)
        loadAnimation->setVisible(shown);
}

void Session::signInWithFacebook(QObject* context, std::function<void(const QVariantMap& me)> onMe) {
    facebookLogin = true;
    // The service answers the application, which outlives every screen, so the flag never stays set;
    // the screen's own step runs only while the screen is there.
    QObject* app = QCoreApplication::instance();
    const QPointer<QObject> screen = context;
    platform::Services::socialSignIn().logIn({QStringLiteral("email")}, app,
                                             [app, screen, onMe = std::move(onMe)](bool success) mutable {
                                                 if (!success) {
                                                     facebookLogin = false;
                                                     return;
                                                 }
                                                 // onMe is moved on into the second answer, which is
                                                 // why the outer lambda is mutable; the first answer
                                                 // can therefore serve one call only.
                                                 platform::Services::socialSignIn().requestMe(
                                                     QStringLiteral("id,name,email"), app,
                                                     [screen, onMe = std::move(onMe)](const QVariantMap& me) {
                                                         facebookLogin = false;
                                                         if (me.isEmpty())
                                                             return;
                                                         // Stored before onMe runs, and also when the screen
                                                         // has gone. An empty record returns earlier and
                                                         // leaves the former one in place.
                                                         facebook_user = me;
                                                         if (screen && onMe)
                                                             onMe(me);
                                                     });
                                             });
}

void Session::reset() {
    cid.clear();
    userName.clear();
    currentUser = CurrentUser();
    facebook_user = QVariant();
    facebookLogin = false;
    DEVICE_ID = DEFAULT_DEVICE_ID;
    active = true;
    // Only the reference is dropped; the node itself is not deleted here.
    loadAnimation = nullptr;
}

} // namespace app
