#pragma once

#include "util/CustomPushButton.h"

namespace util {

// The yellow push button: "ButtonYellow" up and under the pointer, "Button_Red" while pressed, a white
// 13-unit regular label (grey 0x666666 while disabled).
class CustomYellowButton : public CustomPushButton {
    Q_OBJECT
public:
    explicit CustomYellowButton(QGraphicsItem* parent = nullptr);
};

} // namespace util
