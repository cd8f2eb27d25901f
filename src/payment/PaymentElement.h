#pragma once

#include "util/ClickControl.h"

namespace util {
class RemotePicture;
class TextBox;
} // namespace util

namespace payment {

// One package tile: its texts, its picture from the static-image host and, while disabled, a dark veil.
// Clicks go to the tile as a whole; an enabled tile sends "buy " and its product id.
class PaymentElement : public util::ClickControl {
    Q_OBJECT
public:
    static constexpr qreal SIDE = 160;

    PaymentElement(const QString& packageName, const QString& topText, const QString& bottomText,
                   const QString& chipIcon);

    void setEnabled(bool on);
    bool isTileEnabled() const { return _enabled; }
    void setBottomText(const QString& text);
    QString getPackageName() const { return _packageName; }
    QString topText() const;
    QString bottomText() const;
    // The address the picture is loaded from; "" when the picture name is not a plain name.
    QString pictureAddress() const;
    bool isVeiled() const;
    void cleanUp() override;

    // A picture name is used only when it is plain: letters, digits, '_' and '-'.
    static bool isPlainName(const QString& name);

protected:
    void onAddedToDisplay() override;
    QRectF ownBoundingRect() const override { return {0, 0, SIDE, SIDE}; }

private:
    void placePicture();

    QString _packageName;
    QString _topText;
    QString _bottomText;
    QString _chipIcon;
    bool _enabled = false;
    util::TextBox* _top = nullptr;
    util::TextBox* _bottom = nullptr;
    util::RemotePicture* _picture = nullptr;
    QGraphicsPathItem* _veil = nullptr;
};

} // namespace payment
