#pragma once

#include "platform/DisplayNode.h"

#include <QStringList>

namespace game::joc {

// The table chat panel. For now the plain list of the lines the table gave it, drawn as the panel's last
// lines; the tabs, the input and the send rules come with the real panel, behind the same operations.
class ChatManager : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 360;
    static constexpr qreal HEIGHT = 170;

    ChatManager();

    // One line, as the server or the table wrote it ("sender:text").
    void addToChat(const QString& line);
    void updateLang() {}
    void cleanUp() override {}

    const QStringList& lines() const { return _lines; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QStringList _lines;
};

} // namespace game::joc
