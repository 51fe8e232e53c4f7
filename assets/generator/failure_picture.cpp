// failed.png: what a thumbnail box shows when its load ended without a thumbnail for it. A pale
// picture card (a landscape under a sun) with a red badge and a white cross at its corner. The
// card brings its own light ground, border and shadow, so it reads on light and dark skins alike.

#include "palette.h"
#include "pictures.h"

namespace pindora::art {
namespace {

constexpr int kSize = 48;

QImage failurePicture() {
    QImage image = blankCanvas(kSize, kSize);
    QPainter p(&image);
    prepare(p);
    p.setPen(Qt::NoPen);

    const QRectF card(5.5, 6.5, 34, 30);
    for (int i = 0; i < 3; ++i) {  // a soft shadow below the card
        p.setBrush(QColor(0x20, 0x30, 0x50, 22 - i * 6));
        p.drawRoundedRect(card.translated(0, 1.5).adjusted(-i * 0.8, -i * 0.8, i * 0.8, i * 0.8), 6 + i, 6 + i);
    }
    p.setBrush(verticalGradient(card, Qt::white, paperGrey));
    p.setPen(QPen(inkSoft, 1));
    p.drawRoundedRect(card, 5.5, 5.5);

    // The picture inside the card, faded: the avatar that did not come.
    const QRectF inner = card.adjusted(4, 4, -4, -4);
    QPainterPath window;
    window.addRoundedRect(inner, 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.fillPath(window, verticalGradient(inner, accentPale, QColor(0xD4, 0xE6, 0xF6)));
    p.save();
    p.setClipPath(window);
    p.setBrush(withAlpha(orange, 170));
    p.drawEllipse(QPointF(inner.right() - 6.5, inner.top() + 6), 3.2, 3.2);
    QPainterPath hills;
    hills.moveTo(inner.left(), inner.bottom());
    hills.lineTo(inner.left() + 8.5, inner.top() + 9);
    hills.lineTo(inner.left() + 14, inner.top() + 15);
    hills.lineTo(inner.left() + 18.5, inner.top() + 11);
    hills.lineTo(inner.right(), inner.bottom());
    hills.closeSubpath();
    p.setBrush(verticalGradient(hills.boundingRect(), inkSoft, QColor(0x6C, 0x78, 0x86)));
    p.drawPath(hills);
    p.restore();

    // The red badge with its cross, as on the message box's error icon.
    const QPointF centre(36.5, 35.5);
    const qreal radius = 8.5;
    p.setBrush(QColor(0x20, 0x30, 0x50, 40));
    p.drawEllipse(centre + QPointF(0, 1.2), radius + 1, radius + 1);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius + 1.3, radius + 1.3);  // a white ring parts it from the card
    const QRectF badge(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.setBrush(verticalGradient(badge, red.lighter(118), redDark));
    p.setPen(QPen(redDark.darker(115), 1));
    p.drawEllipse(badge);
    QPainterPath cross;
    const qreal arm = 3.4;
    cross.moveTo(centre + QPointF(-arm, -arm));
    cross.lineTo(centre + QPointF(arm, arm));
    cross.moveTo(centre + QPointF(arm, -arm));
    cross.lineTo(centre + QPointF(-arm, arm));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2.3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cross);
    p.end();
    return image;
}

}  // namespace

void drawFailurePicture(const PictureWriter& out) { out.png(failurePicture(), "failed.png"); }

}  // namespace pindora::art
