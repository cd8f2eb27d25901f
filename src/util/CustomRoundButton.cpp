/*
 * Presets a push button with circle faces and a fixed starting size, leaving input and drawing to
 * its base class.
 */
#include "util/CustomRoundButton.h"

namespace util {

CustomRoundButton::CustomRoundButton(QGraphicsItem* parent)
    : CustomPushButton(parent) {
    setSkins(QStringLiteral("BtnCircleGreen"), QStringLiteral("BtnCircleRed"),
             QStringLiteral("BtnCircleGreen"), QStringLiteral("BtnCircleGreen"));
    setSize(28, 28);
}

void CustomRoundButton::setButttonIcon(const QString& downIcon, const QString& overIcon,
                                       const QString& upIcon) {
    // The arguments arrive pressed icon first, while setIcons() takes the up icon first.
    setIcons(upIcon, overIcon, downIcon, downIcon);
}

} // namespace util
