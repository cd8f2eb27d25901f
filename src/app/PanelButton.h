#pragma once

#include "util/TextFormat.h"

#include <QColor>
#include <QGraphicsObject>

namespace app {

// A plain rectangular push button with a centred label, for the shell's own boxes and the stand-in
// screens. It reports presses through clicked().
class PanelButton : public QGraphicsObject {
    Q_OBJECT
public:
    PanelButton(const QString& label, const QSizeF& size, const QColor& fill, const util::TextFormat& format,
                QGraphicsItem* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const { return _label; }
    void setEnabledLook(bool enabled);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString _label;
    QSizeF _size;
    QColor _fill;
    util::TextFormat _format;
    bool _pressed = false;
};

} // namespace app
