/*
 * Builds a package tile from stacked children: panel, two texts, a picture and, on top, a veil
 * that marks the tile as disabled. The texts and the enabled state live in plain fields as well,
 * so they can be set before the children exist and are applied when the tile enters the display.
 * The click connection exists only while the tile is enabled, so a disabled tile sends no purchase
 * request.
 */
#include "payment/PaymentElement.h"

#include "platform/BuildSettings.h"
#include "util/AssetClasses.h"
#include "util/RemotePicture.h"
#include "util/Util.h"

#include <QBrush>
#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>

namespace payment {

namespace {
const QRectF PICTURE_AREA(10, 30, 140, 105);
}

PaymentElement::PaymentElement(const QString& packageName, const QString& topText, const QString& bottomText,
                               const QString& chipIcon)
    : _packageName(packageName)
    , _topText(topText)
    , _bottomText(bottomText)
    , _chipIcon(chipIcon) {}

// The name becomes one part of a path, so slashes, dots and blanks are refused, as are an empty
// name and one longer than 64: "chip_1" passes, "a/b" does not.
bool PaymentElement::isPlainName(const QString& name) {
    if (name.isEmpty() || name.size() > 64)
        return false;
    // isLetterOrNumber() also accepts letters and digits of other scripts; the bound of 128
    // narrows it to ASCII.
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-')
            return false;
    return true;
}

QString PaymentElement::pictureAddress() const {
    if (!isPlainName(_chipIcon))
        return {};
    return platform::BuildSettings::current().imageAddress(QStringLiteral("/images/ui/payment/") + _chipIcon +
                                                           QStringLiteral(".png"));
}

void PaymentElement::onAddedToDisplay() {
    using util::TextFormat;
    if (auto* panel = util::AssetClasses::create(QStringLiteral("Win_Beige"))) {
        panel->setSize(SIDE, SIDE);
        addChild(panel);
    }
    const TextFormat format(util::Fonts::TAHOMA_REGULAR, 16, Qt::black, false, TextFormat::Align::Center);
    _top = util::Util::createTextBox(0, 10, SIDE, 60, true, format, false);
    _top->setMultiline(true);
    _top->setWordWrap(true);
    _top->setText(_topText);
    addChild(_top);
    _bottom = util::Util::createTextBox(0, 135, SIDE, 20, true, format, false);
    _bottom->setText(_bottomText);
    addChild(_bottom);

    _picture = new util::RemotePicture;
    // A picture that accepts no buttons lets presses through to the tile, which handles clicks as
    // a whole. The veil is set up the same way.
    _picture->setAcceptedMouseButtons(Qt::NoButton);
    addChild(_picture);
    // Connected before load(), so that the signal is received however soon it comes.
    connect(_picture, &util::RemotePicture::loaded, this, &PaymentElement::placePicture);
    const QString address = pictureAddress();
    if (!address.isEmpty())
        _picture->load(address);

    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, SIDE, SIDE), 10, 10);
    _veil = new QGraphicsPathItem(rounded);
    _veil->setPen(Qt::NoPen);
    // An alpha of 191 out of 255 darkens the tile by about three quarters and leaves it
    // recognisable.
    _veil->setBrush(QColor(0, 0, 0, 191));
    _veil->setAcceptedMouseButtons(Qt::NoButton);
    addChild(_veil);
    // setEnabled() may have run before the veil existed, so the veil takes its first state from
    // the field.
    _veil->setVisible(!_enabled);
}

void PaymentElement::placePicture() {
    // At its own size, centred in the picture area; one too large is shrunk to fit it.
    QSizeF size = QSizeF(_picture->pictureSize());
    // A picture of 280 x 105 is halved to 140 x 52.5. One of 100 x 50 keeps its size and is placed
    // at (30, 57.5), around the area's centre (80, 82.5).
    if (size.width() > PICTURE_AREA.width() || size.height() > PICTURE_AREA.height()) {
        size.scale(PICTURE_AREA.size(), Qt::KeepAspectRatio);
        _picture->setDisplaySize(size);
    }
    _picture->setPos(PICTURE_AREA.center() - QPointF(size.width() / 2, size.height() / 2));
}

void PaymentElement::setEnabled(bool on) {
    // The early return keeps the click connection single; a second one would send "buy" twice for
    // one click.
    if (on == _enabled)
        return;
    _enabled = on;
    if (_veil)
        _veil->setVisible(!on);
    if (on)
        connect(this, &util::ClickControl::clicked, this,
                [this] { dispatchGameData(QStringLiteral("buy ") + _packageName); });
    else
        disconnect(this, &util::ClickControl::clicked, this, nullptr);
}

void PaymentElement::setBottomText(const QString& text) {
    _bottomText = text;
    if (_bottom)
        _bottom->setText(text);
}

QString PaymentElement::topText() const {
    return _top ? _top->text() : _topText;
}

QString PaymentElement::bottomText() const {
    return _bottom ? _bottom->text() : _bottomText;
}

bool PaymentElement::isVeiled() const {
    // Before the veil is built, the answer is the state it will be given.
    return _veil ? _veil->isVisible() : !_enabled;
}

void PaymentElement::cleanUp() {
    setEnabled(false);
}

} // namespace payment
