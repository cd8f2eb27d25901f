/*
 * Small input controls made of pictures, with the state kept in a bool and shown by switching
 * picture visibility. Both act on a release inside their bounds, not on the press. The check box
 * flips itself and then reports through toggled(); the radio button only emits pressed() and
 * changes when its owner calls setSelected(), which lets the owner keep a group to one choice.
 * Setting a state from code emits nothing.
 */
#include "lobby/partide/components/PokerControls.h"

#include "util/AssetClasses.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>

namespace lobby::partide::components {

namespace {
util::Picture* picture(const char* name, platform::DisplayNode* parent, qreal w, qreal h) {
    util::Picture* p = util::AssetClasses::create(QString::fromLatin1(name));
    // The result can be null, so the controls test the pictures they keep before using them; the
    // state itself works without them.
    if (p) {
        p->setSize(w, h);
        parent->addChild(p);
    }
    return p;
}
} // namespace

CheckBox::CheckBox(QGraphicsItem* parent)
    : DisplayNode(parent) {
    picture("Input_Background", this, 20, 20);
    _check = picture("CompCheckboxCheck", this, 20, 20);
    setTicked(false);
}

void CheckBox::setTicked(bool ticked) {
    _ticked = ticked;
    if (_check)
        _check->setVisible(ticked);
}

void CheckBox::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Accepting the press makes this item Qt's mouse grabber, so the release arrives here even
    // when the pointer has left the box.
    event->accept();
}

void CheckBox::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // Letting go outside the box cancels the click.
    if (!boundingRect().contains(event->pos()))
        return;
    setTicked(!_ticked);
    emit toggled(_ticked);
}

RadioButton::RadioButton(QGraphicsItem* parent)
    : DisplayNode(parent) {
    _off = picture("Unselected", this, 20, 20);
    _on = picture("Selected", this, 20, 20);
    _label = util::Util::createTextBox(22, -1, 10, 22, true,
                                       util::TextFormat(util::Fonts::TAHOMA_REGULAR, 16, Qt::black), false);
    _label->setAutoSize(util::TextBox::AutoSize::Left);
    addChild(_label);
    setSelected(false);
}

void RadioButton::setSelected(bool selected) {
    _selected = selected;
    if (_on)
        _on->setVisible(selected);
    if (_off)
        _off->setVisible(!selected);
}

void RadioButton::setLabel(const QString& text) {
    // Qt must be told before an item's bounds change, and boundingRect() depends on the label's
    // width.
    prepareGeometryChange();
    _label->setText(text);
}

QString RadioButton::label() const {
    return _label->text();
}

qreal RadioButton::width() const {
    // The label starts at 22, so a text 80 wide makes the button 102 wide.
    return _label->x() + _label->width();
}

QRectF RadioButton::boundingRect() const {
    return {0, 0, width(), 20};
}

void RadioButton::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

void RadioButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (boundingRect().contains(event->pos()))
        emit pressed();
}

} // namespace lobby::partide::components
