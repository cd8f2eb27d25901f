#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace standin {

// A small RGBA canvas that the stand-in draws its pictures on (the captcha word, the other games'
// icons) and writes as PNG, without the GUI library.
class Canvas {
public:
    Canvas(int width, int height, quint32 argb);

    int width() const { return _width; }
    int height() const { return _height; }
    quint32 pixel(int x, int y) const;

    // Fills the rectangle, clipped to the canvas.
    void fill(int x, int y, int w, int h, quint32 argb);
    // Capital letters A to Z (others as a blank) in a 5 x 7 dot face, each dot scale x scale pixels, with
    // one dot between letters; the top-left corner at (x, y). Answers the width drawn.
    int text(int x, int y, const QString& word, int scale, quint32 argb);
    static int textWidth(const QString& word, int scale);

    QByteArray png() const;

private:
    int _width;
    int _height;
    QVector<quint32> _pixels;
};

} // namespace standin
