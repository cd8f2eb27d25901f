#pragma once

#include "platform/DisplayNode.h"

namespace util {
class CustomButton;
class TextBox;
} // namespace util

namespace lobby::partide::components {

// The lobby's full-screen error page: a light grey page with a white band holding an orange "!", the
// title "Eroare de conectare" and the message, and a close button that sends "closeWindow roomWindow".
// Its texts are read from the catalogue when it is built and do not follow a language change.
class ErrorWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    static inline const QString DEFAULT_MESSAGE = QStringLiteral("standart_message00");

    explicit ErrorWindow(QGraphicsItem* parent = nullptr);

    // The message becomes the catalogue text of the key (the key itself when the catalogue lacks it).
    void setErrorMessage(const QString& key);
    QString message() const;
    void showWindow();
    util::CustomButton* closeButton() const { return _close; }
    void cleanUp() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void build();

    util::TextBox* _message = nullptr;
    util::CustomButton* _close = nullptr;
    QString _pendingMessage;
};

} // namespace lobby::partide::components
