/*
 * Gives the base push button its skins and two label formats that differ in colour only, all in
 * the constructor; it adds no behaviour of its own.
 */
#include "util/CustomButton.h"

namespace util {

CustomButton::CustomButton(QGraphicsItem* parent)
    : CustomPushButton(parent) {
    setSkins(QStringLiteral("Button_Green"), QStringLiteral("Button_Green"), QStringLiteral("Button_Red"));
    setTextFormat(
        TextFormat(Fonts::TAHOMA_REGULAR, 16, QColor(0xFF, 0xFF, 0xFF), false, TextFormat::Align::Center));
    setDisabledTextFormat(
        TextFormat(Fonts::TAHOMA_REGULAR, 16, QColor(0x66, 0x66, 0x66), false, TextFormat::Align::Center));
}

} // namespace util
