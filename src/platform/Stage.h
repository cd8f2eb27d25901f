#pragma once

#include <QGraphicsView>

class QGraphicsScene;

namespace platform {

// The stage: a view whose scene is in device pixels, one to one with the window, on black. It adds no
// scaling of its own; the application object fits its logical screen into it.
class Stage : public QGraphicsView {
    Q_OBJECT
public:
    explicit Stage(QWidget* parent = nullptr);

    QGraphicsScene* stageScene() const { return _scene; }
    QSize stageSize() const;

signals:
    // The stage's size in device pixels, on every resize.
    void resized(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QGraphicsScene* _scene;
};

} // namespace platform
