#pragma once

#include "util/TextFormat.h"
#include "util/Util.h"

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

// A control that reports a press and a release inside it (or inside its hit area, once it has one) as
// clicked(). Its children are its pictures and texts; they take no pointer input of their own.
class ClickControl : public util::HitAreaControl {
    Q_OBJECT
public:
    explicit ClickControl(QGraphicsItem* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};

} // namespace app
