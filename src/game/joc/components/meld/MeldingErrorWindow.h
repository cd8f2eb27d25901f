#pragma once

#include "platform/DisplayNode.h"

namespace util {
class CustomButton;
class CustomYellowButton;
class TextBox;
} // namespace util

namespace game::joc::components::meld {

// The meld error box: why the formations left on the table were refused at my discard, directly
// followed by the question whether I want to change them, and "yes" / "no" (sent up as Game_Data
// texts). The table controller places it at (280, 80), shows and hides it.
class MeldingErrorWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    static inline const QString QUESTION_KEY = QStringLiteral("error_finish");

    MeldingErrorWindow();
    ~MeldingErrorWindow() override;

    // Remembers the reason's key ("valid0" .. "valid3") and shows the box.
    void showWindow(const QString& key);
    // The reason and the question in the current language; the button labels keep theirs.
    void updateLang();
    void cleanUp() override;

    const QString& errorType() const { return _errorType; }
    QString text() const;
    util::CustomButton* yesButton() const { return _yes; }
    util::CustomYellowButton* noButton() const { return _no; }

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;

private:
    QString message() const;

    util::TextBox* _text = nullptr;
    util::CustomButton* _yes = nullptr;
    util::CustomYellowButton* _no = nullptr;
    QString _errorType = QStringLiteral("valid1");
};

} // namespace game::joc::components::meld
