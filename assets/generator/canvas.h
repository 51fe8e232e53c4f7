#pragma once
// Shared means of the generator: blank canvases, painters set up alike, and the writer that
// puts each picture under its name.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace pindora::art {

// The scale the pictures are drawn at: 1 for the plain pictures, 2 for their detailed versions,
// which the program shows on high-density screens. A canvas has `scale` pixels for each pixel
// of the design and a device pixel ratio of `scale`, so that a painter on it draws the design's
// coordinates at that resolution; the writer names a detailed picture "name@2x.png".
void setPictureScale(int scale);
int pictureScale();

// A fully transparent ARGB canvas of width x height design pixels.
QImage blankCanvas(int width, int height);
// An opaque canvas of one colour.
QImage filledCanvas(int width, int height, const QColor& colour);

// An antialiased painter with smooth picture scaling.
void prepare(QPainter& painter);

// White strokes that read on light and dark grounds: a soft dark halo and a drop shadow under
// the white line.
void strokeOnSkin(QPainter& painter, const QPainterPath& path, qreal width);

// A vertical two-colour gradient over `rect`.
QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom);

// The two diagonals of a square of half-size `half` around `centre`: an X, each stroke a subpath.
QPainterPath crossPath(const QPointF& centre, qreal half);

// A one-pixel line of `colour` just inside the rounded rect `box`, with the inner corner radius.
void innerRim(QPainter& painter, const QRectF& box, qreal innerRadius, const QColor& colour);

// A colour with another alpha.
QColor withAlpha(QColor colour, int alpha);

// Writes pictures under the images folder and animation frames under the frames folder.
class PictureWriter {
public:
    PictureWriter(const QString& imagesDir, const QString& framesDir);
    // Writes `image` as the PNG file `name` (a path under the images folder); throws on failure.
    void png(const QImage& image, const QString& name) const;
    // Writes one frame of an animation that generate.sh assembles into a GIF.
    void frame(const QImage& image, const QString& animation, int index) const;

private:
    void write(const QImage& image, const QString& path) const;
    QDir images_;
    QDir frames_;
};

}  // namespace pindora::art
