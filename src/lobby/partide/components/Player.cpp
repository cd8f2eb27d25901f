/*
 * Draws one list entry as child items: two pixmaps, two labels and an optional sign. The
 * constructor makes the fixed children; showEntry() refills texts, colours and sign and can be
 * called again for another entry. It leaves the pixmaps alone: they come through setPicture() and
 * setFlag() and stay until replaced, so a view given a new entry needs those set as well.
 */
#include "lobby/partide/components/Player.h"

#include "lobby/partide/PlayerListModel.h"
#include "util/AssetClasses.h"
#include "util/CustomLabel.h"
#include "util/Fonts.h"

#include <QGraphicsPixmapItem>

namespace lobby::partide::components {

namespace {

util::CustomLabel* label(QGraphicsItem* parent, const QRectF& box) {
    auto* l = new util::CustomLabel(parent);
    l->setPos(box.topLeft());
    l->setSize(box.width(), box.height());
    // Keeps a long text inside its box, so a name cannot run past its 70 units.
    l->setClipped(true);
    l->setFormat(util::TextFormat(util::Fonts::TAHOMA_BOLD, 12, Player::HERE_COLOUR, true));
    return l;
}

QGraphicsPixmapItem* pixmapItem(QGraphicsItem* parent, const QPointF& at) {
    auto* item = new QGraphicsPixmapItem(parent);
    item->setPos(at);
    item->setTransformationMode(Qt::SmoothTransformation);
    item->setAcceptedMouseButtons(Qt::NoButton);
    return item;
}

} // namespace

Player::Player()
    : _picture(pixmapItem(this, QPointF(0, 3)))
    , _flag(pixmapItem(this, QPointF(30, 19)))
    , _name(label(this, QRectF(30, 0, 70, 17)))
    , _rating(label(this, QRectF(45, 17, 64, 17))) {
    setAcceptedMouseButtons(Qt::NoButton);
    // 30 / 60 = 0.5, so a picture of 60 pixels covers 30 units. Without the cast the integer
    // division would give 0 and nothing would show.
    _picture->setScale(qreal(PICTURE_SIDE) / PICTURE_RASTER);
}

Player::~Player() = default;

QRectF Player::boundingRect() const {
    return QRectF(0, 0, 110, 36);
}

void Player::showEntry(const PlayerEntry& entry) {
    _serial = entry.serial;
    _country = entry.country;
    const QColor colour = entry.away() ? AWAY_COLOUR : HERE_COLOUR;
    // Starts from the label's current format, so that only the colour changes and the font and
    // size stay.
    util::TextFormat nameFormat = _name->format();
    nameFormat.color = colour;
    _name->setFormat(nameFormat);
    _name->setText(entry.playerName);
    util::TextFormat ratingFormat = _rating->format();
    ratingFormat.color = colour;
    ratingFormat.align = entry.statusSet ? util::TextFormat::Align::Right : util::TextFormat::Align::Left;
    _rating->setFormat(ratingFormat);
    _rating->setText(PlayerListModel::ratingText(entry.score));

    // Mobile is tested first, so an entry that is both mobile and facebook gets the phone sign.
    const int kind = entry.mobile() ? 1 : entry.facebook() ? 2 : 0;
    // The sign is replaced only when the kind changes. The kind is recorded before the picture is
    // made, so a create() that returned null is not repeated for the same kind.
    if (kind != _signKind) {
        // Deleting a graphics item also removes it from its parent; deleting null does nothing.
        delete _sign;
        _sign = nullptr;
        _signKind = kind;
        if (kind != 0)
            _sign = util::AssetClasses::create(kind == 1 ? QStringLiteral("MobilePhone")
                                                         : QStringLiteral("FacebookIcon"));
        if (_sign) {
            _sign->setParentItem(this);
            _sign->setPos(kind == 1 ? QPointF(20, 20) : QPointF(18, 22));
            _sign->setAcceptedMouseButtons(Qt::NoButton);
        }
    }
}

void Player::setPicture(const QPixmap& picture) {
    _picture->setPixmap(picture);
}

void Player::setFlag(const QPixmap& flag) {
    _flag->setPixmap(flag);
}

bool Player::hasPicture() const {
    return !_picture->pixmap().isNull();
}

bool Player::hasFlag() const {
    return !_flag->pixmap().isNull();
}

QString Player::signName() const {
    return _sign ? _sign->name() : QString();
}

} // namespace lobby::partide::components
