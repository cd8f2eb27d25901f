#pragma once

#include "platform/DisplayNode.h"
#include "protocol/Cipher.h"
#include "util/TextBox.h"
#include "util/TextFormat.h"
#include "util/TextInput.h"

#include <QPainterPath>
#include <QPointer>

namespace util {

// An invisible rectangle from (0, 0) to its size that serves as another object's touch area. It takes no
// pointer input itself; the control that uses it (HitAreaControl::setHitArea) takes every press inside it.
// Shown, it would draw red at half opacity, which makes it easy to find while laying out a screen.
class HitArea : public platform::DisplayNode {
    Q_OBJECT
public:
    HitArea(int width, int height, QGraphicsItem* parent = nullptr);

    int areaWidth() const { return _width; }
    int areaHeight() const { return _height; }
    // The rectangle in this node's coordinates.
    QRectF rect() const { return QRectF(0, 0, _width, _height); }
    // The rectangle in the coordinates of item (any item of the same tree or scene).
    QPainterPath areaIn(const QGraphicsItem* item) const;

private:
    int _width;
    int _height;
};

// A control that takes presses: by default where its pictures (children) are, and once it has a hit
// area, exactly inside that area, whatever its pictures cover. Subclasses handle the presses
// (mousePressEvent and the rest) and may give their own bounds (ownBoundingRect).
class HitAreaControl : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit HitAreaControl(QGraphicsItem* parent = nullptr);
    // Stops watching the area first: an area that is this control's own child goes only after this
    // control's destructor has run, and must not call back into it.
    ~HitAreaControl() override;

    // Makes area the place where this control takes presses; nullptr returns to the control's pictures.
    // The area stays where its owner put it (as a rule it is a sibling of the control); moving either
    // keeps the presses where the area is.
    void setHitArea(HitArea* area);
    HitArea* hitArea() const { return _hitArea; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // The control's own bounds, where it takes presses without a hit area: its children's bounds.
    virtual QRectF ownBoundingRect() const;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void areaGeometryChanging();

    QPointer<HitArea> _hitArea;
    QGraphicsItem* _areaItem = nullptr; // the same area, to know it when it leaves as a child
    QMetaObject::Connection _xWatch;
    QMetaObject::Connection _yWatch;
    QMetaObject::Connection _goneWatch;
};

// Factories of the simplest display items, the analytics event names and the text cipher.
class Util {
public:
    Util() = delete;

    // Analytics events logged as screens come forward.
    static inline const QString FLURRY_EVENT_GAME = QStringLiteral("Entered_in_game");
    static inline const QString FLURRY_EVENT_LOBBY = QStringLiteral("Entered_in_lobby");
    static inline const QString FLURRY_EVENT_PAYMENT = QStringLiteral("Entered_in_payment");
    static inline const QString FLURRY_EVENT_LOGIN = QStringLiteral("Entered_in_login");
    static inline const QString FLURRY_EVENT_ROOMLIST = QStringLiteral("Entered_in_roomList");
    static inline const QString FLURRY_EVENT_OTHER = QStringLiteral("Entered_in_other");

    // A new, empty text box at (x, y) of that size with format as its default text format; otherwise as
    // every new box: display-only, one line, no word wrap, no automatic sizing.
    static TextBox* createTextBox(qreal x, qreal y, qreal width, qreal height, bool embedFonts,
                                  const TextFormat& format, bool selectable);
    // A new single-line input at (x, y) of that size on the input picture, in format, with a margin of 4.
    static TextInput* createTextInput(qreal x, qreal y, qreal width, qreal height, bool embedFonts,
                                      const TextFormat& format);
    // A new hit area at (x, y); the width and height are whole units, a fraction being dropped.
    static HitArea* createHitArea(qreal x, qreal y, qreal width, qreal height);

    // The program's text cipher (protocol::Cipher), with the given key.
    static QString encrypt(const QString& text, const QString& key) {
        return protocol::Cipher::encrypt(text, key);
    }
    static QString decrypt(const QString& data, const QString& key) {
        return protocol::Cipher::decrypt(data, key);
    }
    // The same with the build's cipher key.
    static QString encrypt(const QString& text);
    static QString decrypt(const QString& data);
};

} // namespace util
