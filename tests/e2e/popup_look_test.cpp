// The skin picker and the message box on a desktop with and without a compositing manager:
// their translucent edges either show a shadow over what is below (compositor) or are cut away
// by the window's region (none). Neither way may they come out as a black frame. Escape closes
// both.

#include <optional>
#include <thread>

#include "skin/skin_picker_model.h"
#include "tests/e2e/e2e_fixture.h"

namespace pindora::e2e {
namespace {

enum class Popup { SkinPicker, MessageBox };

struct Look {
    Popup popup;
    bool compositor;
};

class PopupLook : public EndToEndTest, public testing::WithParamInterface<Look> {
protected:
    void TearDown() override {
        display->stopCompositor();
        EndToEndTest::TearDown();
    }

    void open(Popup popup) const {
        if (popup == Popup::SkinPicker) {
            clickAt(skinButton());
        } else {
            clickAt(onPageCentreOf(mainLayout::kPreviousButton));  // 上一页 on the first page
        }
    }

    std::optional<QRect> shown(Popup popup) const {
        const QSize size = popup == Popup::SkinPicker ? QSize(pickerWidth, pickerHeight) : messageBoxSize();
        for (const QRect& window : otherWindows()) {
            if (window.size() == size) return window;
        }
        return std::nullopt;
    }
};

// Pixels of the popup's outer band that are black where the screen below was not.
int blackenedEdgePixels(const QImage& below, const QImage& with, const QRect& popup) {
    constexpr int band = 6;
    int count = 0;
    for (int y = popup.top(); y <= popup.bottom(); ++y) {
        for (int x = popup.left(); x <= popup.right(); ++x) {
            const bool inBand = x - popup.left() < band || popup.right() - x < band || y - popup.top() < band ||
                                popup.bottom() - y < band;
            if (!inBand) continue;
            const QColor now = with.pixelColor(x, y);
            const bool black = now.red() <= 8 && now.green() <= 8 && now.blue() <= 8;
            if (black && qGray(below.pixel(x, y)) > 64) ++count;
        }
    }
    return count;
}

TEST_P(PopupLook, EdgesShowAShadowOrWhatIsBelowAndNeverBlack) {
    const Look look = GetParam();
    ASSERT_TRUE(waitForPage(132, 1));
    if (look.compositor) {
        ASSERT_TRUE(display->startCompositor());
    } else {
        ASSERT_FALSE(display->hasCompositor());
    }
    // The program hears of the change through its own X connection, which shows nothing on the
    // screen until a popup opens: a bounded pause is all there is to wait for.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QImage below = display->screenshot();

    open(look.popup);
    std::optional<QRect> popup;
    ASSERT_TRUE(waitUntil([&] { return (popup = shown(look.popup)).has_value(); }));
    // Painted: the edges must stay free of black, so a pause lets a late (wrong) paint show too.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(blackenedEdgePixels(below, display->screenshot(), *popup), 0);

    display->key("Escape");
    EXPECT_TRUE(waitUntil([&] { return !shown(look.popup).has_value(); })) << "Escape did not close it";
}

std::string nameOf(const Look& look) {
    return std::string(look.popup == Popup::SkinPicker ? "SkinPicker" : "MessageBox") +
           (look.compositor ? "WithCompositor" : "WithoutCompositor");
}
void PrintTo(const Look& look, std::ostream* out) { *out << nameOf(look); }
std::string lookName(const testing::TestParamInfo<Look>& info) { return nameOf(info.param); }

INSTANTIATE_TEST_SUITE_P(EndToEnd, PopupLook,
                         testing::Values(Look{Popup::SkinPicker, false}, Look{Popup::SkinPicker, true},
                                         Look{Popup::MessageBox, false}, Look{Popup::MessageBox, true}),
                         lookName);

}  // namespace
}  // namespace pindora::e2e
