#include "lobby/partide/components/PromptWindow.h"

#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>

namespace lobby::partide::components {

namespace {

const QString YES_KEY = QStringLiteral("framework_games_accept_button_text");
const QString NO_KEY = QStringLiteral("framework_games_refuze_button_text");

util::TextFormat buttonFormat(const QColor& colour) {
    return util::TextFormat(util::Fonts::TAHOMA_BOLD, 16, colour, true, util::TextFormat::Align::Center);
}

} // namespace

PromptWindow::PromptWindow() {
    const QPointF box = BOX.topLeft();
    if (util::Picture* back = util::AssetClasses::create(QStringLiteral("Win_White"))) {
        back->setPos(box);
        back->setSize(BOX.width(), BOX.height());
        addChild(back);
    }
    _text = util::Util::createTextBox(
        box.x() + TEXT_RECT.x(), box.y() + TEXT_RECT.y(), TEXT_RECT.width(), TEXT_RECT.height(), true,
        util::TextFormat(util::Fonts::TAHOMA_REGULAR, 16, Qt::black, false, util::TextFormat::Align::Center),
        false);
    _text->setMultiline(true);
    _text->setWordWrap(true);
    addChild(_text);

    _yes = new util::CustomButton;
    _yes->setPos(box + YES_RECT.topLeft());
    _yes->setSize(YES_RECT.width(), YES_RECT.height());
    _yes->setTextFormat(buttonFormat(Qt::white));
    addChild(_yes);
    connect(_yes, &util::CustomButton::clicked, this, &PromptWindow::yes);

    _no = new util::CustomYellowButton;
    _no->setPos(box + NO_RECT.topLeft());
    _no->setSize(NO_RECT.width(), NO_RECT.height());
    _no->setTextFormat(buttonFormat(Qt::black));
    addChild(_no);
    connect(_no, &util::CustomYellowButton::clicked, this, &PromptWindow::no);

    setVisible(false);
    updateLang();
}

PromptWindow::~PromptWindow() = default;

QRectF PromptWindow::boundingRect() const {
    return BOX;
}

QString PromptWindow::text() const {
    return _text->text();
}

void PromptWindow::ask(int nr, const QString& text) {
    _nr = nr;
    // Plain text: the inviter's name is shown as it is.
    _text->setText(text);
    setVisible(true);
}

void PromptWindow::yes() {
    const int nr = _nr;
    _nr = -1;
    setVisible(false);
    dispatchGameData(QStringLiteral("invitePlayer ") + QString::number(nr));
}

void PromptWindow::no() {
    onRefused();
    setVisible(false);
}

void PromptWindow::updateLang() {
    _yes->setLabel(util::Lang::getLang(YES_KEY));
    _no->setLabel(util::Lang::getLang(NO_KEY));
}

void PromptWindow::cleanUp() {
    _yes->disconnect(this);
    _no->disconnect(this);
}

void PromptWindow::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // The box takes the presses that miss its buttons.
    event->accept();
}

void InviteWindow::show(const QString& inviter, int nr, bool joinable) {
    const QString wording = joinable ? QStringLiteral("framework_games_join_game_invitation_message")
                                     : QStringLiteral("framework_games_spectate_game_invitation_message");
    ask(nr, inviter + util::Lang::getLang(wording) + QString::number(nr) + QLatin1Char(' ') +
                util::Lang::getLang(QStringLiteral("framework_games_accept_question_message")));
}

void RelogWindow::show(const QString&, int nr) {
    ask(nr, util::Lang::getLang(QStringLiteral("framework_games_left_game_message_start")) +
                QString::number(nr) + QLatin1Char(' ') +
                util::Lang::getLang(QStringLiteral("framework_games_left_game_message_end")));
}

} // namespace lobby::partide::components
