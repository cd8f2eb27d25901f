#pragma once

#include "platform/DisplayNode.h"

#include <QString>
#include <QStringList>

namespace util {
class TextBox;
}

namespace lobby::partide::components {

// One line of the lobby chat: a text area 550 wide, wrapped at words, as high as its text plus 2, taking
// no pointer input. The sender shows in bold followed by ":"; system lines in green and IMPORTANT lines
// in dark red with their keyed messages resolved, every other line in black with the word filter applied
// to its text.
class ChatElement : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 550;
    static constexpr qreal FONT_SIZE = 12;
    static constexpr qreal EXTRA_HEIGHT = 2;
    static inline const QString FILTERED = QStringLiteral(":)");

    explicit ChatElement(QGraphicsItem* parent = nullptr);

    const QString& data() const { return _data; }
    // Renders the line; it is laid out once, here.
    void setData(const QString& line);

    qreal height() const;
    util::TextBox* textArea() const { return _text; }

    QRectF boundingRect() const override;

    // The words a player's line may not show: lower-case letters and blanks only, none empty and none
    // holding ":" or ")", so that replacing them always comes to an end. Matched with case.
    static const QStringList& badWords();
    // Every occurrence of each listed word, in list order and anywhere in the text (inside longer words
    // too), replaced by ":)" until it no longer occurs.
    static QString filterWords(QString text);
    // The rich text of a line: "<" and ">" escaped, cut at the first ":", a system sender's text resolved
    // and any other text filtered, then the sender's style; no line break at the end.
    static QString renderHtml(const QString& line);

private:
    QString _data;
    util::TextBox* _text;
};

} // namespace lobby::partide::components
