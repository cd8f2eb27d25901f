#pragma once

#include "platform/DisplayNode.h"
#include "util/TextFormat.h"

#include <QHash>

namespace util {

class CustomLabel;
class Picture;

// The push button of the client: a face picture per state (up, pointer over, pressed, disabled), an
// optional icon and a one-line label, centred. A press and a release inside the button is a click.
// Works with the mouse and with touch (through the mouse events the platform makes from touches).
class CustomPushButton : public platform::DisplayNode {
    Q_OBJECT
public:
    enum class State { Up, Over, Down, Disabled };

    explicit CustomPushButton(QGraphicsItem* parent = nullptr);
    ~CustomPushButton() override;

    // Faces are picture names of the registry. Without a disabled face the up face is shown dimmed.
    void setSkins(const QString& up, const QString& over, const QString& down, const QString& disabled = {});
    void setUpSkin(const QString& name);
    void setOverSkin(const QString& name);
    void setDownSkin(const QString& name);
    void setDisabledSkin(const QString& name);
    QString skin(State state) const;

    // One icon for every state, or one per state (the disabled state shows the pressed state's icon
    // unless it has its own); an empty name shows none.
    void setIcon(const QString& name) { setIcons(name, name, name); }
    void setIcons(const QString& up, const QString& over, const QString& down, const QString& disabled = {});

    QString label() const { return _labelText; }
    void setLabel(const QString& text);
    const TextFormat& textFormat() const { return _format; }
    void setTextFormat(const TextFormat& format);
    const TextFormat& disabledTextFormat() const { return _disabledFormat; }
    void setDisabledTextFormat(const TextFormat& format);

    qreal width() const { return _size.width(); }
    qreal height() const { return _size.height(); }
    QSizeF size() const { return _size; }
    void setSize(qreal w, qreal h);
    void setWidth(qreal w) { setSize(w, _size.height()); }
    void setHeight(qreal h) { setSize(_size.width(), h); }

    State state() const { return _state; }
    // The face picture now shown (for checks and for screens that tint it).
    Picture* currentFace() const;

    QRectF boundingRect() const override;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void refresh();
    Picture* face(const QString& name);
    Picture* iconPicture(const QString& name);

    QString _skins[4];
    QString _icons[4];
    QHash<QString, Picture*> _faces;
    QHash<QString, Picture*> _iconPictures;
    CustomLabel* _label = nullptr;
    QString _labelText;
    TextFormat _format;
    TextFormat _disabledFormat;
    QSizeF _size{100, 22};
    State _state = State::Up;
    bool _pressed = false;
    bool _pressInside = false;
    bool _hovered = false;
};

} // namespace util
