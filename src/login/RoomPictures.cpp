#include "login/RoomPictures.h"

#include "platform/BuildSettings.h"

namespace login {

QString giftAddress(const QString& name) {
    return platform::BuildSettings::current().paymentAddress(QStringLiteral("/static/images/gifts/") + name +
                                                             QStringLiteral(".png"));
}

platform::DisplayNode* giftPicture(const QString& name) {
    static_cast<void>(name);
    return nullptr;
}

} // namespace login
