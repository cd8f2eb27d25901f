/*
 * Sets the skins and the two label formats of a CustomPushButton once, in the constructor; the
 * button adds no state or event handling of its own.
 */
#include "util/CustomYellowButton.h"

namespace util {

CustomYellowButton::CustomYellowButton(QGraphicsItem* parent)
    : CustomPushButton(parent) {
    setSkins(QStringLiteral("ButtonYellow"), QStringLiteral("ButtonYellow"), QStringLiteral("Button_Red"));
    setTextFormat(
        TextFormat(Fonts::TAHOMA_REGULAR, 13, QColor(0xFF, 0xFF, 0xFF), false, TextFormat::Align::Center));
    setDisabledTextFormat(
        TextFormat(Fonts::TAHOMA_REGULAR, 13, QColor(0x66, 0x66, 0x66), false, TextFormat::Align::Center));
}

} // namespace util
