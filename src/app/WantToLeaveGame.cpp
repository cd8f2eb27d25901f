/*
 * Draws a dimmed layer over the whole screen with a white box that holds a question and two
 * buttons, and turns each button's click into a command text. The children are made when the node
 * reaches the display, so the accessors return null before that. The identifier given at
 * construction is not interpreted here; it comes back unchanged in the leave command.
 */
#include "app/WantToLeaveGame.h"

#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <utility>

namespace app {

WantToLeaveGame::WantToLeaveGame(const QString& identifier)
    : _identifier(identifier) {
    // With this flag set Qt would not call paint for the item.
    setFlag(ItemHasNoContents, false);
    setAcceptedMouseButtons(Qt::AllButtons);
}

void WantToLeaveGame::onAddedToDisplay() {
    // The texts are read once, here.
    _question = util::Util::createTextBox(
        297, 120, 245, 60, true,
        util::TextFormat(util::Fonts::TAHOMA_REGULAR, 16, Qt::black, false, util::TextFormat::Align::Center),
        false);
    _question->setMultiline(true);
    _question->setWordWrap(true);
    _question->setText(util::Lang::getLang(QStringLiteral("leave_game_table")));
    addChild(_question);

    const util::TextFormat labels(util::Fonts::TAHOMA_BOLD, 16, Qt::white, true,
                                  util::TextFormat::Align::Center);
    _leave = new util::CustomButton;
    _stay = new util::CustomYellowButton;
    const std::pair<util::CustomPushButton*, const char*> buttons[] = {{_leave, "leave"}, {_stay, "stay"}};
    for (const auto& [button, key] : buttons) {
        button->setSize(100, 45);
        button->setTextFormat(labels);
        button->setLabel(util::Lang::getLang(QLatin1String(key)));
        addChild(button);
    }
    _leave->setPos(284, 190);
    _stay->setPos(394, 190);
    connect(_leave, &util::CustomPushButton::clicked, this, &WantToLeaveGame::onLeaveClick);
    connect(_stay, &util::CustomPushButton::clicked, this, &WantToLeaveGame::onStayClick);
}

void WantToLeaveGame::cleanUp() {
    // Both buttons are null when the box is cleaned up before it was ever displayed.
    if (_leave)
        disconnect(_leave, nullptr, this, nullptr);
    if (_stay)
        disconnect(_stay, nullptr, this, nullptr);
}

void WantToLeaveGame::onLeaveClick() {
    // The blank matters: the shell reads the identifier as the word after the command's name.
    dispatchGameData(QStringLiteral("closeGameWindow ") + _identifier);
}

void WantToLeaveGame::onStayClick() {
    dispatchGameData(QStringLiteral("hideWantToLeaveGame"));
}

QRectF WantToLeaveGame::boundingRect() const {
    return {0, 0, 800, 480};
}

void WantToLeaveGame::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // Black at alpha 128 of 255 leaves the table visible at about half its brightness.
    painter->fillRect(boundingRect(), QColor(0, 0, 0, 128));
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawRect(QRectF(297, 100, 245, 165));
}

void WantToLeaveGame::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // An accepted press ends here; an ignored one would go on to the items below.
    event->accept();
}

} // namespace app
