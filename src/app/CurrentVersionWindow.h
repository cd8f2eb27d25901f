#pragma once

#include "platform/DisplayNode.h"

namespace util {
class CustomPushButton;
class TextBox;
} // namespace util

namespace app {

// The dark layer over everything that the shell's full-screen boxes share: black at 80 % over the whole
// logical screen, taking every press so that nothing beneath can be touched.
class ShellBox : public platform::DisplayNode {
    Q_OBJECT
public:
    ShellBox();
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The boxes' text and button labels: white "Tahoma_Bold" 16.
    static util::TextBox* addText(platform::DisplayNode* box, const QRectF& where, const QString& text,
                                  bool wordWrap);
    static void dress(util::CustomPushButton* button, const QRectF& where, const QString& label);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};

// The box shown when the web service reports a newer version: it opens this application's store page or
// ends the application. It sends nothing and is never removed.
class CurrentVersionWindow : public ShellBox {
    Q_OBJECT
public:
    CurrentVersionWindow() = default;

    void onNavigateClick();
    void onCloseClick();
    void cleanUp() override;

    util::TextBox* message() const { return _message; }
    util::CustomPushButton* navigateButton() const { return _navigate; }
    util::CustomPushButton* closeButton() const { return _close; }

protected:
    void onAddedToDisplay() override;

private:
    util::TextBox* _message = nullptr;
    util::CustomPushButton* _navigate = nullptr;
    util::CustomPushButton* _close = nullptr;
};

} // namespace app
