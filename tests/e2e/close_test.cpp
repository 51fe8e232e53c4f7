// Closing the program whatever is open, in every way a user closes a window: the program ends
// normally each time.

#include <algorithm>
#include <tuple>

#include "skin/skin_picker_model.h"
#include "tests/e2e/e2e_fixture.h"

namespace pindora::e2e {
namespace {

enum class Opened { Nothing, TipBox, HelpBox, SkinPicker };
enum class Closing { SkinCloseButton, WindowManagerClose, AltF4 };

class CloseWhatever : public EndToEndTest, public testing::WithParamInterface<std::tuple<Opened, Closing>> {
protected:
    // Opens it through its button and waits for its window.
    bool open(Opened what) {
        QSize size;
        switch (what) {
        case Opened::Nothing: return true;
        case Opened::TipBox:
            clickAt(titleBarButton(TipButton));
            size = messageBoxSize();
            break;
        case Opened::HelpBox:
            clickAt(titleBarButton(HelpButton));
            size = messageBoxSize();
            break;
        case Opened::SkinPicker:
            clickAt(skinButton());
            size = QSize(pickerWidth, pickerHeight);
            break;
        }
        return waitUntil([&] {
            const std::vector<QRect> others = otherWindows();
            return std::any_of(others.begin(), others.end(),
                               [&](const QRect& window) { return window.size() == size; });
        });
    }

    void close(Closing how) {
        switch (how) {
        case Closing::SkinCloseButton: closeThroughTheSkin(); break;
        case Closing::WindowManagerClose: display->closeThroughWindowManager(mainWindowId()); break;
        case Closing::AltF4:
            // The keys go to the active window: the main window, as after a click on its task bar entry
            // (an open box or picker has the focus until then).
            display->activate(mainWindowId());
            display->key("alt+F4");
            break;
        }
    }
};

TEST_P(CloseWhatever, EndsTheProgramNormally) {
    const auto [opened, closing] = GetParam();
    ASSERT_TRUE(waitForPage(132, 1));
    ASSERT_TRUE(open(opened));
    close(closing);
    const std::optional<int> code = program->waitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0);
}

const char* nameOf(Opened opened) {
    static const char* const names[] = {"Nothing", "TipBox", "HelpBox", "SkinPicker"};
    return names[static_cast<int>(opened)];
}
const char* nameOf(Closing closing) {
    static const char* const names[] = {"SkinCloseButton", "WindowManagerClose", "AltF4"};
    return names[static_cast<int>(closing)];
}
void PrintTo(Opened opened, std::ostream* out) { *out << nameOf(opened); }
void PrintTo(Closing closing, std::ostream* out) { *out << nameOf(closing); }
std::string caseName(const testing::TestParamInfo<std::tuple<Opened, Closing>>& info) {
    return std::string(nameOf(std::get<0>(info.param))) + "OpenClosedBy" + nameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, CloseWhatever,
    testing::Combine(testing::Values(Opened::Nothing, Opened::TipBox, Opened::HelpBox, Opened::SkinPicker),
                     testing::Values(Closing::SkinCloseButton, Closing::WindowManagerClose, Closing::AltF4)),
    caseName);

}  // namespace
}  // namespace pindora::e2e
