/*
 * Shows a refusal reason joined to a fixed question, and reports the answer through two buttons.
 * The reason is held as a language key, not as text, so message() can compose the wording afresh
 * whenever the box is built, shown or changes language. A key set before the text box exists is
 * kept and used once onAddedToDisplay builds it.
 */
#include "game/joc/components/meld/MeldingErrorWindow.h"

#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/Util.h"

namespace game::joc::components::meld {

namespace {
constexpr qreal WIDTH = 300;
constexpr qreal HEIGHT = 150;
} // namespace

MeldingErrorWindow::MeldingErrorWindow() = default;
MeldingErrorWindow::~MeldingErrorWindow() = default;

QRectF MeldingErrorWindow::boundingRect() const {
    return {0, 0, WIDTH, HEIGHT};
}

void MeldingErrorWindow::onAddedToDisplay() {
    // No member keeps the background, since this box never changes size. Without the asset the
    // text and buttons are still built.
    if (util::Picture* window = util::AssetClasses::create(QStringLiteral("Win_Beige"))) {
        window->setSize(WIDTH, HEIGHT);
        addChild(window);
    }
    _text = util::Util::createTextBox(
        10, 10, 270, 100, true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 16, Qt::black, true, util::TextFormat::Align::Center),
        false);
    _text->setMultiline(true);
    _text->setWordWrap(true);
    _text->setText(message());
    addChild(_text);

    _yes = new util::CustomButton;
    _yes->setSize(100, 35);
    _yes->setPos(30, 100);
    _yes->setLabel(util::Lang::getLang(QStringLiteral("framework_games_accept_button_text")));
    addChild(_yes);
    connect(_yes, &util::CustomPushButton::clicked, this,
            [this] { dispatchGameData(QStringLiteral("yes")); });

    _no = new util::CustomYellowButton;
    _no->setSize(100, 35);
    _no->setPos(165, 100);
    _no->setLabel(util::Lang::getLang(QStringLiteral("framework_games_refuze_button_text")));
    addChild(_no);
    connect(_no, &util::CustomPushButton::clicked, this, [this] { dispatchGameData(QStringLiteral("no")); });
}

QString MeldingErrorWindow::message() const {
    // The question's leading dots follow the reason at once.
    return util::Lang::getLang(_errorType) + util::Lang::getLang(QUESTION_KEY);
}

// Before the text box exists, this answers with what it would show.
QString MeldingErrorWindow::text() const {
    return _text ? _text->text() : message();
}

// The key is stored first because message() reads it.
void MeldingErrorWindow::showWindow(const QString& key) {
    _errorType = key;
    if (_text)
        _text->setText(message());
    setVisible(true);
}

void MeldingErrorWindow::updateLang() {
    if (_text)
        _text->setText(message());
}

// Cuts all connections from the two buttons to this object, the lambdas included because this is
// their context. The buttons stay on display but no longer send an answer, and showWindow does not
// reconnect them.
void MeldingErrorWindow::cleanUp() {
    if (_yes)
        disconnect(_yes, nullptr, this, nullptr);
    if (_no)
        disconnect(_no, nullptr, this, nullptr);
}

} // namespace game::joc::components::meld
