#pragma once

#include "platform/DisplayNode.h"

namespace util {
class CustomButton;
class CustomYellowButton;
class TextBox;
} // namespace util

namespace lobby::partide::components {

// The lobby's yes-or-no prompt about one table: a white box with a centred plain text, a green "yes" and
// a yellow "no". "yes" sends the lobby command "invitePlayer <nr>" up and hides the prompt; "no" only
// hides it. The table number is -1 while no table is asked about.
class PromptWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr QRectF BOX{20, 10, 245, 165};
    // Inside the box.
    static constexpr QRectF TEXT_RECT{10, 15, 210, 80};
    static constexpr QRectF YES_RECT{7, 100, 100, 45};
    static constexpr QRectF NO_RECT{117, 100, 100, 45};

    PromptWindow();
    ~PromptWindow() override;

    int getTableNr() const { return _nr; }
    QString text() const;
    // Re-reads the two buttons' labels; a text already shown keeps its language.
    void updateLang();
    void cleanUp() override;

    // The two buttons, as a press on them.
    void yes();
    void no();

    util::CustomButton* yesButton() const { return _yes; }
    util::CustomYellowButton* noButton() const { return _no; }

    QRectF boundingRect() const override;

protected:
    // Remembers the table, shows the text and the prompt.
    void ask(int nr, const QString& text);
    // What "no" does to the remembered table (the invitation forgets it).
    virtual void onRefused() {}
    void forgetTable() { _nr = -1; }
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    int _nr = -1;
    util::TextBox* _text = nullptr;
    util::CustomButton* _yes = nullptr;
    util::CustomYellowButton* _no = nullptr;
};

// The invitation prompt: "<inviter> invites you to join (or watch) the game number <nr> Do you accept?".
class InviteWindow : public PromptWindow {
    Q_OBJECT
public:
    // A second invitation while the prompt shows replaces the first.
    void show(const QString& inviter, int nr, bool joinable);

protected:
    void onRefused() override { forgetTable(); }
};

// The reconnect prompt: "You left the game nr.<nr> before it ends. Do you want to reconnect?".
class RelogWindow : public PromptWindow {
    Q_OBJECT
public:
    // The name is not shown.
    void show(const QString& name, int nr);
};

} // namespace lobby::partide::components
