/*
 * Builds the dialog in two stages: onAddedToDisplay creates the fixed parts once, and
 * showHelperWindow then rebuilds the rows and fits the box to them on every call. Formations,
 * check boxes and tile rows sit in three vectors that share one index, so row i of each belongs to
 * the same formation. A click on a box or on its tiles only changes that box's state. The buttons
 * send a bare text upwards, and getSelectedStructures reads the choice back from the boxes.
 */
#include "game/joc/components/meld/MeldHelperWindow.h"

#include "game/joc/components/CustomCheckBox.h"
#include "game/joc/components/rummy/Constants.h"
#include "game/joc/components/rummy/Tile.h"
#include "util/AssetClasses.h"
#include "util/ClickControl.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/Util.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

#include <algorithm>

namespace game::joc::components::meld {

namespace {

using rummy::Structure;
using rummy::StructureKind;
using rummy::Tile;

constexpr qreal BUTTONS_Y = 100;
// Matches the empty layout too: EMPTY_HEIGHT 150 less 50 gives BUTTONS_Y 100.
constexpr qreal BUTTONS_FROM_BOTTOM = 50;
constexpr qreal ROWS_TOP = 57;
constexpr qreal BOTTOM_ROOM = 60;
constexpr QPointF CHECK_BOX_POINT{20, 80};
constexpr qreal TILES_X = 40;

// Black at 20 % over the whole table, taking every press outside the box.
class DimmingLayer : public QGraphicsRectItem {
public:
    // The negative origin cancels the box's own position of (280, 80), so the layer starts at the
    // table's top left corner.
    DimmingLayer()
        : QGraphicsRectItem(-280, -80, 800, 480) {
        QColor black(Qt::black);
        black.setAlphaF(0.2f);
        setBrush(black);
        setPen(Qt::NoPen);
        setAcceptedMouseButtons(Qt::AllButtons);
    }

protected:
    // Accepting the press ends its delivery here; an ignored press would go on to the items
    // beneath.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
};

// A tile's face as the formation wrote it: the live tile's face, or its recorded code.
rummy::TileFace faceAt(const Structure& formation, size_t j) {
    if (j < formation.tiles_arr.size() && formation.tiles_arr[j])
        return formation.tiles_arr[j]->face();
    if (j < formation.tilesValue_arr.size())
        return protocol::rummy::Rules::faceOf(formation.tilesValue_arr[j]);
    return {};
}

} // namespace

MeldHelperWindow::MeldHelperWindow() = default;
MeldHelperWindow::~MeldHelperWindow() = default;

// The height follows the background, so it changes with the number of rows.
QRectF MeldHelperWindow::boundingRect() const {
    return {0, 0, WIDTH, windowHeight()};
}

// Has to run before showHelperWindow: the rows are added later than the background and therefore
// lie over it. The dimming layer goes in first, to stay beneath the box and its buttons.
void MeldHelperWindow::onAddedToDisplay() {
    addChild(new DimmingLayer);
    _window = util::AssetClasses::create(QStringLiteral("Win_Beige"));
    if (_window) {
        _window->setSize(WIDTH, EMPTY_HEIGHT);
        addChild(_window);
    }
    _text = util::Util::createTextBox(10, 10, 270, 100, true,
                                      util::TextFormat(util::Fonts::TAHOMA_BOLD, 14, Qt::black, true), false);
    _text->setMultiline(true);
    _text->setWordWrap(true);
    _text->setText(NONE_TEXT);
    addChild(_text);

    _ok = new util::CustomButton;
    _ok->setSize(100, 35);
    _ok->setPos(30, BUTTONS_Y);
    _ok->setLabel(QStringLiteral("ok"));
    addChild(_ok);
    // The text carries no selection and is sent even when no box is ticked, so the receiver must
    // be ready for an empty list from getSelectedStructures.
    connect(_ok, &util::CustomPushButton::clicked, this, [this] { dispatchGameData(QStringLiteral("ok")); });

    _cancel = new util::CustomYellowButton;
    _cancel->setSize(100, 35);
    _cancel->setPos(165, BUTTONS_Y);
    _cancel->setLabel(util::Lang::getLang(QStringLiteral("framework_games_cancel_button_text")));
    addChild(_cancel);
    connect(_cancel, &util::CustomPushButton::clicked, this,
            [this] { dispatchGameData(QStringLiteral("cancel")); });
}

// Rows leave the display at once, but deleteLater holds back their destruction until control is
// back in the event loop, so a row whose signal is still being handled stays valid. All three
// vectors are emptied together to keep their shared index in step.
void MeldHelperWindow::clearRows() {
    for (CustomCheckBox* box : _checkBoxArray) {
        removeChild(box);
        box->deleteLater();
    }
    for (platform::DisplayNode* row : _tileContainerArray) {
        removeChild(row);
        row->deleteLater();
    }
    _checkBoxArray.clear();
    _tileContainerArray.clear();
    _possibleStructures.clear();
}

void MeldHelperWindow::showHelperWindow(const std::vector<rummy::StructurePtr>& formations) {
    clearRows();
    for (const rummy::StructurePtr& formation : formations) {
        if (!formation)
            continue;
        // Null entries and groups that are neither a run nor a set get no row, so a row's index
        // can be lower than the formation's index in the argument.
        const StructureKind kind = formation->evaluate();
        if (kind != StructureKind::RUN && kind != StructureKind::SET)
            continue;
        // Taken before the push, so it is the zero-based row. For k = 1 the check box lies at y 80
        // + 45 = 125 and the tiles at 57 + 45 = 102.
        const int k = int(_possibleStructures.size());
        _possibleStructures.push_back(formation);

        auto* box = new CustomCheckBox(15, 15);
        box->setPos(CHECK_BOX_POINT + QPointF(0, ROW_STEP * k));
        addChild(box);
        _checkBoxArray.push_back(box);

        // A long formation is squeezed so that its row stays inside the box.
        const size_t n = formation->tiles_arr.size();
        // n tiles have n - 1 steps between them, and the last one still needs its full scaled
        // width before ROW_RIGHT. The max keeps a single tile from dividing by zero.
        const qreal step =
            n > 0 ? std::min(TILE_STEP,
                             (ROW_RIGHT - TILES_X - Tile::FACE_WIDTH * rummy::Constants::MELD_DIALOG_SCALE) /
                                 std::max<qreal>(1, qreal(n) - 1))
                  : TILE_STEP;
        auto* row = new util::ClickControl;
        row->setPos(TILES_X, ROWS_TOP + ROW_STEP * k);
        for (size_t j = 0; j < n; ++j) {
            auto* tile = new Tile(faceAt(*formation, j));
            tile->setScale(rummy::Constants::MELD_DIALOG_SCALE);
            tile->setPos(step * qreal(j), 0);
            // The copies take no presses, so a click on a tile reaches the row, which toggles the
            // check box.
            tile->setAcceptedMouseButtons(Qt::NoButton);
            row->addChild(tile);
        }
        addChild(row);
        connect(row, &util::ClickControl::clicked, box, &CustomCheckBox::toggle);
        _tileContainerArray.push_back(row);
    }
    const int rows = rowCount();
    // Two rows give 57 + 90 + 60 = 207, with the buttons at 157; no rows give 150 and 100.
    const qreal height = rows > 0 ? ROWS_TOP + ROW_STEP * rows + BOTTOM_ROOM : EMPTY_HEIGHT;
    const qreal buttons = rows > 0 ? height - BUTTONS_FROM_BOTTOM : BUTTONS_Y;
    if (_window)
        _window->setSize(WIDTH, height);
    if (_text)
        _text->setText(rows > 0 ? CHOOSE_TEXT : NONE_TEXT);
    if (_ok)
        _ok->setY(buttons);
    if (_cancel)
        _cancel->setY(buttons);
    prepareGeometryChange();
    setVisible(true);
}

// Returns the same shared formations that were passed in, not copies, in row order. The ticks last
// until the next showHelperWindow, which starts with new boxes.
std::vector<rummy::StructurePtr> MeldHelperWindow::getSelectedStructures() const {
    std::vector<rummy::StructurePtr> chosen;
    for (size_t i = 0; i < _possibleStructures.size() && i < _checkBoxArray.size(); ++i)
        if (_checkBoxArray[i]->selected())
            chosen.push_back(_possibleStructures[i]);
    return chosen;
}

qreal MeldHelperWindow::windowHeight() const {
    return _window ? _window->height() : EMPTY_HEIGHT;
}

qreal MeldHelperWindow::buttonsY() const {
    return _ok ? _ok->y() : BUTTONS_Y;
}

QString MeldHelperWindow::text() const {
    return _text ? _text->text() : QString();
}

// A row out of range, negative included, gives null.
CustomCheckBox* MeldHelperWindow::checkBox(int row) const {
    return row >= 0 && row < int(_checkBoxArray.size()) ? _checkBoxArray[size_t(row)] : nullptr;
}

platform::DisplayNode* MeldHelperWindow::tileRow(int row) const {
    return row >= 0 && row < int(_tileContainerArray.size()) ? _tileContainerArray[size_t(row)] : nullptr;
}

} // namespace game::joc::components::meld
