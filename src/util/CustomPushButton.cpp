/*
 * Turns mouse and hover events and the enabled flag into one of four states, and shows that state
 * through child pictures and a label. The setters and event handlers store a name, format or flag
 * and then call refresh(), which works out the state and lays out the children again. Pictures are
 * made when refresh() first needs them and kept by name, so states that share a name share one
 * picture. The click is sent from the release handler, once the new state is in place.
 */
#include "util/CustomPushButton.h"

#include "util/AssetClasses.h"
#include "util/CustomLabel.h"

#include <QGraphicsSceneMouseEvent>

namespace util {

namespace {

constexpr qreal DIMMED_FACE_OPACITY = 0.5; // the up face standing in for a missing disabled face
constexpr qreal ICON_GAP = 4;              // between an icon and the label beside it

// The enum's order is the slot order of _skins and _icons, which hold four entries each; a new
// state needs longer arrays.
int index(CustomPushButton::State s) {
    return int(s);
}

} // namespace

CustomPushButton::CustomPushButton(QGraphicsItem* parent)
    : DisplayNode(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    _format = TextFormat(Fonts::TAHOMA_REGULAR, 12, Qt::black, false, TextFormat::Align::Center);
    _disabledFormat =
        TextFormat(Fonts::TAHOMA_REGULAR, 12, QColor(0x66, 0x66, 0x66), false, TextFormat::Align::Center);
    // refresh() uses the label without a null check, so the label must exist before the first call
    // to it.
    _label = new CustomLabel();
    _label->setClipped(false);
    addChild(_label);
    refresh();
}

CustomPushButton::~CustomPushButton() = default;

void CustomPushButton::setSkins(const QString& up, const QString& over, const QString& down,
                                const QString& disabled) {
    _skins[index(State::Up)] = up;
    _skins[index(State::Over)] = over;
    _skins[index(State::Down)] = down;
    _skins[index(State::Disabled)] = disabled;
    refresh();
}

void CustomPushButton::setUpSkin(const QString& name) {
    _skins[index(State::Up)] = name;
    refresh();
}

void CustomPushButton::setOverSkin(const QString& name) {
    _skins[index(State::Over)] = name;
    refresh();
}

void CustomPushButton::setDownSkin(const QString& name) {
    _skins[index(State::Down)] = name;
    refresh();
}

void CustomPushButton::setDisabledSkin(const QString& name) {
    _skins[index(State::Disabled)] = name;
    refresh();
}

QString CustomPushButton::skin(State state) const {
    return _skins[index(state)];
}

void CustomPushButton::setIcons(const QString& up, const QString& over, const QString& down,
                                const QString& disabled) {
    _icons[index(State::Up)] = up;
    _icons[index(State::Over)] = over;
    _icons[index(State::Down)] = down;
    // The fallback name is stored here at once, while the one for a missing disabled face is
    // looked up at each refresh().
    _icons[index(State::Disabled)] = disabled.isEmpty() ? down : disabled;
    refresh();
}

void CustomPushButton::setLabel(const QString& text) {
    _labelText = text;
    refresh();
}

void CustomPushButton::setTextFormat(const TextFormat& format) {
    _format = format;
    refresh();
}

void CustomPushButton::setDisabledTextFormat(const TextFormat& format) {
    _disabledFormat = format;
    refresh();
}

void CustomPushButton::setSize(qreal w, qreal h) {
    const QSizeF s(std::max<qreal>(0, w), std::max<qreal>(0, h));
    if (s == _size)
        return;
    // Must come before _size changes, because the scene needs the old bounds to repaint the area
    // being left.
    prepareGeometryChange();
    _size = s;
    refresh();
}

QRectF CustomPushButton::boundingRect() const {
    return {QPointF(0, 0), _size};
}

// Gives the picture for a name, or null for an empty name or when none could be made. A failure is
// not stored, so the next refresh() tries again. Pictures whose names are no longer in use stay in
// the table, hidden.
Picture* CustomPushButton::face(const QString& name) {
    if (name.isEmpty())
        return nullptr;
    Picture* pic = _faces.value(name, nullptr);
    if (!pic) {
        pic = AssetClasses::create(name);
        if (!pic)
            return nullptr;
        // Faces lie under the icons and the label.
        addChildAt(pic, int(_faces.size()));
        // Inserted after the child is added, because the table's size is the child index just
        // above the existing faces: with two faces present, the third goes to index 2.
        _faces.insert(name, pic);
    }
    return pic;
}

Picture* CustomPushButton::iconPicture(const QString& name) {
    if (name.isEmpty())
        return nullptr;
    Picture* pic = _iconPictures.value(name, nullptr);
    if (!pic) {
        pic = AssetClasses::create(name);
        if (!pic)
            return nullptr;
        // Just beneath the label, so above the faces. Icons have their own table; counting them in
        // _faces would put later faces above them.
        addChildAt(pic, childIndex(_label));
        _iconPictures.insert(name, pic);
    }
    return pic;
}

// Only looks the picture up and never makes one. The fallback to the up face has to match the one
// in refresh().
Picture* CustomPushButton::currentFace() const {
    QString name = _skins[index(_state)];
    if (name.isEmpty() && _state == State::Disabled)
        name = _skins[index(State::Up)];
    return _faces.value(name, nullptr);
}

// The order of the tests matters: disabled wins over a press, and a press over hovering. A press
// dragged outside shows Up, since a release there is no click.
void CustomPushButton::refresh() {
    if (!isEnabled())
        _state = State::Disabled;
    else if (_pressed && _pressInside)
        _state = State::Down;
    else if (_hovered && !_pressed)
        _state = State::Over;
    else
        _state = State::Up;

    // Face: the state's own picture; a disabled button without one shows its up face dimmed.
    QString faceName = _skins[index(_state)];
    bool dimmed = false;
    // The test is on the name: a disabled name that yields no picture is not replaced by the up
    // face.
    if (faceName.isEmpty() && _state == State::Disabled) {
        faceName = _skins[index(State::Up)];
        dimmed = true;
    }
    Picture* shown = face(faceName);
    for (Picture* pic : std::as_const(_faces)) {
        pic->setVisible(pic == shown);
        pic->setSize(_size);
        // The full opacity has to be set again, since the up face dimmed while disabled is the
        // same picture shown once the button is enabled.
        pic->setOpacity(pic == shown && dimmed ? DIMMED_FACE_OPACITY : 1.0);
    }

    // Label, with the icon before it (or the icon alone, centred).
    const TextFormat& fmt = _state == State::Disabled ? _disabledFormat : _format;
    _label->setText(_labelText);
    // Text and format go in before textWidth() is called below, because it measures with them.
    _label->setFormat(fmt);
    Picture* icon = iconPicture(_icons[index(_state)]);
    for (Picture* pic : std::as_const(_iconPictures))
        pic->setVisible(pic == icon);
    const qreal textW = _labelText.isEmpty() ? 0 : _label->textWidth();
    const qreal iconW = icon ? icon->width() : 0;
    const qreal gap = icon && textW > 0 ? ICON_GAP : 0;
    const qreal contentW = iconW + gap + textW;
    // In a button 100 wide, an icon of 16 and a text of 40 make 60 with the gap, so the icon
    // starts at 20 and the label at 40. Wider content gives a negative left and overhangs both
    // sides equally.
    const qreal left = (_size.width() - contentW) / 2;
    if (icon)
        icon->setPos(left, (_size.height() - icon->height()) / 2);
    if (icon && textW > 0) {
        TextFormat leftFmt = fmt;
        leftFmt.align = TextFormat::Align::Left;
        _label->setFormat(leftFmt);
        _label->setPos(left + iconW + gap, 0);
        _label->setSize(textW, _size.height());
    } else {
        // Without an icon the label keeps the format's alignment inside the button.
        _label->setPos(0, 0);
        _label->setSize(_size.width(), _size.height());
    }
    update();
}

void CustomPushButton::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    _pressed = true;
    _pressInside = true;
    event->accept();
    refresh();
}

