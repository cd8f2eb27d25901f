#pragma once

#include "util/TextFormat.h"

#include <QGraphicsObject>

namespace util {

// A one-line label of the controls: a text in one format, drawn in a box of a fixed size. It takes no
// pointer input, so presses reach the control beneath it.
class CustomLabel : public QGraphicsObject {
    Q_OBJECT
public:
    explicit CustomLabel(QGraphicsItem* parent = nullptr);

    const QString& text() const { return _text; }
    void setText(const QString& text);
    const TextFormat& format() const { return _format; }
    void setFormat(const TextFormat& format);
    QSizeF size() const { return _size; }
    void setSize(qreal w, qreal h);
    // Text outside the box is cut off when set (the drop-down list's boxes); a button's label is not.
    void setClipped(bool clipped);
    // The width the text needs in its format, in logical units.
    qreal textWidth() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString _text;
    TextFormat _format;
    QSizeF _size{100, 20};
    bool _clipped = false;
};

} // namespace util
