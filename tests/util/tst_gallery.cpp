// Renders every picture of the registry and every control into one sheet. With KAVELTO_GALLERY set to a
// file name, the sheet is written there as PNG for review (relative names land in the working folder).
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomComboBox.h"
#include "util/CustomScrollbar.h"
#include "util/CustomYellowButton.h"
#include "util/Fonts.h"
#include "util/TextFormat.h"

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
    TileSample(Kind kind, int number, QColor colour)
        : _kind(kind)
        , _number(number)
        , _colour(colour) {
        auto* front = AssetClasses::create(QStringLiteral("RummyTileFront"), this);
        front->setFlag(ItemStacksBehindParent);
        if (kind == Joker)
            AssetClasses::create(QStringLiteral("JolyHead"), this)->setPos(11, 9);
        if (kind == Back)
            AssetClasses::create(QStringLiteral("RummyTileBack"), this)->setPos(1.5, 1.5);
    }
    QRectF boundingRect() const override { return {0, 0, 46, 63}; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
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
    QGraphicsSceneHoverEvent e(QEvent::GraphicsSceneHoverEnter);
    e.setPos(QPointF(5, 5));
    scene.sendEvent(item, &e);
}

void pressOn(QGraphicsScene& scene, QGraphicsItem* item) {
    QGraphicsSceneMouseEvent e(QEvent::GraphicsSceneMousePress);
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
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, text);
}

} // namespace

class TestGallery : public QObject {
    Q_OBJECT
private slots:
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
        qreal x = 10, y = 10, rowH = 0;
        auto place = [&](QGraphicsItem* item, QSizeF size, const QString& label) {
            const QSizeF cell(std::max<qreal>(size.width() * scale, 90) + 14, size.height() * scale + 30);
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
            Picture* probe = AssetClasses::create(name);
            const int frames = probe->totalFrames();
            delete probe;
            for (int f = 1; f <= frames; ++f) {
                Picture* pic = AssetClasses::create(name);
                pic->gotoFrame(f);
                if (stretched().contains(name))
                    pic->setSize(stretched().value(name));
                place(pic, pic->size(), frames > 1 ? name + QLatin1Char(' ') + QString::number(f) : name);
            }
        }
        // Tiles as the board shows them: every colour, a joker and a face-down tile, at scale 1 and at
        // the board's 0.7.
        const QColor colours[] = {QColor(QRgb(0x000000)), QColor(QRgb(0xFF0000)), QColor(QRgb(0x109609)),
                                  QColor(QRgb(0x0000FF))};
        for (qreal tileScale : {1.0, 0.7}) {
            x = 10;
            y += rowH;
            rowH = 0;
            for (int c = 0; c < 4; ++c) {
                for (int n : {1, 7, 10, 13}) {
                    auto* t = new TileSample(TileSample::Plain, n, colours[c]);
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
            rowH = 63 * scale * tileScale + 20;
        }
        placed.append({QRectF(10, y + rowH - 14, 300, 24), QStringLiteral("tiles at 1 and 0.7")});

        // Controls, each in its states.
        x = 10;
        y += rowH + 10;
        rowH = 0;
        using util::CustomPushButton;
        const char* states[] = {"up", "over", "pressed", "disabled"};
        for (bool yellow : {false, true}) {
            for (int st = 0; st < 4; ++st) {
                CustomPushButton* b = yellow ? static_cast<CustomPushButton*>(new util::CustomYellowButton)
                                             : static_cast<CustomPushButton*>(new util::CustomButton);
                b->setSize(yellow ? 100 : 130, yellow ? 26 : 32);
                b->setLabel(yellow ? QStringLiteral("Settings") : QStringLiteral("Play now"));
                place(b, b->size(),
                      QLatin1String(yellow ? "CustomYellowButton " : "CustomButton ") +
                          QLatin1String(states[st]));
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
        place(open, QSizeF(250, 26 + 4 * 30), QStringLiteral("open, 10 rows, 4 shown"));
        for (const char* c : countries)
            open->addElement(QString::fromLatin1(c), QString::fromLatin1(c));
        open->setSelectedData(1);
        pressOn(scene, open);
        {
            QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
            release.setButton(Qt::LeftButton);
            release.setPos(QPointF(5, 5));
            scene.sendEvent(open, &release);
        }

        QImage sheet(sheetWidth, int(y + rowH + 10), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(0x30, 0x30, 0x38));
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        scene.render(&p, QRectF(sheet.rect()), QRectF(sheet.rect()));
        for (const Placed& pl : placed)
            drawLabel(p, pl.cell, pl.label);
        p.end();
        QVERIFY(sheet.height() > 100);

        const QByteArray out = qgetenv("KAVELTO_GALLERY");
        if (!out.isEmpty())
            QVERIFY(sheet.save(QString::fromLocal8Bit(out), "PNG"));
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
