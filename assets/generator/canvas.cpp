/*
 * Keeps one file-wide picture scale and the small drawing helpers that the picture groups share,
 * and writes the finished images as PNG files. setPictureScale has to be called before a canvas is
 * made. filledCanvas reads the scale to size the image, and PictureWriter::png reads it again to
 * name the file, so changing it between the two would give a file a name that does not match its
 * size. Every file goes through write, which first creates any missing folders.
 */
#include "canvas.h"

#include <QImageWriter>
#include <stdexcept>

namespace pindora::art {

namespace {

// Starts at 1, so pictures drawn before any call to setPictureScale come out at their plain size.
int scale = 1;

// "title/close.png" becomes "title/close@2x.png" at scale 2.
QString scaledName(const QString& name) {
    if (scale == 1) return name;
    const qsizetype dot = name.lastIndexOf('.');
    return name.left(dot) + QStringLiteral("@%1x").arg(scale) + name.mid(dot);
}

}  // namespace

void setPictureScale(int pictureScale) { scale = pictureScale; }

int pictureScale() { return scale; }

QImage filledCanvas(int width, int height, const QColor& colour) {
    // At scale 2, a 14 x 14 design becomes 28 x 28 pixels. The device pixel ratio lets a painter
    // keep using design coordinates.
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(colour);
    return image;
}

QImage blankCanvas(int width, int height) { return filledCanvas(width, height, Qt::transparent); }

void prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

void strokeOnSkin(QPainter& painter, const QPainterPath& path, qreal width) {
    // save and restore leave the caller's pen and brush as they were.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const auto pen = [](QColor colour, qreal w) { return QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); };
    // The order matters: the widest faint halo goes first, then a narrower shadow one pixel lower,
    // and the white line last on top of both.
    painter.setPen(pen(QColor(0, 0, 0, 75), width + 2.2));
    painter.drawPath(path);
    painter.setPen(pen(QColor(0, 0, 0, 95), width + 0.8));
    painter.drawPath(path.translated(0, 1));
    painter.setPen(pen(Qt::white, width));
    painter.drawPath(path);
    painter.restore();
}

QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

QPainterPath crossPath(const QPointF& centre, qreal half) {
    const qreal c = centre.x(), m = centre.y();
    QPainterPath cross;
    cross.moveTo(c - half, m - half);
    cross.lineTo(c + half, m + half);
    cross.moveTo(c + half, m - half);
    cross.lineTo(c - half, m + half);
    return cross;
}

void innerRim(QPainter& painter, const QRectF& box, qreal innerRadius, const QColor& colour) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1));
    // Shrinking the box by one pixel on each side puts the line inside the box's own border
    // stroke.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), innerRadius, innerRadius);
}

QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

PictureWriter::PictureWriter(const QString& imagesDir, const QString& framesDir)
    : images_(imagesDir), frames_(framesDir) {}

void PictureWriter::png(const QImage& image, const QString& name) const {
    write(image, images_.filePath(scaledName(name)));
}

void PictureWriter::frame(const QImage& image, const QString& animation, int index) const {
    // Frame names get no scale suffix, and the index is padded to two digits: frame 3 of "busy"
    // becomes busy_03.png.
    write(image, frames_.filePath(QStringLiteral("%1_%2.png").arg(animation).arg(index, 2, 10, QChar('0'))));
}

void PictureWriter::write(const QImage& image, const QString& path) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "png");
    writer.setQuality(0);  // for PNG: the strongest compression
    // The premultiplied canvas is converted to plain ARGB32 before writing. A failed write throws,
    // and main turns that into exit code 1.
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32)))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
}

}  // namespace pindora::art
