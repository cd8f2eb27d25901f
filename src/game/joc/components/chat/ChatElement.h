#pragma once

#include "platform/DisplayNode.h"

#include <QString>

namespace util {
class TextBox;
}

namespace game::joc::components::chat {

// One line of the table's chat: a text area 333 wide, wrapped at words, as high as its text, taking no
// pointer input. The sender shows in bold; system lines in green, IMPORTANT lines in dark red and the
// dealer's in wine red, with keyed messages resolved through the catalogue.
class ChatElement : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 333;
    static constexpr qreal FONT_SIZE = 12;

    explicit ChatElement(QGraphicsItem* parent = nullptr);

    const QString& data() const { return _data; }
    // Renders the line; it is laid out once, here.
    void setData(const QString& line);

    qreal height() const;
    util::TextBox* textArea() const { return _text; }

    QRectF boundingRect() const override;

    // The rich text of a line: "<" and ">" of the whole line escaped first, then cut at the first ":",
    // a system sender's text resolved, and the sender's style applied; it ends with a line break.
    static QString renderHtml(const QString& line);

private:
    QString _data;
    util::TextBox* _text;
};

} // namespace game::joc::components::chat
