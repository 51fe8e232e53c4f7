// The program on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2): the skin is drawn at the
// device's resolution, not drawn at 1x and magnified, while its layout and hit tests stay in the
// design's pixels.
//
// A magnified picture is made of 2 x 2 blocks of one colour, its edges included: every edge runs
// between two blocks. A picture drawn at the device's resolution has glyph and shape edges that
// run through blocks as often as between them.

#include <chrono>
#include <iostream>
#include <vector>

#include "tests/e2e/e2e_fixture.h"

namespace pindora::e2e {
namespace {

constexpr int kRatio = 2;

class ScaledWindow : public EndToEndTest {
protected:
    static void SetUpTestSuite() {
        // Room for the window at twice its size.
        constexpr QSize kScreen(1600, 1500);
        startSuite(std::make_unique<XDisplay>(kScreen));
    }
    double scaleFactor() const override { return kRatio; }

    // A part of the window given in window pixels, as device pixels on the screen.
    QRect onScreen(const ChromeRect& part) const {
        return {mainWindow().x() + part.left * kRatio, mainWindow().y() + part.top * kRatio, part.width * kRatio,
                part.height * kRatio};
    }
};

// How far two colours lie apart: the sum of the channels' differences.
int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

struct EdgeCount {
    int edges = 0;   // neighbouring pixels of strong contrast: the edges of glyphs and shapes
    int inside = 0;  // those of them within one 2 x 2 block of the window's device pixels
};

// Counts over the pixels of `area`, whose top left lies on a block's corner.
EdgeCount countEdges(const QImage& screen, const QRect& area) {
    constexpr int kEdgeContrast = 120;
    EdgeCount count;
    const auto pair = [&](QPoint a, QPoint b) {
        if (distance(screen.pixel(a), screen.pixel(b)) <= kEdgeContrast) return;
        ++count.edges;
        // (QPoint's division rounds: whole blocks need the integers' own.)
        const auto block = [&](QPoint p) {
            return QPoint((p.x() - area.left()) / kRatio, (p.y() - area.top()) / kRatio);
        };
        if (block(a) == block(b)) ++count.inside;
    };
    for (int y = area.top(); y < area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            pair({x, y}, {x + 1, y});
            pair({x, y}, {x, y + 1});
        }
    }
    return count;
}

TEST_F(ScaledWindow, TitleAndTitleBarButtonsAreDrawnAtDeviceResolution) {
    ASSERT_EQ(mainWindow().size(), QSize(kWindowWidth * kRatio, kWindowHeight * kRatio));
    // The title: its line from the title's left to the first title-bar button.
    constexpr int kTitleLineHeight = chrome::kTitleFontSize + 6;
    const ChromeRect help = chrome::systemButtonRect(HelpButton, kWindowWidth);
    const ChromeRect title{chrome::kTitle.x, chrome::kTitle.y - 2, help.left - chrome::kTitle.x, kTitleLineHeight};
    const ChromeRect close = chrome::systemButtonRect(CloseButton, kWindowWidth);
    const ChromeRect buttons{help.left, help.top, close.left + close.width - help.left, help.height};

    constexpr int kSomeEdges = 40;  // a line of text or a row of glyphs has hundreds
    std::vector<EdgeCount> counts;
    const bool painted = waitUntil([&] {
        const QImage screen = display->screenshot();
        if (screen.isNull()) return false;
        counts = {countEdges(screen, onScreen(title)), countEdges(screen, onScreen(buttons))};
        return counts[0].edges > kSomeEdges && counts[1].edges > kSomeEdges;
    });
    ASSERT_TRUE(painted) << "no text or glyphs where the title and the buttons should be";
    for (const EdgeCount& count : counts) {
        std::cout << "edges inside a 2 x 2 block: " << count.inside << " of " << count.edges << "\n";
        // Magnified from 1x, every block is one colour and no edge runs inside one; drawn at the
        // device's resolution, edges fall anywhere: about half of them inside a block.
        EXPECT_GT(count.inside * 3, count.edges)
            << "only " << count.inside << " of " << count.edges << " edges run inside a 2 x 2 block";
    }
}

TEST_F(ScaledWindow, ClicksLandOnTheDesignsParts) {
    // The close button's middle in window pixels, on the screen at twice the distance.
    const QRect close = onScreen(chrome::systemButtonRect(CloseButton, kWindowWidth));
    clickAt(close.center());
    EXPECT_TRUE(program->waitForExit(std::chrono::seconds(10)).has_value()) << "the close button did not close";
}

}  // namespace
}  // namespace pindora::e2e
