#include "game/joc/ChatManager.h"

#include "util/TextFormat.h"

#include <QPainter>

namespace game::joc {

ChatManager::ChatManager() {
    setFlag(ItemHasNoContents, false);
}

void ChatManager::addToChat(const QString& line) {
    _lines << line;
    update();
}

QRectF ChatManager::boundingRect() const {
    return {0, 0, WIDTH, HEIGHT};
}

void ChatManager::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setPen(QPen(QColor(0xCBCBCB), 1));
    painter->setBrush(QColor(0xF4F1E4));
    painter->drawRoundedRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter->setPen(Qt::black);
    painter->setFont(util::TextFormat(util::Fonts::TAHOMA_REGULAR, 12, Qt::black).toFont());
    const int rows = int((HEIGHT - 10) / 16);
    const qsizetype first = std::max<qsizetype>(0, _lines.size() - rows);
    qreal y = 6;
    for (qsizetype i = first; i < _lines.size(); ++i, y += 16)
        painter->drawText(QRectF(8, y, WIDTH - 16, 16), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          _lines.at(i));
}

} // namespace game::joc
