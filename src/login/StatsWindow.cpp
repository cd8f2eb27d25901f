/*
 * Builds the panel's text boxes when it enters the display, then asks for the profile and writes
 * the answer into them. The boxes are kept in three lists indexed by row, and fill() reaches them
 * only through those lists, so they are created before the request goes out. The item paints the
 * grey bands itself, while texts and button are children drawn over them.
 */
#include "login/StatsWindow.h"

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "session/Session.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/Util.h"

#include <QPainter>

namespace login {

namespace {

constexpr qreal ROW_STEP = 30;
constexpr qreal FIRST_ROW_Y = 15;
constexpr qreal LEVEL_X = 335;
constexpr qreal BACK_Y = 245;
const QColor BAND_COLOUR(0xCCCCCC);

const char* const LABEL_KEYS[StatsRows::ROWS] = {
    "nick", "rating", "level", "games_played", "games_won", "tournaments_won", "player_since", "country"};

util::TextFormat regular(util::TextFormat::Align align = util::TextFormat::Align::Left) {
    return util::TextFormat(util::Fonts::TAHOMA_REGULAR, 14, Qt::black, false, align);
}

util::TextFormat bold(qreal size, util::TextFormat::Align align = util::TextFormat::Align::Left) {
    return util::TextFormat(util::Fonts::TAHOMA_BOLD, size, Qt::black, true, align);
}

// Bands and text boxes both take their position from here, which keeps them aligned: row 0 lies at
// 15 and row 7 at 15 + 30 * 7 = 225.
qreal rowY(int row) {
    return FIRST_ROW_Y + ROW_STEP * row;
}

QString levelLabel(int level) {
    return QStringLiteral("Level ") + QString::number(level) + u':';
}

} // namespace

StatsWindow::StatsWindow() {
    // With this flag on, the scene would skip paint() and the bands would be missing.
    setFlag(ItemHasNoContents, false);
}

QRectF StatsWindow::boundingRect() const {
    // The top of -30 takes in the headings above the first row. The height of 305 then reaches
    // down to 275, the lower edge of the Back button (245 + 30).
    return {0, -30, 530, BACK_Y + 30 + 30};
}

void StatsWindow::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // Every second row gets a band that starts 5 above its text and is one row step high: row 2,
    // with its text at 75, is banded from 70 to 100.
    for (int row = 0; row < StatsRows::ROWS; row += 2)
        painter->fillRect(QRectF(0, rowY(row) - 5, 530, ROW_STEP), BAND_COLOUR);
}

void StatsWindow::onAddedToDisplay() {
    auto heading = [this](qreal x, qreal w, const char* key) {
        util::TextBox* box = util::Util::createTextBox(x, -30, w, 32, true, bold(24), false);
        box->setText(util::Lang::getLang(QLatin1String(key)));
        addChild(box);
    };
    heading(0, 300, "stats");
    heading(LEVEL_X, 195, "players");

    for (int row = 0; row < StatsRows::ROWS; ++row) {
        util::TextBox* label = util::Util::createTextBox(5, rowY(row), 150, 20, true, regular(), false);
        label->setText(util::Lang::getLang(QLatin1String(LABEL_KEYS[row])));
        addChild(label);
        util::TextBox* value = util::Util::createTextBox(155, rowY(row), 150, 20, true, bold(14), false);
        addChild(value);
        _values.push_back(value);

        util::TextBox* level = util::Util::createTextBox(LEVEL_X, rowY(row), 70, 20, true, regular(), false);
        // Numbering until the answer arrives: Level 8 in row 0 down to Level 1 in row 7. fill()
        // renumbers the rows for the number of levels received.
        level->setText(levelLabel(StatsRows::ROWS - row));
        addChild(level);
        _levelLabels.push_back(level);
        util::TextBox* users = util::Util::createTextBox(405, rowY(row), 70, 20, true,
                                                         bold(14, util::TextFormat::Align::Right), false);
        addChild(users);
        _levelValues.push_back(users);
    }

    _back = new util::CustomButton;
    // Below the eighth row's text (at 240 the button meets the Level 1 row's digits).
    _back->setPos(430, BACK_Y);
    _back->setSize(100, 30);
    _back->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 14, Qt::white, true, util::TextFormat::Align::Center));
    _back->setLabel(util::Lang::getLang(QStringLiteral("back")));
    addChild(_back);
    connect(_back, &util::CustomButton::clicked, this, [this] {
        // One press, one close.
        disconnect(_back, nullptr, this, nullptr);
        dispatchGameData(QStringLiteral("closeStatsWindow"));
    });

    app::Session::setBusy(true);
    platform::HttpClient::instance().post(
        platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/get-profile-info")),
        {{QStringLiteral("userName"), app::Session::userName},
         {QStringLiteral("gameName"), QStringLiteral("rummy")}},
        this,
        [this](const QString& answer) {
            app::Session::setBusy(false);
            fill(parseStats(answer, util::Lang::getLang(QStringLiteral("years"))));
        },
        [this] { dispatchGameData(QStringLiteral("checkConnection")); });
}

void StatsWindow::fill(const StatsRows& rows) {
    // The second bound makes a call before the boxes exist write nothing, and value(row) gives an
    // empty string where the list of values is short.
    for (int row = 0; row < StatsRows::ROWS && row < _values.size(); ++row)
        _values.at(row)->setText(rows.values.value(row));
    // c levels: Level c on top down to Level 1 in row c; the rows below show nothing.
    const int levels = int(std::min<qsizetype>(rows.perLevel.size(), _levelLabels.size()));
    for (int row = 0; row < _levelLabels.size(); ++row) {
        const bool shown = row < levels;
        // Visibility is set both ways on each call, so a longer list that follows a shorter one
        // shows its rows again.
        _levelLabels.at(row)->setVisible(shown);
        _levelValues.at(row)->setVisible(shown);
        if (!shown)
            continue;
        // perLevel starts at level 1 while the column starts at the highest level. With 3 levels,
        // row 0 shows Level 3 from index 2 and row 2 shows Level 1 from index 0.
        const int level = levels - row;
        _levelLabels.at(row)->setText(levelLabel(level));
        _levelValues.at(row)->setText(rows.perLevel.at(level - 1));
    }
}

} // namespace login
