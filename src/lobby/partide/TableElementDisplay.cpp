#include "lobby/partide/TableElementDisplay.h"

#include "protocol/Numbers.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QPainter>

#include <algorithm>

namespace lobby::partide {

namespace {

constexpr int BADGE_FRAMES = 20;

QString lang(const char* key) {
    return util::Lang::getLang(QString::fromLatin1(key));
}

QString colored(const char* color, const QString& text) {
    return QStringLiteral("<font color=\"%1\">%2</font>").arg(QLatin1String(color), text);
}

util::CustomButton* greenButton(qreal w, qreal h, qreal fontSize) {
    auto* button = new util::CustomButton;
    button->setSize(w, h);
    button->setTextFormat(util::TextFormat(util::Fonts::TAHOMA_BOLD, fontSize, Qt::white, true,
                                           util::TextFormat::Align::Center));
    return button;
}

void addBackground(platform::DisplayNode* card) {
    if (util::Picture* back = util::AssetClasses::create(QStringLiteral("TablelistTable"))) {
        back->setSize(TableElementDisplay::WIDTH, TableElementDisplay::HEIGHT);
        card->addChild(back);
    }
}

} // namespace

std::shared_ptr<const CardTexts> CardTexts::current() {
    static std::shared_ptr<const CardTexts> cached;
    static QString cachedLanguage;
    if (!cached || cachedLanguage != util::Lang::_current_lang) {
        auto texts = std::make_shared<CardTexts>();
        texts->table = lang("table");
        texts->join = lang("framework_games_join_message");
        texts->watch = lang("framework_games_watch_button_text");
        texts->options = lang("framework_games_options_message_2");
        texts->secondsShort = lang("framework_games_seconds_short_name");
        texts->publicGame = lang("framework_games_public_game_name");
        texts->privateGame = lang("framework_games_private_game_name");
        texts->friendly = lang("framework_games_rating_on_message");
        texts->withStake = lang("framework_with_stake");
        cached = std::move(texts);
        cachedLanguage = util::Lang::_current_lang;
    }
    return cached;
}

QString optionsLine(const TableRecord& record, const CardTexts& texts) {
    using protocol::Numbers::integerPart;
    using protocol::Numbers::isNumber;
    using protocol::Numbers::leadingInteger;
    using protocol::Numbers::toReal;
    const auto esc = [](const QString& text) { return text.toHtmlEscaped(); };
    QString line = esc(texts.options) + u' ' + esc(record.tm) + u' ' + esc(texts.secondsShort);
    line += QStringLiteral(", ") + esc(record.tp == u"0" ? texts.publicGame : texts.privateGame);
    if (record.rtd == u"f")
        line += QStringLiteral(", ") + esc(texts.friendly);
    line += QStringLiteral(", ") + colored("#000099", esc(record.scor)) + u' ';
    if (leadingInteger(record.tip) != 0)
        line += QStringLiteral(",  ") + colored("#ff0000", QStringLiteral("fixed nr games")) +
                QStringLiteral(", ") + colored("#0000ff", esc(record.tip));
    if (isNumber(record.extra) && integerPart(toReal(record.extra)) != 0)
        line += QStringLiteral(", ") +
                colored("#ff0000", esc(texts.withStake) + QStringLiteral(": ") + esc(record.extra));
    return line;
}

// --- SeatBox ---

SeatBox::SeatBox(const SeatedPlayer& player, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _name(player.name)
    , _level(std::clamp(player.level, 1, BADGE_FRAMES)) {
    setFlag(ItemHasNoContents, false);
    if (util::Picture* badge = util::AssetClasses::create(QStringLiteral("Badges"))) {
        badge->gotoFrame(_level);
        badge->setSize(15, 15);
        badge->setPos(5, 8);
        addChild(badge);
    }
    util::TextBox* label = util::Util::createTextBox(
        20, 2, WIDTH - 22, 26, true, util::TextFormat(util::Fonts::TAHOMA_REGULAR, 16, Qt::black), false);
    label->setText(_name);
    addChild(label);
}

QRectF SeatBox::boundingRect() const {
    return {0, 0, WIDTH, HEIGHT};
}

void SeatBox::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 255, 255, 204));
    painter->drawRoundedRect(boundingRect(), 5, 5);
}

