// Renders every picture of the registry and every control into one sheet, and a second sheet of screens
// put together from the pictures. With KAVELTO_GALLERY set to a file name, the first sheet is written
// there as PNG for review and the second beside it with "-screens" before the extension (relative names
// land in the working folder).
#include "support/Warnings.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomComboBox.h"
#include "util/CustomScrollbar.h"
#include "util/CustomYellowButton.h"
#include "util/Fonts.h"
#include "util/TextFormat.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QTest>

using util::AssetClasses;
using util::Picture;

namespace {

// Pictures shown stretched, to check their borders at the sizes the screens use.
const QHash<QString, QSizeF>& stretched() {
    // Looked up by registry name while the sheet is built, so an entry whose name is not in the
    // registry has no effect. Names missing here keep the size the picture comes with.
    static const QHash<QString, QSizeF> h = {
        {QStringLiteral("Win_Beige"), {410, 160}},        {QStringLiteral("Win_White"), {300, 150}},
        {QStringLiteral("Button_Green"), {160, 30}},      {QStringLiteral("ButtonYellow"), {100, 35}},
        {QStringLiteral("Button_Red"), {120, 70}},        {QStringLiteral("Button_Blue"), {200, 40}},
        {QStringLiteral("Input_Background"), {280, 26}},  {QStringLiteral("Tracker"), {16, 90}},
        {QStringLiteral("MenuBackground"), {150, 200}},   {QStringLiteral("Win_Grey_Corners"), {185, 365}},
        {QStringLiteral("Win_White_Corners"), {300, 365}}};
    return h;
}

// A tile face put together from the registry's pictures the way the board lays them out at scale 1:
// the face, then the number (24 units, bold, centred in 46 x 30 at (0, 2)) and a dot of radius 2 at
// (23.5, 47) in the tile's colour; a joker shows the head at (11, 9); a face-down tile the back at
// (1.5, 1.5).
class TileSample : public QGraphicsItem {
public:
    enum Kind { Plain, Joker, Back };
    // The number and colour matter for Plain only; callers pass placeholders for the other kinds.
    // The pictures become children of the tile, so they move, scale and die with it.
    TileSample(Kind kind, int number, QColor colour)
        : _kind(kind)
        , _number(number)
        , _colour(colour) {
        auto* front = AssetClasses::create(QStringLiteral("RummyTileFront"), this);
        // Qt paints children over their parent by default, which would hide the number and dot
        // drawn in paint(). This flag puts the face beneath them, while the joker head and the
        // back keep the default and cover the face.
        front->setFlag(ItemStacksBehindParent);
        if (kind == Joker)
            AssetClasses::create(QStringLiteral("JolyHead"), this)->setPos(11, 9);
        if (kind == Back)
            AssetClasses::create(QStringLiteral("RummyTileBack"), this)->setPos(1.5, 1.5);
    }
    // Has to enclose all that paint() draws, or Qt may clip it or leave it out: the number's box
    // ends at y 32 and the dot spans y 45 to 49, both inside 46 x 63.
    QRectF boundingRect() const override { return {0, 0, 46, 63}; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        // Joker and face-down tiles consist of child pictures alone.
        if (_kind != Plain)
            return;
        p->setRenderHint(QPainter::Antialiasing);
        p->setFont(util::TextFormat(util::Fonts::TT0861M, 24, _colour, true).toFont());
        p->setPen(_colour);
        p->drawText(QRectF(0, 2, 46, 30), Qt::AlignCenter, QString::number(_number));
        p->setPen(Qt::NoPen);
        p->setBrush(_colour);
        p->drawEllipse(QPointF(23.5, 47), 2, 2);
    }

private:
    Kind _kind;
    int _number;
    QColor _colour;
};

// Puts a push button into a state by the events a pointer would send it.
void hoverOver(QGraphicsScene& scene, QGraphicsItem* item) {
    // The event goes straight to the item, so no view or real pointer is needed. The item must
    // already be in this scene, as Qt otherwise refuses the event with a warning, and it must be
    // enabled to receive it.
    QGraphicsSceneHoverEvent e(QEvent::GraphicsSceneHoverEnter);
    e.setPos(QPointF(5, 5));
    scene.sendEvent(item, &e);
}

void pressOn(QGraphicsScene& scene, QGraphicsItem* item) {
    QGraphicsSceneMouseEvent e(QEvent::GraphicsSceneMousePress);
    // button() is the one that caused the event and buttons() the set held down meanwhile; a real
    // left press reports both, so both are filled in.
    e.setButton(Qt::LeftButton);
    e.setButtons(Qt::LeftButton);
    e.setPos(QPointF(5, 5));
    scene.sendEvent(item, &e);
}

void drawLabel(QPainter& p, const QRectF& r, const QString& text) {
    p.setPen(Qt::white);
    QFont f(util::Fonts::TAHOMA_REGULAR);
    f.setPixelSize(11);
    p.setFont(f);
    // Registry names have no spaces to break at, hence wrapping at any character so that a long
    // name stays within its cell's width.
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, text);
}

} // namespace

