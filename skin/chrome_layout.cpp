#include "skin/chrome_layout.h"

#include "platform/codepage/codepage.h"
#include "skin/chrome_geometry.h"

namespace pindora {

namespace {

ChromeButton makeButton(const ChromeRect& rect, std::string_view picture, bool hasHover = true) {
    const std::string name(picture);
    ChromeButton button;
    button.normalImage = "title/" + name + "_normal.png";
    button.hoverImage = "title/" + name + (hasHover ? "_hover.png" : "_normal.png");
    button.pressedImage = "title/" + name + "_pressed.png";
    button.state = StateNormal;
    button.rect = rect;
    return button;
}

void replaceButton2From(int templateNumber) {
    auto& buttons = skinState().systemButtons;
    if (buttons.size() < RestoreTemplate) return;
    buttons.erase(buttons.begin() + (MaximiseRestoreButton - 1));
    // After the removal the template sits one place earlier.
    ChromeButton copy = buttons[templateNumber - 2];
    copy.state = StateNormal;
    buttons.insert(buttons.begin() + (MaximiseRestoreButton - 1), std::move(copy));
}

}  // namespace

void createChromeButtons(int windowWidth) {
    const auto rect = [windowWidth](int number) { return chrome::systemButtonRect(number, windowWidth); };
    auto& buttons = skinState().systemButtons;
    buttons.push_back(makeButton(rect(CloseButton), "close"));
    buttons.push_back(makeButton(rect(MinimiseButton), "minimize"));
    buttons.push_back(makeButton(rect(TipButton), "tip"));
    buttons.push_back(makeButton(rect(HelpButton), "help"));
    buttons.push_back(makeButton(rect(MaximiseTemplate), "maximize"));
    buttons.push_back(makeButton(rect(RestoreTemplate), "restore", false));
    // Button 2 starts as a copy of the maximise template, which stands at index 4 before the insertion.
    ChromeButton shown = buttons[MaximiseTemplate - 2];
    buttons.insert(buttons.begin() + (MaximiseRestoreButton - 1), std::move(shown));

    ChromeButton& picker = skinState().pickerButton;
    picker.normalImage = "skin_button/icon.png";
    picker.hoverImage = "skin_button/hover.png";
    picker.pressedImage = "skin_button/pressed.png";
    picker.state = StateNormal;
    picker.rect = chrome::skinButtonRect(windowWidth);
}

void layoutChromeButtons(int windowWidth) {
    auto& buttons = skinState().systemButtons;
    for (std::size_t i = 0; i < buttons.size() && i < chrome::kSystemButtons.size(); ++i) {
        buttons[i].rect.left = chrome::systemButtonRect(static_cast<int>(i) + 1, windowWidth).left;
    }
    skinState().pickerButton.rect.left = chrome::skinButtonRect(windowWidth).left;
}

// The templates are entries 6 and 7 before the removal of entry 2.
void showRestoreButton() { replaceButton2From(RestoreTemplate); }
void showMaximiseButton() { replaceButton2From(MaximiseTemplate); }

NavItem makeNavItem(int number, const Text& text, const Bytes& icon) {
    NavItem item;
    item.number = number;
    item.text = text;
    item.icon = icon;
    item.hoverBackground = "nav/hover.png";
    item.selectedBackground = "nav/selected.png";
    item.state = number == 1 ? StateSelected : StateNormal;
    item.rect = chrome::navItemRect(number);
    return item;
}

Rect maximisedArea(const Rect& taskbar, const Size& screen) {
    if (taskbar.top > 0) return {0, 0, screen.width, taskbar.top};                              // at the bottom
    if (taskbar.left > 0) return {0, 0, taskbar.left, screen.height};                           // at the right
    if (taskbar.right < screen.width) return {taskbar.right, 0, screen.width, taskbar.bottom};  // at the left
    return {0, taskbar.bottom, taskbar.right, screen.height};                                   // at the top
}

Text titleBarButtonName(int number, bool maximised) {
    switch (number) {
    case CloseButton: return utf8ToCp936("关闭");
    case MaximiseRestoreButton: return utf8ToCp936(maximised ? "还原" : "最大化");
    case MinimiseButton: return utf8ToCp936("最小化");
    case TipButton: return utf8ToCp936("使用提示");
    case HelpButton: return utf8ToCp936("帮助");
    default: return {};
    }
}

Text skinButtonName() { return utf8ToCp936("更换皮肤"); }

Text chromeToolTipAt(const SkinState& state, LParam position, bool maximised) {
    if (pointInRect(state.pickerButton.rect, position)) return skinButtonName();
    for (std::size_t i = 0; i < state.systemButtons.size() && i < drawnSystemButtons; ++i) {
        if (pointInRect(state.systemButtons[i].rect, position))
            return titleBarButtonName(static_cast<int>(i) + 1, maximised);
    }
    return {};
}

}  // namespace pindora