// --- TableElementDisplay ---

const QPointF TableElementDisplay::SEAT_POS[TableListModel::PLAYER_NUM] = {
    {320, 110}, {-10, 110}, {-10, 0}, {320, 0}};

TableElementDisplay::TableElementDisplay(quint64 serial, std::shared_ptr<const CardTexts> texts,
                                         QGraphicsItem* parent)
    : DisplayNode(parent)
    , _serial(serial)
    , _texts(std::move(texts)) {}

void TableElementDisplay::onAddedToDisplay() {
    build();
}

void TableElementDisplay::build() {
    if (_number)
        return;
    addBackground(this);
    const util::TextFormat small(util::Fonts::TAHOMA_REGULAR, 10, Qt::white);
    _number = util::Util::createTextBox(210, 10, 50, 25, true, small, false);
    addChild(_number);
    _options = util::Util::createTextBox(65, 142, 400, 25, true, small, false);
    addChild(_options);

    _join = greenButton(150, 30, 15);
    _join->setLabel(_texts->join);
    _join->setVisible(false);
    addChild(_join);
    _watch = greenButton(150, 25, 14);
    _watch->setLabel(_texts->watch);
    _watch->setPos(157, 65);
    _watch->setVisible(false);
    addChild(_watch);
    connect(_join, &util::CustomButton::clicked, this, &TableElementDisplay::openPressed);
    connect(_watch, &util::CustomButton::clicked, this, &TableElementDisplay::openPressed);
}

void TableElementDisplay::refresh(const TableCard& card, const CardButtons& buttons) {
    build();
    if (_shownRevision < 0) {
        // The number label is written once, when the card is built.
        _number->setText(_texts->table + card.record.nr);
    }
    if (_shownRevision < 0 || !(card.record == _shownRecord))
        _options->setHtmlText(optionsLine(card.record, *_texts));
    if (_shownRevision != card.revision) {
        // Rebuild the seat boxes in joining order.
        for (SeatBox* seat : std::as_const(_seats)) {
            removeChild(seat);
            seat->deleteLater();
        }
        _seats.clear();
        for (int i = 0; i < card.players.size() && i < TableListModel::PLAYER_NUM; ++i) {
            auto* seat = new SeatBox(card.players[i]);
            seat->setPos(SEAT_POS[i]);
            addChildAt(seat, childIndex(_join));
            _seats << seat;
        }
    }
    _shownRevision = card.revision;
    _shownRecord = card.record;

    _join->setVisible(buttons.join);
    if (buttons.join)
        _join->setPos(SEAT_POS[std::clamp(buttons.joinSeat, 0, TableListModel::PLAYER_NUM - 1)]);
    _watch->setVisible(buttons.watch);
}

QString TableElementDisplay::numberText() const {
    return _number ? _number->text() : QString();
}

QString TableElementDisplay::optionsHtml() const {
    return _options ? _options->htmlText() : QString();
}

void TableElementDisplay::cleanUp() {
    if (_join)
        _join->disconnect(this);
    if (_watch)
        _watch->disconnect(this);
}

// --- CreateTableWindow ---

CreateTableWindow::CreateTableWindow(QGraphicsItem* parent)
    : DisplayNode(parent) {}

void CreateTableWindow::onAddedToDisplay() {
    addBackground(this);
    _button = greenButton(160, 30, 15);
    _button->setPos(150, 62);
    _button->setLabel(lang("framework_games_create_game_button_text"));
    addChild(_button);
    connect(_button, &util::CustomButton::clicked, this,
            [this] { dispatchGameData(QStringLiteral("openCreateTableWindow")); });
}

void CreateTableWindow::cleanUp() {
    if (_button)
        _button->disconnect(this);
}

} // namespace lobby::partide
