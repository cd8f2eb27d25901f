#include "util/Util.h"

#include "platform/BuildSettings.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>

#include <cmath>

namespace util {

// ---- HitArea ----

HitArea::HitArea(int width, int height, QGraphicsItem* parent)
    : platform::DisplayNode(parent)
    , _width(std::max(0, width))
    , _height(std::max(0, height)) {
    auto* fill = new QGraphicsRectItem(rect());
    fill->setBrush(QColor(0xFF, 0x00, 0x00));
    fill->setPen(Qt::NoPen);
    fill->setOpacity(0.5);
    fill->setAcceptedMouseButtons(Qt::NoButton);
    addChild(fill);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setVisible(false);
}

QPainterPath HitArea::areaIn(const QGraphicsItem* item) const {
    QPainterPath path;
    path.addPolygon(item ? item->mapFromItem(this, rect()) : QPolygonF(rect()));
    path.closeSubpath();
    return path;
}

// ---- HitAreaControl ----

HitAreaControl::HitAreaControl(QGraphicsItem* parent)
    : platform::DisplayNode(parent) {
    // Takes part in hit tests (a plain node is only a holder of children); it still draws nothing.
    setFlag(ItemHasNoContents, false);
}

HitAreaControl::~HitAreaControl() {
    disconnect(_xWatch);
    disconnect(_yWatch);
    disconnect(_goneWatch);
}

void HitAreaControl::setHitArea(HitArea* area) {
    prepareGeometryChange();
    disconnect(_xWatch);
    disconnect(_yWatch);
    disconnect(_goneWatch);
    _hitArea = area;
    _areaItem = area;
    if (area) {
        _xWatch = connect(area, &QGraphicsObject::xChanged, this, &HitAreaControl::areaGeometryChanging);
        _yWatch = connect(area, &QGraphicsObject::yChanged, this, &HitAreaControl::areaGeometryChanging);
        // A deleted area leaves the control with its pictures' bounds again.
        _goneWatch = connect(area, &QObject::destroyed, this, &HitAreaControl::areaGeometryChanging);
    }
}

void HitAreaControl::areaGeometryChanging() {
    prepareGeometryChange();
}

QRectF HitAreaControl::ownBoundingRect() const {
    return childrenBoundingRect();
}

QRectF HitAreaControl::boundingRect() const {
    const QRectF own = ownBoundingRect();
    if (!_hitArea)
        return own;
    return own.united(_hitArea->areaIn(this).boundingRect());
}

QPainterPath HitAreaControl::shape() const {
    if (_hitArea)
        return _hitArea->areaIn(this);
    QPainterPath path;
    path.addRect(ownBoundingRect());
    return path;
}

void HitAreaControl::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

QVariant HitAreaControl::itemChange(GraphicsItemChange change, const QVariant& value) {
    // An area that is this control's child reports its removal while it is being destroyed, before
    // anything else hears of it: from here on the control has none.
    if (change == ItemChildRemovedChange && _areaItem && value.value<QGraphicsItem*>() == _areaItem) {
        disconnect(_xWatch);
        disconnect(_yWatch);
        disconnect(_goneWatch);
        _hitArea = nullptr;
        _areaItem = nullptr;
    }
    // The area lies outside this control: when either moves, the place of the presses does too.
    if (!_hitArea.isNull() &&
        (change == ItemPositionChange || change == ItemTransformChange || change == ItemParentChange))
        prepareGeometryChange();
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        prepareGeometryChange();
    return platform::DisplayNode::itemChange(change, value);
}

// ---- Util ----

TextBox* Util::createTextBox(qreal x, qreal y, qreal width, qreal height, bool embedFonts,
                             const TextFormat& format, bool selectable) {
    auto* box = new TextBox;
    box->setPos(x, y);
    box->setSize(width, height);
    box->setEmbedFonts(embedFonts);
    box->setDefaultTextFormat(format);
    box->setText(QString()); // the empty text in the new format, so the box measures in it
    box->setAdvancedAntiAliasing(true);
    box->setSelectable(selectable);
    return box;
}

TextInput* Util::createTextInput(qreal x, qreal y, qreal width, qreal height, bool embedFonts,
                                 const TextFormat& format) {
    auto* input = new TextInput;
    input->setTextFormat(format);
    input->setEmbedFonts(embedFonts);
    input->setPos(x, y);
    input->setSize(width, height);
    return input;
}

HitArea* Util::createHitArea(qreal x, qreal y, qreal width, qreal height) {
    const auto whole = [](qreal v) { return std::isfinite(v) && v > 0 ? int(std::min<qreal>(v, 1e6)) : 0; };
    auto* area = new HitArea(whole(width), whole(height));
    area->setPos(x, y);
    return area;
}

QString Util::encrypt(const QString& text) {
    return encrypt(text, platform::BuildSettings::current().ENCRIPTION_KEY);
}

QString Util::decrypt(const QString& data) {
    return decrypt(data, platform::BuildSettings::current().ENCRIPTION_KEY);
}

} // namespace util
