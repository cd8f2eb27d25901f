#pragma once

#include "platform/DisplayNode.h"

#include <QPixmap>

class QGraphicsPixmapItem;

namespace util {
class CustomLabel;
class Picture;
} // namespace util

namespace lobby::partide {
struct PlayerEntry;
}

namespace lobby::partide::components {

// One entry of the players panel as it is shown: the picture (30 x 30 once loaded), the name and the
// rating in bold white (grey while away), the country's flag and the sign of the client kind. It shows an
// entry of the panel's list; the panel makes views only for the entries in and near its viewport.
class Player : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr int PICTURE_SIDE = 30;
    // The picture is kept at twice its logical size, for screens scaled up.
    static constexpr int PICTURE_RASTER = 60;
    static inline const QColor HERE_COLOUR = Qt::white;
    static inline const QColor AWAY_COLOUR = QColor(0x99, 0x99, 0x99);

    Player();
    ~Player() override;

    // Shows the entry's texts, status and client kind.
    void showEntry(const PlayerEntry& entry);
    // The picture at PICTURE_RASTER (null while none arrived) and the flag at its own size.
    void setPicture(const QPixmap& picture);
    void setFlag(const QPixmap& flag);

    quint64 serial() const { return _serial; }
    const QString& country() const { return _country; }
    util::CustomLabel* nameLabel() const { return _name; }
    util::CustomLabel* ratingLabel() const { return _rating; }
    bool hasPicture() const;
    bool hasFlag() const;
    // The client-kind sign shown ("MobilePhone", "FacebookIcon" or "" for none).
    QString signName() const;

    QRectF boundingRect() const override;

private:
    quint64 _serial = 0;
    QString _country;
    QGraphicsPixmapItem* _picture;
    QGraphicsPixmapItem* _flag;
    util::CustomLabel* _name;
    util::CustomLabel* _rating;
    util::Picture* _sign = nullptr;
    int _signKind = 0;
};

} // namespace lobby::partide::components