void CustomPushButton::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!_pressed)
        return;
    // The pressed button still receives moves from outside its bounds, so it goes up when the
    // pointer leaves and down again when it returns.
    const bool inside = boundingRect().contains(event->pos());
    if (inside != _pressInside) {
        _pressInside = inside;
        _hovered = inside;
        refresh();
    }
}

void CustomPushButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (!_pressed || event->button() != Qt::LeftButton)
        return;
    const bool inside = boundingRect().contains(event->pos());
    _pressed = false;
    _pressInside = false;
    // A release made from a touch leaves no pointer behind, so the button goes back to Up and not
    // to Over.
    _hovered = inside && event->source() == Qt::MouseEventNotSynthesized;
    refresh();
    // Sent last, so a slot that reads state() gets the state after the release.
    if (inside && isEnabled())
        emit clicked();
}

void CustomPushButton::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    _hovered = true;
    refresh();
}

void CustomPushButton::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    _hovered = false;
    refresh();
}

QVariant CustomPushButton::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemEnabledHasChanged) {
        // Dropping the press makes the release that follows return early, so no click is sent even
        // if the button is enabled again in between.
        if (!isEnabled())
            _pressed = false;
        refresh();
    }
    return DisplayNode::itemChange(change, value);
}

} // namespace util
