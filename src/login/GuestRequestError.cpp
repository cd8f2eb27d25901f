#include "login/GuestRequestError.h"

#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/Util.h"

namespace login {

GuestRequestError::GuestRequestError(QGraphicsItem* parent)
    : DisplayNode(parent) {}

void GuestRequestError::onAddedToDisplay() {
    util::Picture* panel = util::AssetClasses::create(QStringLiteral("Win_White"));
    panel->setSize(WIDTH, HEIGHT);
    addChild(panel);
    _message = util::Util::createTextBox(
        15, 15, WIDTH - 30, 80, true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 13, Qt::black, true, util::TextFormat::Align::Center),
        false);
    _message->setMultiline(true);
    _message->setWordWrap(true);
    _message->setText(util::Lang::getLang(QStringLiteral("guest_request_error")));
    addChild(_message);
    _ok = new util::CustomButton;
    _ok->setSize(130, 40);
    _ok->setPos((WIDTH - 130) / 2, HEIGHT - 40 - 12);
    _ok->setLabel(QStringLiteral("ok"));
    addChild(_ok);
    connect(_ok, &util::CustomPushButton::clicked, this, [this] { setVisible(false); });
}

void GuestRequestError::cleanUp() {
    if (_ok)
        disconnect(_ok, nullptr, this, nullptr);
}

} // namespace login
