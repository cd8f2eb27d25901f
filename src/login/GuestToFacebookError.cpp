#include "login/GuestToFacebookError.h"

#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <algorithm>

namespace login {

GuestToFacebookError::GuestToFacebookError(int type, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _errorType(type) {}

void GuestToFacebookError::onAddedToDisplay() {
    util::Picture* back = util::AssetClasses::create(QStringLiteral("Win_White"));
    back->setSize(WIDTH, HEIGHT);
    _back = back;
    addChild(back);
    // Room for three lines of text above the button.
    _txt = util::Util::createTextBox(
        15, 18, WIDTH - 30, 68, true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 13, Qt::black, true, util::TextFormat::Align::Center),
        false);
    _txt->setMultiline(true);
    _txt->setWordWrap(true);
    addChild(_txt);
    readText();
    _button = new util::CustomButton;
    _button->setSize(130, 40);
    _button->setPos((WIDTH - 130) / 2, HEIGHT - 40 - 14);
    _button->setLabel(QStringLiteral("ok"));
    addChild(_button);
    connect(_button, &util::CustomPushButton::clicked, this, [this] { setVisible(false); });
}

void GuestToFacebookError::show(int type) {
    _errorType = type;
    readText();
    setVisible(true);
}

void GuestToFacebookError::readText() {
    // "guest_to_facebook_error_" and the type.
    static const char* const keys[] = {"guest_to_facebook_error_1", "guest_to_facebook_error_2",
                                       "guest_to_facebook_error_3", "guest_to_facebook_error_4"};
    if (_txt)
        _txt->setText(util::Lang::getLang(QLatin1String(keys[std::clamp(_errorType, 1, 4) - 1])));
}

void GuestToFacebookError::cleanUp() {
    if (_button)
        disconnect(_button, nullptr, this, nullptr);
}

} // namespace login
