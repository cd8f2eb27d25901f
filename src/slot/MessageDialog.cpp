/*
 * Builds a message box once, in the constructor, and afterwards changes only its text and
 * visibility. A claim's answer passes through claimOutcome to a catalogue key and through
 * util::Lang to the words shown. OK merely hides the box, so the same instance serves the next
 * answer.
 */
#include "slot/MessageDialog.h"

#include "slot/SlotData.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/Util.h"

namespace slot {

MessageDialog::MessageDialog() {
    build();
}

void MessageDialog::build() {
    if (auto* panel = util::AssetClasses::create(QStringLiteral("Win_Beige"))) {
        panel->setSize(300, 150);
        addChild(panel);
    }
    _text = util::Util::createTextBox(
        20, 30, 260, 100, true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 14, Qt::black, true, util::TextFormat::Align::Center),
        false);
    _text->setMultiline(true);
    _text->setWordWrap(true);
    addChild(_text);
    _ok = new util::CustomButton;
    _ok->setSize(120, 30);
    _ok->setPos(90, 100);
    _ok->setLabel(QStringLiteral("OK"));
    addChild(_ok);
    connect(_ok, &util::CustomButton::clicked, this, [this] { setVisible(false); });
}

void MessageDialog::onAddedToDisplay() {}

void MessageDialog::showWindow(const QString& answer) {
    const QString key = claimOutcome(answer).messageKey;
    if (!key.isEmpty())
        _text->setText(util::Lang::getLang(key));
    setVisible(true);
}

QString MessageDialog::message() const {
    return _text->text();
}

// Cuts the link from OK to this box, so a click after this call no longer hides it.
void MessageDialog::cleanUp() {
    disconnect(_ok, nullptr, this, nullptr);
}

} // namespace slot
