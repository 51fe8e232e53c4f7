/*
 * Drives a PictureBox widget directly, with no form around it: showImage decodes the given bytes,
 * pictureRect reports where the picture is drawn inside the 200 x 200 box, and isAnimated and
 * currentFrame report the animation state. Pictures are scaled down to fit with their proportions
 * kept and centred, never enlarged; empty or undecodable bytes leave no frame.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include "platform/form/picture_box.h"
#include "tests/support/pictures.h"

namespace pindora {
namespace {

TEST(PictureBox, FitsPicturesIntoTheBox) {
    struct Case {
        int width, height;
        const char* format;
        QRect expected;
    };
    // 400 x 200 scales by 0.5 to 200 x 100, centred at y 50. 100 x 300 scales by 2/3 to 66 x 200,
    // centred at x (200 - 66) / 2 = 67. 50 x 30 fits unscaled at ((200 - 50) / 2, (200 - 30) / 2)
    // = (75, 85).
    const Case cases[] = {
        {400, 200, "PNG", QRect(0, 50, 200, 100)},  // wider: scaled down, proportions kept
        {100, 300, "JPEG", QRect(67, 0, 66, 200)},  // taller
        {50, 30, "PNG", QRect(75, 85, 50, 30)},     // smaller: centred, not enlarged
        {200, 200, "JPEG", QRect(0, 0, 200, 200)},
    };
    PictureBox box;
    box.resize(200, 200);
    for (const Case& c : cases) {
        box.showImage(encodedImage(c.width, c.height, c.format));
        EXPECT_FALSE(box.isAnimated());
        EXPECT_EQ(box.pictureRect(), c.expected) << c.width << " x " << c.height << " " << c.format;
    }
}

TEST(PictureBox, AnimatesGifAndShowsNothingForEmptyOrBrokenBytes) {
    PictureBox box;
    box.resize(200, 200);
    box.showImage(kAnimatedGif);
    ASSERT_TRUE(box.isAnimated());
    // The GIF is 4 x 4 and smaller than the box, so it is centred unscaled at (98, 98).
    EXPECT_EQ(box.pictureRect(), QRect(98, 98, 4, 4));
    const QImage rendered = box.grab().toImage();
    EXPECT_EQ(rendered.pixelColor(100, 100), QColor(Qt::red));
    QElapsedTimer clock;
    clock.start();
    // Events are processed for up to 2 seconds until the frame's top-left pixel turns blue, which
    // happens only if the animation advances.
    while (box.currentFrame().toImage().pixelColor(0, 0) != QColor(Qt::blue) && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(box.currentFrame().toImage().pixelColor(0, 0), QColor(Qt::blue)) << "the animation runs";

    // Empty bytes stop the animation and leave no frame and an empty rectangle.
    box.showImage({});
    EXPECT_FALSE(box.isAnimated());
    EXPECT_TRUE(box.currentFrame().isNull());
    EXPECT_TRUE(box.pictureRect().isEmpty());

    box.showImage({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    EXPECT_TRUE(box.currentFrame().isNull());
}

}  // namespace
}  // namespace pindora
