#pragma once

#include "platform/DisplayNode.h"

namespace util {
class CustomButton;
class TextBox;
} // namespace util

namespace game::joc::components::windows {

// The table's error page: a full-screen light grey page with a white box holding an orange "!" strip, the
// title "connection_error" and a message ("standart_message28" unless set), and a green close button that
// sends "closeWindow gameWindow" (Game_Data). Texts are plain, never HTML.
class ErrorWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    static inline const QString DEFAULT_KEY = QStringLiteral("standart_message28");
    static inline const QString OUT_OF_POINTS_KEY = QStringLiteral("standart_message99");
    static inline const QString CLOSE_COMMAND = QStringLiteral("closeWindow gameWindow");

    ErrorWindow();

    // "standart_message99" shows the out-of-points text without a title, lower down; any other key its
    // catalogue text, or the key itself.
    void setErrorMessage(const QString& key);
    void cleanUp() override;

    QString title() const;
    bool isTitleShown() const;
    QString message() const;
    qreal messageY() const;
    util::CustomButton* closeButton() const { return _button; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void onAddedToDisplay() override;

private:
    void apply();

    QString _key = DEFAULT_KEY;
    util::TextBox* _title = nullptr;
    util::TextBox* _message = nullptr;
    util::CustomButton* _button = nullptr;
};

} // namespace game::joc::components::windows
