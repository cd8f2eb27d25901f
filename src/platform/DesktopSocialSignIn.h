#pragma once

#include "platform/Services.h"

#include <QPointer>

#include <QDialog>

namespace platform {

// The social sign-in on a desktop, where the platform has none: a small local window asks for a name and
// an e-mail address (which may be left empty). Nothing leaves the machine. The account's id is 15
// decimal digits drawn from SHA-256 of the lower-cased e-mail address (of the name when there is no
// address), so the same person gets the same id on every run; the access token is "desktop.", the id, '.'
// and a random word.
//
// For scripted runs the environment answers without a window: KAVELTO_SOCIAL_ACCOUNT="name,email" signs
// in as that account, KAVELTO_SOCIAL_ACCOUNT="cancel" cancels.
class DesktopSocialSignIn : public SocialSignIn {
public:
    static inline const char* ACCOUNT_VARIABLE = "KAVELTO_SOCIAL_ACCOUNT";

    DesktopSocialSignIn();
    ~DesktopSocialSignIn() override;

    bool isSupported() const override { return true; }
    void init(const QString& appId) override;
    void logIn(const QStringList& readPermissions, QObject* context, LoginHandler handler) override;
    // The account signed in: id, name and (when one was given) email; empty when none is.
    void requestMe(const QString& fields, QObject* context, MeHandler handler) override;
    QString accessToken() const override { return _token; }
    void logOut() override;

    static QString idFor(const QString& name, const QString& email);
    // The id a desktop token carries; empty for anything that is not one.
    static QString idOfToken(const QString& token);

    // The window while it is open (for tests).
    QDialog* window() const { return _window; }

private:
    void finish(bool success, const QString& name, const QString& email, QObject* context,
                const LoginHandler& handler);

    QString _name;
    QString _email;
    QString _id;
    QString _token;
    QPointer<QDialog> _window;
};

} // namespace platform
