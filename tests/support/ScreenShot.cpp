/*
 * Shows an 800 x 480 logical layer, scaled to device pixels, in a real view so that tests can
 * click, drag and take pictures. Input passes from logical points through toView() to the view's
 * viewport, while pictures are drawn straight from the scene.
 */
#include "support/ScreenShot.h"

#include <QDir>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QTest>

namespace shot {

// The scene takes ownership of the layer at addItem. The scene rectangle is fixed, so items
// reaching outside it do not shift the mapping; a scale of 1.5 gives a device of 1200 x 720.
Stage::Stage(qreal scale)
    : _scale(scale)
    , _layer(new platform::ClippedLayer(QRectF(0, 0, 800, 480))) {
    const QRectF device(0, 0, 800 * scale, 480 * scale);
    _scene.setSceneRect(device);
    auto* black = _scene.addRect(device, Qt::NoPen, Qt::black);
    black->setZValue(-1);
    _layer->setScale(scale);
    _scene.addItem(_layer);
    _view = std::make_unique<QGraphicsView>(&_scene);
    _view->setFrameShape(QFrame::NoFrame);
    _view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _view->setFixedSize(device.size().toSize());
    _view->setSceneRect(device);
    _view->show();
}

Stage::~Stage() {
    _view.reset();
}

// The view has no frame or scroll bars and matches the scene's size, so at scale 1.5 the logical
// point (100, 40) lands on pixel (150, 60).
QPoint Stage::toView(const QPointF& logical) const {
    return _view->mapFromScene(_layer->mapToScene(logical));
}

void Stage::click(const QPointF& logical) {
    QTest::mouseClick(_view->viewport(), Qt::LeftButton, {}, toView(logical));
}

// An empty path releases where it pressed, which amounts to a click.
void Stage::drag(const QPointF& from, const QList<QPointF>& path) {
    QTest::mousePress(_view->viewport(), Qt::LeftButton, {}, toView(from));
    QPoint last = toView(from);
    for (const QPointF& p : path) {
        last = toView(p);
        // QTest::mouseMove does not carry the held button; send the move as the platform does.
        QMouseEvent move(QEvent::MouseMove, QPointF(last), _view->viewport()->mapToGlobal(QPointF(last)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(_view->viewport(), &move);
    }
    QTest::mouseRelease(_view->viewport(), Qt::LeftButton, {}, last);
}

QImage Stage::render() {
    const QRectF device = _scene.sceneRect();
    QImage image(device.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    _scene.render(&painter, QRectF(image.rect()), device);
    return image;
}

// An unset and an empty variable both mean that no file is written; the picture is returned either
// way.
QImage Stage::save(const QString& name) {
    QImage image = render();
    const QByteArray folder = qgetenv("KAVELTO_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        image.save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")), "PNG");
    }
    return image;
}

} // namespace shot
