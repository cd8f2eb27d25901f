#pragma once

#include "util/CustomPushButton.h"

namespace util {

// The green push button: "Button_Green" up and under the pointer, "Button_Red" while pressed, a white
// 16-unit regular label (grey 0x666666 while disabled).
class CustomButton : public CustomPushButton {
    Q_OBJECT
public:
    explicit CustomButton(QGraphicsItem* parent = nullptr);
};

} // namespace util
