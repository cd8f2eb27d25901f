#pragma once

#include "util/CustomPushButton.h"

namespace util {

// A round push button without a label: a green circle up, pressed and disabled, a red one under the
// pointer; 28 x 28.
class CustomRoundButton : public CustomPushButton {
    Q_OBJECT
public:
    explicit CustomRoundButton(QGraphicsItem* parent = nullptr);

    // The icon of each state; the disabled state shows the pressed state's icon.
    void setButttonIcon(const QString& downIcon, const QString& overIcon, const QString& upIcon);
};

} // namespace util
