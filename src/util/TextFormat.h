#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "util/Fonts.h"

namespace util {

// The one text format of the client: which face, how big (in logical units, which are pixels of the
// unscaled 800 x 480 screen), colour, weight and alignment.
struct TextFormat {
    enum class Align { Left, Center, Right };

    QString font = QStringLiteral("Tahoma_Regular");
    qreal size = 12;
    QColor color = Qt::black;
    bool bold = false;
    Align align = Align::Left;

    TextFormat() = default;
    TextFormat(QString fontName, qreal sizePx, QColor colour, bool isBold = false,
               Align alignment = Align::Left)
        : font(std::move(fontName))
        , size(sizePx)
        , color(std::move(colour))
        , bold(isBold)
        , align(alignment) {}

    // A QFont in pixel sizes, so text scales with the container and not with the screen's dpi.
    QFont toFont() const {
        QFont f(font);
        f.setPixelSize(std::max(1, qRound(size)));
        f.setBold(bold || Fonts::isBoldFace(font));
        return f;
    }

    Qt::Alignment qtAlignment() const {
        switch (align) {
        case Align::Center:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Left:
            break;
        }
        return Qt::AlignLeft;
    }

    bool operator==(const TextFormat&) const = default;
};

} // namespace util
