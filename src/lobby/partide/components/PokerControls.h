#pragma once

#include "platform/DisplayNode.h"

namespace util {
class Picture;
class TextBox;
} // namespace util

namespace lobby::partide::components {

// The dialog's check box: a 20 x 20 box that a press ticks or unticks.
class CheckBox : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit CheckBox(QGraphicsItem* parent = nullptr);
    bool isTicked() const { return _ticked; }
    void setTicked(bool ticked);
    QRectF boundingRect() const override { return {0, 0, 20, 20}; }

signals:
    void toggled(bool ticked);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    util::Picture* _check = nullptr;
    bool _ticked = false;
};

// A radio button with its label; the dialog keeps the group (a press selects, never unselects).
class RadioButton : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit RadioButton(QGraphicsItem* parent = nullptr);
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    void setLabel(const QString& text);
    QString label() const;
    // The width of the button with its label.
    qreal width() const;
    QRectF boundingRect() const override;

signals:
    void pressed();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    util::Picture* _on = nullptr;
    util::Picture* _off = nullptr;
    util::TextBox* _label = nullptr;
    bool _selected = false;
};

} // namespace lobby::partide::components
