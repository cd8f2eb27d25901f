/*
 * Shows one catalogue message in a box that keeps mouse presses to itself and is hidden by its own
 * button. The constructor looks up the text, so message() works at once and the wording stays in
 * the language of that moment. The child nodes are made when the box is added to the display.
 */
#include "lobby/partide/components/MessageBox.h"

#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>

namespace lobby::partide::components {

MessageBox::MessageBox(const QString& messageKey, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _message(util::Lang::getLang(messageKey)) {}

QRectF MessageBox::boundingRect() const {
    return {0, 0, WIDTH, HEIGHT};
}

void MessageBox::onAddedToDisplay() {
    if (util::Picture* back = util::AssetClasses::create(QStringLiteral("Win_White"))) {
        back->setSize(WIDTH, HEIGHT);
        addChild(back);
    }
    util::TextBox* text = util::Util::createTextBox(
        15, 18, WIDTH - 30, 70, true,
        util::TextFormat(util::Fonts::TAHOMA_REGULAR, 16, Qt::black, false, util::TextFormat::Align::Center),
        false);
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setText(_message);
    addChild(text);

    _close = new util::CustomButton;
    // Centred at (300 - 110) / 2 = 95. The top is at 150 - 58 = 92, just below the text area,
    // which ends at 18 + 70 = 88.
    _close->setPos((WIDTH - 110) / 2, HEIGHT - 58);
    _close->setSize(110, 45);
    _close->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 16, Qt::white, true, util::TextFormat::Align::Center));
    _close->setLabel(util::Lang::getLang(QStringLiteral("close")));
    addChild(_close);
    // Hidden, not deleted, so the owner can make the box visible again.
    connect(_close, &util::CustomButton::clicked, this, [this] { setVisible(false); });
}

void MessageBox::cleanUp() {
    // Null as long as the box has not been added to the display.
    if (_close)
        _close->disconnect(this);
}

void MessageBox::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

} // namespace lobby::partide::components
