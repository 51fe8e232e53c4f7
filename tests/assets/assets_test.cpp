/*
 * Checks the embedded picture set against a list built in code. everyPicture lists every name with
 * the pixel size it must decode to, generates the button, tab, thumbnail and background families,
 * and then adds a doubled "@2x" entry for each picture except five. The tests use that list both
 * ways: every entry must decode with the right signature and size, and the embedded names must
 * equal the list exactly. Further tests check the busy animation's frames, the tone pixel of each
 * background, and that lookups of unknown names return nothing.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <set>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/embedded_asset.h"

namespace pindora {
namespace {

// Copies the asset's bytes into a QByteArray so that Qt's image readers can use them; a name with
// no asset gives an empty array.
QByteArray bytesOf(std::string_view name) {
    const auto bytes = assetBytes(name);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A picture's lookup name and the size it must decode to.
struct Picture {
    std::string name;
    QSize size;
};

// Every picture the program draws, with the pixel size it is drawn at.
std::vector<Picture> everyPicture() {
    std::vector<Picture> pictures = {
        {"busy.gif", {25, 25}},
        {"failed.png", {48, 48}},
        {"title/restore_normal.png", {27, 19}},
        {"title/restore_pressed.png", {27, 19}},
        {"skin_button/icon.png", {14, 14}},
        {"skin_button/hover.png", {28, 22}},
        {"skin_button/pressed.png", {28, 22}},
        {"nav/hover.png", {76, 71}},
        {"nav/selected.png", {76, 71}},
        {"grip.png", {9, 8}},
        {"picker/background.png", {218, 174}},
        {"picker/tab_selected_backing.png", {40, 30}},
        {"picker/panel.png", {208, 133}},
        {"picker/thumb_hover.png", {68, 43}},
        {"picker/thumb_selected.png", {68, 43}},
        {"picker/swatch_mark.png", {16, 17}},
        {"msgbox/icon_information.png", {40, 40}},
        {"msgbox/icon_success.png", {40, 40}},
        {"msgbox/icon_warning.png", {40, 40}},
        {"msgbox/icon_error.png", {40, 40}},
        {"msgbox/icon_question.png", {40, 40}},
        {"app/nav_home.png", {36, 36}},
        {"app/nav_about.png", {36, 36}},
        {"app/nav_bug.png", {36, 36}},
        {"app/nav_usage.png", {36, 36}},
        {"app/nav_contact.png", {256, 256}},
        {"app/banner.gif", {287, 55}},
        {"app/icon.png", {16, 16}},
        {"app/icon_256.png", {256, 256}},
    };
    // Each of the three looks adds seven button pictures, 21 entries in all.
    for (const char* look : {"normal", "hover", "pressed"}) {
        const std::string suffix = std::string("_") + look + ".png";
        pictures.push_back({"title/close" + suffix, {39, 19}});
        pictures.push_back({"title/maximize" + suffix, {27, 19}});
        pictures.push_back({"title/minimize" + suffix, {27, 19}});
        pictures.push_back({"title/tip" + suffix, {27, 19}});
        pictures.push_back({"title/help" + suffix, {28, 19}});
        pictures.push_back({"msgbox/close" + suffix, {40, 19}});
        pictures.push_back({"msgbox/button" + suffix, {69, 21}});
    }
    pictures.push_back({"msgbox/button_default.png", {69, 21}});
    // Two tabs in three looks, six entries.
    for (const char* look : {"normal", "hover", "selected"})
        for (int tab : {1, 2}) pictures.push_back({"picker/tab" + std::to_string(tab) + "_" + look + ".png", {40, 30}});
    for (int k = 1; k <= 9; ++k) pictures.push_back({"picker/thumb" + std::to_string(k) + ".png", {68, 43}});
    // Backgrounds run from 2 to 9, eight of them; there is no 1, which UnknownNamesGiveNothing
    // relies on.
    for (int n = 2; n <= 9; ++n) pictures.push_back({"backgrounds/" + std::to_string(n) + ".png", {840, 205}});
    // Every picture of the chrome has its version for 2x screens beside it, twice as large; the
    // banner, the large icons and the boxes' busy and failure pictures do not.
    const std::set<std::string> onlyAtOneScale = {"app/banner.gif", "app/icon_256.png", "app/nav_contact.png",
                                                  "busy.gif", "failed.png"};
    // The count is taken before appending, so the loop visits only the one-scale entries and never
    // doubles an "@2x" entry it has just added. 74 one-scale entries minus the 5 exceptions give
    // 69 more, 143 in all.
    const std::size_t atOneScale = pictures.size();
    for (std::size_t i = 0; i < atOneScale; ++i) {
        const Picture picture = pictures[i];
        if (onlyAtOneScale.contains(picture.name)) continue;
        const std::size_t dot = picture.name.rfind('.');
        pictures.push_back({picture.name.substr(0, dot) + "@2x" + picture.name.substr(dot), picture.size * 2});
    }
    return pictures;
}

// Each listed picture must be present, start with the GIF89a or PNG signature its extension calls
// for, and decode to exactly its listed size.
TEST(Assets, EveryPictureIsEmbeddedAndDecodesAtItsSize) {
    const auto pictures = everyPicture();
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const QByteArray bytes = bytesOf(picture.name);
        ASSERT_FALSE(bytes.isEmpty());
        const bool gif = picture.name.ends_with(".gif");
        EXPECT_TRUE(bytes.startsWith(gif ? QByteArray("GIF89a") : QByteArray("\x89PNG\r\n\x1a\n")));
        const QImage image = QImage::fromData(bytes);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), picture.size);
        if (!gif) {
            // Only PNGs must carry an alpha channel.
            EXPECT_TRUE(image.hasAlphaChannel());
        }
    }
}

// Set equality fails both on a listed picture that is missing and on an embedded asset nobody
// lists.
TEST(Assets, NothingIsEmbeddedBesideThesePictures) {
    std::set<std::string> expected;
    for (const Picture& picture : everyPicture()) expected.insert(picture.name);
    std::set<std::string> embeddedNames;
    for (const auto& asset : embedded::embeddedAssets()) embeddedNames.insert(std::string(asset.name));
    EXPECT_EQ(embeddedNames, expected);
}

TEST(Assets, BusyPictureHasEightFramesOf50MsLoopingWithATransparentColour) {
    QByteArray bytes = bytesOf("busy.gif");
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    ASSERT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.imageCount(), 8);
    EXPECT_EQ(reader.loopCount(), -1);  // forever
    int frames = 0;
    // frames is incremented after each successful read, and the loop ends when read() returns a
    // null image.
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read(), ++frames) {
        SCOPED_TRACE(frames);
        EXPECT_EQ(reader.nextImageDelay(), 50);
        EXPECT_EQ(frame.size(), QSize(25, 25));
        EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);    // the corner shows through
        EXPECT_EQ(qAlpha(frame.pixel(12, 12)), 0);  // so does the middle of the ring
    }
    EXPECT_EQ(frames, 8);
}

// Pixel (1, 204) of a background fills the rest of the window and decides the text tone: it is
// read as light only when its blue and green are both 125 or more.
TEST(Assets, OnlyBackgrounds3And6ReadLight) {
    for (int n = 2; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const QImage picture = QImage::fromData(bytesOf("backgrounds/" + std::to_string(n) + ".png"));
        ASSERT_FALSE(picture.isNull());
        // The tone pixel must be fully opaque.
        const QRgb tone = picture.pixel(1, 204);
        EXPECT_EQ(qAlpha(tone), 255);
        // An opaque pixel with green 130 and blue 130 reads light; one with green 200 but blue 100
        // does not.
        const bool light = qBlue(tone) >= 125 && qGreen(tone) >= 125;
        EXPECT_EQ(light, n == 3 || n == 6);
    }
}

// Lookups match names exactly: wrong case, a leading slash, a bare directory, an extra suffix and
// out-of-range background numbers all give empty bytes.
TEST(Assets, UnknownNamesGiveNothing) {
    for (const char* name : {"", "busy", "busy.GIF", "/busy.gif", "title", "title/", "nav/hover.png.bak", "zzz.png",
                             "backgrounds/1.png", "backgrounds/10.png"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(assetBytes(name).empty());
    }
}

}  // namespace
}  // namespace pindora
