#include "app/WantToLeaveGame.h"

#include "app/PanelButton.h"
#include "util/Lang.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

namespace app {

WantToLeaveGame::WantToLeaveGame(const QString& identifier)
    : _identifier(identifier) {
    setFlag(ItemHasNoContents, false);
    setAcceptedMouseButtons(Qt::AllButtons);
}

void WantToLeaveGame::onAddedToDisplay() {
    auto* question = new QGraphicsTextItem(this);
    question->setDefaultTextColor(Qt::black);
    question->setFont(util::TextFormat(util::Fonts::TAHOMA_REGULAR, 16, Qt::black).toFont());
    question->setTextWidth(225);
    question->setPlainText(util::Lang::getLang(QStringLiteral("leave_game_table")));
    QTextOption option = question->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    question->document()->setDefaultTextOption(option);
    question->setTextInteractionFlags(Qt::NoTextInteraction);
    question->setPos(307, 115);

    const util::TextFormat labels(util::Fonts::TAHOMA_BOLD, 16, Qt::white, true,
                                  util::TextFormat::Align::Center);
    _leave = new PanelButton(util::Lang::getLang(QStringLiteral("leave")), QSizeF(100, 45), QColor(0x3C9A2E),
                             labels, this);
    _leave->setPos(284, 190);
    _stay = new PanelButton(util::Lang::getLang(QStringLiteral("stay")), QSizeF(100, 45), QColor(0xE0A800),
                            labels, this);
    _stay->setPos(394, 190);
    connect(_leave, &PanelButton::clicked, this, &WantToLeaveGame::onLeaveClick);
    connect(_stay, &PanelButton::clicked, this, &WantToLeaveGame::onStayClick);
}

void WantToLeaveGame::cleanUp() {
    if (_leave)
        disconnect(_leave, nullptr, this, nullptr);
    if (_stay)
        disconnect(_stay, nullptr, this, nullptr);
}

void WantToLeaveGame::onLeaveClick() {
    dispatchGameData(QStringLiteral("closeGameWindow ") + _identifier);
}

void WantToLeaveGame::onStayClick() {
    dispatchGameData(QStringLiteral("hideWantToLeaveGame"));
}

QRectF WantToLeaveGame::boundingRect() const {
    return {0, 0, 800, 480};
}

void WantToLeaveGame::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->fillRect(boundingRect(), QColor(0, 0, 0, 128));
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawRect(QRectF(297, 100, 245, 165));
}

void WantToLeaveGame::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

} // namespace app
