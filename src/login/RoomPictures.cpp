#include "login/RoomPictures.h"

#include "platform/BuildSettings.h"
#include "util/RemotePicture.h"

namespace login {

QString giftAddress(const QString& name) {
    return platform::BuildSettings::current().paymentAddress(QStringLiteral("/static/images/gifts/") + name +
                                                             QStringLiteral(".png"));
}

platform::DisplayNode* giftPicture(const QString& name) {
    auto* picture = new util::RemotePicture;
    // Drawn at 104 x 64 inside the tile, whatever size the payment host sends.
    picture->setDisplaySize(QSizeF(104, 64));
    picture->load(giftAddress(name));
    return picture;
}

} // namespace login
