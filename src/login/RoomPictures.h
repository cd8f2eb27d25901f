#pragma once

#include "platform/DisplayNode.h"

#include <QString>

namespace login {

// The address of a room's gift picture on the payment host.
QString giftAddress(const QString& name);
// A node that shows the gift picture once it has loaded (nothing when it cannot be loaded).
platform::DisplayNode* giftPicture(const QString& name);

} // namespace login