// The two sheets are built independently: each test has its own scene, which owns the items added
// to it and deletes them when the test ends. They share only the registered fonts and the
// environment variable that names the output.
class TestGallery : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() { QVERIFY(util::Fonts::registerAll()); }

    void sheetShowsEveryPicture() {
        constexpr int sheetWidth = 1700;
        constexpr qreal scale = 1.5; // as on a device of 1200 x 720
        QGraphicsScene scene;
        struct Placed {
            QRectF cell;
            QString label;
        };
        QList<Placed> placed;
        // Layout cursor in sheet pixels: x and y are the top left of the next cell, rowH the
        // tallest cell of the current row so far.
        qreal x = 10, y = 10, rowH = 0;
        // Reserves a cell, wraps to a new row if needed, and hands the item to the scene. A 160 x
        // 30 button at scale 1.5 takes 240 x 45, so its cell is 254 x 75: the item sits 7 in and 4
        // down, and the label fills the 24 below y + 51. The minimum of 90 leaves narrow pictures
        // room for their name: one 16 wide gets a cell of 104, not 38.
        auto place = [&](QGraphicsItem* item, QSizeF size, const QString& label) {
            const QSizeF cell(std::max<qreal>(size.width() * scale, 90) + 14, size.height() * scale + 30);
            // Checked before placing, so that the item that would overflow opens the next row; y
            // moves by the tallest cell of the row just closed.
            if (x + cell.width() > sheetWidth) {
                x = 10;
                y += rowH;
                rowH = 0;
            }
            item->setScale(scale);
            item->setPos(x + 7, y + 4);
            scene.addItem(item);
            placed.append({QRectF(x, y + size.height() * scale + 6, cell.width(), 24), label});
            x += cell.width();
            rowH = std::max(rowH, cell.height());
        };
        for (const QString& name : AssetClasses::names()) {
            // Made only to learn the number of frames. It never joins the scene, so nothing else
            // would delete it.
            Picture* probe = AssetClasses::create(name);
            const int frames = probe->totalFrames();
            delete probe;
            // Frames count from 1. Each one needs a picture of its own, since an item shows a
            // single frame and the sheet is rendered once, at the end.
            for (int f = 1; f <= frames; ++f) {
                Picture* pic = AssetClasses::create(name);
                pic->gotoFrame(f);
                if (stretched().contains(name))
                    pic->setSize(stretched().value(name));
                // The size is read after any stretching, so the cell is reserved for what is
                // really drawn.
                place(pic, pic->size(), frames > 1 ? name + QLatin1Char(' ') + QString::number(f) : name);
            }
        }
        // Tiles as the board shows them: every colour, a joker and a face-down tile, at scale 1 and at
        // the board's 0.7.
        const QColor colours[] = {QColor(QRgb(0x000000)), QColor(QRgb(0xFF0000)), QColor(QRgb(0x109609)),
                                  QColor(QRgb(0x0000FF))};
        for (qreal tileScale : {1.0, 0.7}) {
            // Starts a fresh row below the previous one. In the first round that closes the last
            // row of pictures, in the second the row of full-size tiles.
            x = 10;
            y += rowH;
            rowH = 0;
            for (int c = 0; c < 4; ++c) {
                for (int n : {1, 7, 10, 13}) {
                    auto* t = new TileSample(TileSample::Plain, n, colours[c]);
                    // The two scales multiply: 1.5 x 0.7 = 1.05, so a small tile is 48.3 wide and
                    // the cursor moves on by 56.3. These tiles bypass place() and so never wrap;
                    // at scale 1 the row of 18 tiles ends near 1436, within the sheet's 1700.
                    t->setScale(scale * tileScale);
                    t->setPos(x + 7, y + 4);
                    scene.addItem(t);
                    x += 46 * scale * tileScale + 8;
                }
                x += 10;
            }
            for (auto kind : {TileSample::Joker, TileSample::Back}) {
                auto* t = new TileSample(kind, 0, Qt::black);
                t->setScale(scale * tileScale);
                t->setPos(x + 7, y + 4);
                scene.addItem(t);
                x += 46 * scale * tileScale + 8;
            }
            // Set by hand because place() did not run. The next row, or the controls, start from
            // this height.
            rowH = 63 * scale * tileScale + 20;
        }
        // Sits just under the small tiles: their row is 86.15 high, so the label starts at 72.15
        // while the tiles end at 70.15.
        placed.append({QRectF(10, y + rowH - 14, 300, 24), QStringLiteral("tiles at 1 and 0.7")});

        // Controls, each in its states.
        x = 10;
        // The tile label reaches 10 past its row, and the extra 10 keeps the first controls clear
        // of it.
        y += rowH + 10;
        rowH = 0;
        using util::CustomPushButton;
        const char* states[] = {"up", "over", "pressed", "disabled"};
        for (bool yellow : {false, true}) {
            for (int st = 0; st < 4; ++st) {
                // The casts give both branches of the conditional one common type, as pointers to
                // two different classes do not convert to each other.
                CustomPushButton* b = yellow ? static_cast<CustomPushButton*>(new util::CustomYellowButton)
                                             : static_cast<CustomPushButton*>(new util::CustomButton);
                // Size first, then place(), which takes the cell from b->size().
                b->setSize(yellow ? 100 : 130, yellow ? 26 : 32);
                b->setLabel(yellow ? QStringLiteral("Settings") : QStringLiteral("Play now"));
                place(b, b->size(),
                      QLatin1String(yellow ? "CustomYellowButton " : "CustomButton ") +
                          QLatin1String(states[st]));
                // The states are set after place(), because events can only be sent to an item
                // that is in the scene. State 0 is left as created.
                if (st == 1)
                    hoverOver(scene, b);
                if (st == 2)
                    pressOn(scene, b);
                if (st == 3)
                    b->setEnabled(false);
            }
        }
        auto* bar = new util::CustomScrollbar;
        bar->setSize(16, 150);
        bar->fitView(150, 450);
        bar->setScrollPosition(100);
        place(bar, QSizeF(16, 150), QStringLiteral("CustomScrollbar"));
        auto* wide = new util::CustomScrollbar;
        wide->setSize(22, 150);
        // View and content are equal here, the case in which nothing remains to scroll.
        wide->fitView(150, 150);
        place(wide, QSizeF(22, 150), QStringLiteral("content fits"));

        const util::TextFormat comboFormat(util::Fonts::TAHOMA_REGULAR, 14, QColor(0x33, 0x33, 0x33));
        auto* closed = new util::CustomComboBox(comboFormat, 4);
        place(closed, QSizeF(250, 26), QStringLiteral("CustomComboBox"));
        const char* countries[] = {"Romania", "Moldova", "Italy",   "Spain",    "France",
                                   "Germany", "Austria", "Hungary", "Bulgaria", "Greece"};
        for (const char* c : countries)
            closed->addElement(QString::fromLatin1(c), QString::fromLatin1(c));
        closed->setSelectedData(0);
        auto* open = new util::CustomComboBox(comboFormat, 4);
        // Reserves room for the list as well as the 26 high box: four rows of 30 make 146, or 219
        // pixels on the sheet. With the closed height alone, the list would run over the label and
        // whatever comes below.
        place(open, QSizeF(250, 26 + 4 * 30), QStringLiteral("open, 10 rows, 4 shown"));
        for (const char* c : countries)
            open->addElement(QString::fromLatin1(c), QString::fromLatin1(c));
        open->setSelectedData(1);
        // Press and release together make a full click, sent after the rows are in. The list is
        // left as that click puts it until the sheet is rendered.
        pressOn(scene, open);
        {
            QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
            release.setButton(Qt::LeftButton);
            release.setPos(QPointF(5, 5));
            scene.sendEvent(open, &release);
        }

        // The height follows from the cursor once everything is placed: the top of the last row,
        // its height and a margin of 10.
        QImage sheet(sheetWidth, int(y + rowH + 10), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(0x30, 0x30, 0x38));
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        // Source and target are the same rectangle, so one scene unit is one pixel and nothing
        // shifts. By default the scene would render its own bounds fitted to the image, and the
        // labels, drawn next in sheet pixels, would no longer line up with their items.
        scene.render(&p, QRectF(sheet.rect()), QRectF(sheet.rect()));
        for (const Placed& pl : placed)
            drawLabel(p, pl.cell, pl.label);
        // Ends painting before the image is read for saving.
        p.end();
        QVERIFY(sheet.height() > 100);

        const QByteArray out = qgetenv("KAVELTO_GALLERY");
        // The format is given outright, so the file name's extension does not decide it. With the
        // variable unset nothing is written, yet all items have still been built and painted.
        if (!out.isEmpty())
            QVERIFY(sheet.save(QString::fromLocal8Bit(out), "PNG"));
    }

    // Two screens put together from the pictures at the places the screens use, to check that the
    // pictures fit one another: the table with tiles and seats, and the slot machine with its reels.
    void screensAsLaidOut() {
        constexpr qreal scale = 1.5;
        QGraphicsScene scene;
        // Stands for one 800 x 480 screen. Children are placed in screen units and the parent's
        // scale turns them into 1200 x 720 pixels; clipping cuts off what reaches past the edge,
        // as a display would.
        auto* table = new QGraphicsRectItem(0, 0, 800, 480);
        table->setPen(Qt::NoPen);
        table->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        table->setScale(scale);
        scene.addItem(table);
        // Created first because siblings of equal z stack in the order they are added: the
        // background has to precede the tiles and seats. The other screens below rely on the same
        // order.
        AssetClasses::create(QStringLiteral("TableBackground"), table);
        const QColor colours[] = {QColor(QRgb(0x000000)), QColor(QRgb(0xFF0000)), QColor(QRgb(0x109609)),
                                  QColor(QRgb(0x0000FF))};
        // Takes screen units and an index into colours. At 0.7 a tile measures 32.2 x 44.1, so the
        // 34.2 x 46 grid cells leave a gap of about 2, while the discard strip's step of 30.2 lets
        // each tile cover the last 2 units of the one before.
        auto tile = [&](qreal x, qreal y, TileSample::Kind kind, int n, int c) {
            auto* t = new TileSample(kind, n, colours[c]);
            t->setParentItem(table);
            t->setScale(0.7);
            t->setPos(x, y);
        };
        // Table grid: a run and a set with a joker; cell (r, c) at (6.7 + 34.2 c, 77 + 46 r).
        for (int i = 0; i < 4; ++i)
            tile(6.7 + 34.2 * (1 + i), 77, TileSample::Plain, 5 + i, 1);
        for (int i = 0; i < 3; ++i)
            tile(6.7 + 34.2 * (7 + i), 77, TileSample::Plain, 11, i == 1 ? 2 : i * 3 % 4);
        tile(6.7 + 34.2 * 10, 77, TileSample::Joker, 0, 0);
        // Row 2 of the grid: y is 77 + 92 = 169, with 9 to 13 in columns 2 to 6.
        for (int i = 0; i < 5; ++i)
            tile(6.7 + 34.2 * (2 + i), 77 + 46 * 2, TileSample::Plain, 9 + i, 3);
        // Rack: cell (r, c) at (9 + 34.2 c, 380 + 50 r).
        const int rack[][2] = {{1, 0},  {2, 0}, {3, 0},  {7, 1}, {7, 2}, {7, 3}, {12, 2},
                               {13, 2}, {4, 3}, {10, 1}, {6, 0}, {9, 2}, {2, 3}};
        // Each pair is a number and a colour index. The thirteen tiles fill columns 0 to 12, the
        // last one at x 419.4.
        for (int i = 0; i < 13; ++i)
            tile(9 + 34.2 * i, 380, TileSample::Plain, rack[i][0], rack[i][1]);
        for (int i = 0; i < 4; ++i)
            tile(9 + 34.2 * (3 + i), 430, TileSample::Plain, 4 + i, 2);
        tile(9 + 34.2 * 9, 430, TileSample::Joker, 0, 0);
        // Discard strip from (153, 7), 30.2 apart, between its arrows.
        for (int i = 0; i < 6; ++i)
            tile(153 + 30.2 * i, 7, TileSample::Plain, 2 + 2 * i, i % 4);
        auto* left = AssetClasses::create(QStringLiteral("GridAreaLeftButton"), table);
        left->setPos(120, 0);
        left->setOpacity(0.3);
        auto* right = AssetClasses::create(QStringLiteral("GridAreaRightButton"), table);
        right->setPos(714, 0);
        right->setOpacity(0.3);
        // Seats: the own seat at the bottom, with the turn.
        const qreal seatY[] = {300, 75, 150, 225};
        // What belongs to a seat is a child of its panel, so its offsets hold for any seat: the
        // mark at (140, 48) on seat 1 lands at (772, 123) on the screen.
        for (int i = 0; i < 4; ++i) {
            auto* panel = AssetClasses::create(
                i == 0 ? QStringLiteral("BackgrYellow") : QStringLiteral("Backgr"), table);
            panel->setPos(632, seatY[i]);
            auto* face = AssetClasses::create(QStringLiteral("Unselected"), panel);
            face->setPos(10, 10);
            face->setSize(50, 50);
            if (i == 1) {
                auto* mark = AssetClasses::create(QStringLiteral("BtnCircleGreen"), panel);
                mark->setPos(140, 48);
                AssetClasses::create(QStringLiteral("IconHome"), mark)->setPos(6, 6);
            }
            if (i == 2)
                AssetClasses::create(QStringLiteral("CompCheckboxCheck"), panel)->setPos(145, 55);
        }

        // The slot machine screen, 50 below the top as the shell places it.
        auto* slot = new QGraphicsRectItem(0, 0, 800, 480);
        // Unlike the table, this screen gets a fill, which shows wherever its pictures leave the
        // area uncovered.
        slot->setBrush(Qt::black);
        slot->setPen(Qt::NoPen);
        slot->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        slot->setScale(scale);
        // Each screen takes 720 pixels plus a gap of 20, so this one starts at y 740, the next at
        // 1480 and the last at 2220.
        slot->setPos(0, 480 * scale + 20);
        scene.addItem(slot);
        // Shifts everything in it by 50 and, having no clip flag, lets children reach above its
        // own top; only the slot rectangle cuts them.
        auto* screen = new QGraphicsRectItem(0, 0, 800, 430, slot);
        screen->setPen(Qt::NoPen);
        screen->setPos(0, 50);
        AssetClasses::create(QStringLiteral("SlotmachineBackground"), screen);
        for (int i = 0; i < 5; ++i)
            AssetClasses::create(QStringLiteral("WheelBgSlotMachine"), screen)->setPos(113 + 116 * i, 76);
        // Reels through their 105 x 315 viewports at y 77, each resting on its result: game 3, 5 7 0.
        const int results[] = {3, 5, 7, 0};
        // Reel r uses the same 116 step as the wheel backgrounds, so it lines up with background
        // r. Reel 0 shows games, the other three digits.
        for (int r = 0; r < 4; ++r) {
            const bool games = r == 0;
            const int n = games ? 8 : 10;
            auto* view = new QGraphicsRectItem(0, 0, 105, 315, screen);
            view->setPen(Qt::NoPen);
            // The three cells are taller than the viewport, so this clip is what trims the upper
            // and lower ones.
            view->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
            view->setPos(113 + 116 * r, 77);
            // Cell tops lie at -30, 92 and 214 in the viewport. The middle cell is fully visible
            // and holds the result; its neighbours on the strip are cut off at 0 and 315.
            for (int row = 0; row < 3; ++row) {
                // Row 0 is the value before the result, row 1 the result, row 2 the one after,
                // wrapping at n. Result 3 of 8 gives 2, 3, 4; result 0 of 10 gives 9, 0, 1. Adding
                // n first matters because -1 % 10 is -1 in C++, which would ask for frame 0.
                const int value = (results[r] - 1 + row + n) % n;
                auto* pic = AssetClasses::create(
                    games ? QStringLiteral("GamesSlotMachine") : QStringLiteral("NumbersSlotMachine"), view);
                // Values start at 0 but frames at 1.
                pic->gotoFrame(value + 1);
                // The strip's base is 30 above the viewport; cells are 122 high.
                pic->setPos(games ? 20 : 28, -30 + 122 * row + (games ? 28 : 25));
            }
        }
        // Added after the reels so that these layers lie over them; the machine and its buttons
        // follow and lie on top of both.
        for (int i = 0; i < 5; ++i)
            AssetClasses::create(QStringLiteral("WheelTopLayerSlotMachine"), screen)
                ->setPos(113 + 116 * i, 76);
        // The offset of -50 undoes the shift of its parent, so this picture starts at the very top
        // of the screen.
        AssetClasses::create(QStringLiteral("TheSlotMachine"), screen)->setPos(50, -50);
        AssetClasses::create(QStringLiteral("SpinButtonSlotMachine"), screen)->setPos(250, 340);
        AssetClasses::create(QStringLiteral("RedButtonSlotMachine"), screen)->setPos(550, 365);
        AssetClasses::create(QStringLiteral("YellowButtonSlotMachine"), screen)->setPos(90, 365);

        // The splash at the end of its slide, and an account screen: a beige panel with text inputs, a
        // drop-down list and the buttons.
        auto* splash = new QGraphicsRectItem(0, 0, 800, 480);
        splash->setPen(Qt::NoPen);
        splash->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        splash->setScale(scale);
        splash->setPos(0, 2 * (480 * scale + 20));
        scene.addItem(splash);
        AssetClasses::create(QStringLiteral("FrontpageBackground"), splash)->setSize(800, 480);
        AssetClasses::create(QStringLiteral("FrontpageJoly"), splash)->setPos(490, 17);

        auto* account = new QGraphicsRectItem(0, 0, 800, 480);
        account->setPen(Qt::NoPen);
        account->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        account->setScale(scale);
        account->setPos(0, 3 * (480 * scale + 20));
        scene.addItem(account);
        AssetClasses::create(QStringLiteral("Login_Background"), account)->setSize(800, 480);
        auto* header = AssetClasses::create(QStringLiteral("MenuBackground"), account);
        header->setSize(800, 50);
        AssetClasses::create(QStringLiteral("Kavelto_Logo"), account)->setPos(10, 5);
        // The inputs and buttons are siblings of this panel, not children, so their positions are
        // in screen units. It has to be added before them to lie underneath, and spans (200, 90)
        // to (600, 390).
        auto* panel = AssetClasses::create(QStringLiteral("Win_Beige"), account);
        panel->setPos(200, 90);
        panel->setSize(400, 300);
        for (int i = 0; i < 2; ++i) {
            auto* input = AssetClasses::create(QStringLiteral("Input_Background"), account);
            input->setPos(300, 120 + 40 * i);
            input->setSize(260, 26);
        }
        auto* ok = new util::CustomButton;
        // Unlike the pictures, the controls are built without a parent; this call puts them in the
        // scene and hands their ownership to the screen.
        ok->setParentItem(account);
        ok->setPos(300, 200);
        ok->setSize(120, 30);
        ok->setLabel(QStringLiteral("Log in"));
        auto* guest = new util::CustomYellowButton;
        guest->setParentItem(account);
        guest->setPos(440, 200);
        guest->setSize(120, 30);
        guest->setLabel(QStringLiteral("Play as guest"));
        auto* fb = AssetClasses::create(QStringLiteral("FacebookLogin"), account);
        fb->setPos(300, 250);
        fb->setSize(260, 36);
        auto* country = new util::CustomComboBox(
            util::TextFormat(util::Fonts::TAHOMA_REGULAR, 14, QColor(0x33, 0x33, 0x33)), 4);
        country->setParentItem(account);
        country->setPos(300, 305);
        country->addElement(QStringLiteral("Romania"), 1);
        country->setSelectedData(0);
        auto* dialog = AssetClasses::create(QStringLiteral("Win_White"), account);
        // Ends at x 180, left of the beige panel, so both borders can be seen.
        dialog->setPos(20, 300);
        dialog->setSize(160, 150);

        // Four screens of 740 each, the gap included, make a sheet of 1200 x 2960.
        QImage sheet(int(800 * scale), int(4 * (480 * scale + 20)), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(0x30, 0x30, 0x38));
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        scene.render(&p, QRectF(sheet.rect()), QRectF(sheet.rect()));
        p.end();

        QString out = QString::fromLocal8Bit(qgetenv("KAVELTO_GALLERY"));
        if (!out.isEmpty()) {
            // "sheet.png" becomes "sheet-screens.png", the insertion going 4 characters before the
            // end. A name without that lower-case ending gets the suffix at its very end, and the
            // data is PNG in either case.
            out.insert(out.endsWith(QStringLiteral(".png")) ? out.size() - 4 : out.size(),
                       QStringLiteral("-screens"));
            QVERIFY(sheet.save(out, "PNG"));
        }
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
