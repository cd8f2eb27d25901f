// Renders every picture of the registry and every control into one sheet. With KAVELTO_GALLERY set to a
// file name, the sheet is written there as PNG for review (relative names land in the working folder).
#include "util/AssetClasses.h"
#include "util/Fonts.h"
#include "util/TextFormat.h"

#include <QGraphicsScene>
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
