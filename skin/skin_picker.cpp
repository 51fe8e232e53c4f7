#include "skin/skin_picker.h"

#include <array>
#include <cstdio>

#include "platform/codepage/codepage.h"
#include "platform/profile/profile.h"
#include "platform/window/accessible.h"
#include "platform/window/message_box.h"
#include "platform/window/painting.h"
#include "platform/window/popup.h"
#include "platform/window/screen.h"
#include "platform/window/window_control.h"
#include "skin/chrome_layout.h"
#include "skin/chrome_painting.h"
#include "skin/skin_picker_model.h"
#include "skin/skin_settings.h"
#include "skin/skin_state.h"

namespace pindora {

namespace {

const Text pickerClassName = "SkinEdit10";

Point topLeftOf(WindowHandle window) {
    const Rect rect = windowRect(window);
    return {rect.left, rect.top};
}

class PopupEffects : public PickerEffects {
public:
    explicit PopupEffects(WindowHandle popup) : popup_(popup) {}

    void repaintItem(const ChromeRect& rect, bool now) override { repaintPart(popup_, rect, now); }
    void writeSetting(const char* key, const Text& value) override {
        // A failed write is not reported: the choice still holds until the program ends.
        writeProfileString(skinConfigPath(), "Skin", key, value);
    }
    void loadSkinPicture(int number) override { pindora::loadSkinPicture(number); }
    void paintSkinWindow() override { sendMessage(skinState().skinWindow, Message::Paint, 0, 0); }
    void refreshSkinWindow() override {
        const WindowHandle window = skinState().skinWindow;
        invalidate(window, std::nullopt, true);
        updateNow(window);
    }

private:
    WindowHandle popup_;
};

// The skin button back to normal, all that its pressed look drew repainted.
void releaseSkinButton(bool now) {
    SkinState& skin = skinState();
    skin.pickerButton.state = StateNormal;
    repaintPart(skin.skinWindow, skinButtonDrawnArea(skin.pickerButton.rect), now);
}

// The skin button back to normal, the capture let go and the popup closed.
void closePicker(WindowHandle popup) {
    releaseSkinButton(true);
    releaseCapture();
    sendMessage(popup, Message::Close);
}

// A left press that was not on the popup closes it; when it was over a navigation item or a
// title-bar button of the skinned window, the click is replayed there. It is handed to the
// window as messages rather than injected as new input: the button is still held, and a window
// system drops a second press of a held button, while the real release goes to the popup that
// took the press.
void checkOutside(WindowHandle popup) {
    if (windowAtPoint(cursorPosition()) == popup) return;
    closePicker(popup);
    const SkinState& skin = skinState();
    if (windowAtPoint(cursorPosition()) != skin.skinWindow) return;
    const Point cursor = cursorPosition();
    const Point window = topLeftOf(skin.skinWindow);
    const bool maximised = windowState(skin.skinWindow) == WindowState::Maximised;
    const LParam at = packPosition(cursor.x - window.x, cursor.y - window.y);
    const int clicks = replayedClickCount(skin, window, cursor, maximised);
    for (int i = 0; i < clicks && isWindow(skin.skinWindow); ++i) {
        sendMessage(skin.skinWindow, Message::LeftDown, LeftButtonHeld, at);
        sendMessage(skin.skinWindow, Message::LeftUp, 0, at);
    }
}

// A click on an item of the popup, as the mouse makes it, without the check for a press outside.
void pressItem(WindowHandle popup, const ChromeRect& rect) {
    PopupEffects effects(popup);
    clickPicker(skinPickerState(), skinState(), middleOf(rect), effects);
}

bool shownSelected(std::int32_t state) { return state == PickerSelected || state == PickerSelectedHover; }

AccessibleState pickerItemState(std::int32_t state) {
    return {.selected = shownSelected(state), .hotTracked = state == PickerHover || state == PickerSelectedHover};
}

Text thumbnailName(int number) {
    // Thumbnail 1 stands for the plain colour, the others for background pictures 1 to 8.
    return number == 1 ? utf8ToCp936("无背景图片") : utf8ToCp936("背景图片") + std::to_string(number - 1);
}

Text swatchName(std::uint32_t colorRef) {
    constexpr std::uint32_t byteMask = 0xFF;
    constexpr int greenShift = 8, blueShift = 16;
    std::array<char, sizeof "#RRGGBB"> hex{};
    std::snprintf(hex.data(), hex.size(), "#%02X%02X%02X", colorRef & byteMask, (colorRef >> greenShift) & byteMask,
                  (colorRef >> blueShift) & byteMask);
    return utf8ToCp936("颜色") + hex.data();
}

// The two tabs, then the items of the panel the selected tab shows.
std::vector<AccessibleItem> describePicker(WindowHandle popup) {
    const SkinPickerState& picker = skinPickerState();
    std::vector<AccessibleItem> items;
    const auto item = [&](const ChromeRect& rect, Text name, AccessibleRole role, std::int32_t state) {
        items.push_back(
            {toRect(rect), std::move(name), role, pickerItemState(state), [popup, rect] { pressItem(popup, rect); }});
    };
    const char* tabNames[] = {"图片", "颜色"};
    for (const PickerTab& tab : picker.pickerTabs) {
        item(tab.rect, utf8ToCp936(tabNames[tab.number == 1 ? 0 : 1]), AccessibleRole::PageTab, tab.state);
    }
    if (picker.pickerTabs.size() < 2) return items;
    if (shownSelected(picker.pickerTabs[0].state)) {
        for (const SkinThumbnail& thumbnail : picker.skinThumbnails) {
            item(thumbnail.rect, thumbnailName(thumbnail.number), AccessibleRole::ListItem, thumbnail.state);
        }
    }
    if (shownSelected(picker.pickerTabs[1].state)) {
        for (const ColorSwatch& swatch : picker.colorSwatches) {
            item(swatch.rect, swatchName(swatch.color), AccessibleRole::ListItem, swatch.state);
        }
    }
    return items;
}

void onDestroy(WindowHandle popup) {
    SkinPickerState& picker = skinPickerState();
    // A popup destroyed while it was being made has no loop to end.
    const bool loopWaits = picker.pickerWindow == popup;
    clearPickerItems(picker);
    picker.pickerWindow = 0;
    if (loopWaits) postQuit(0);
}

// Arrow keys move among the open panel's items, Enter chooses the one they are on (as a click
// on it does), Tab shows the other panel and Escape closes the popup.
void onKey(WindowHandle popup, Key key) {
    SkinPickerState& picker = skinPickerState();
    PopupEffects effects(popup);
    std::vector<ChromeRect> changed;
    switch (key) {
    case Key::Escape: closePicker(popup); return;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: changed = movePickerKeyItem(picker, key); break;
    case Key::Tab: changed = switchPickerPanel(picker, skinState(), effects); break;
    case Key::Return:
        if (const std::optional<LParam> at = pickerKeyItemPosition(picker))
            clickPicker(picker, skinState(), *at, effects);
        return;
    }
    for (const ChromeRect& rect : changed) repaintPart(popup, rect, true);
}

}  // namespace

void openSkinPicker() {
    SkinState& skin = skinState();
    SkinPickerState& picker = skinPickerState();
    const ChromeRect place = pickerScreenRect(skin, topLeftOf(skin.skinWindow));
    const ModalPopupEnd end =
        runModalPopup({pickerClassName, skinPickerProcedure, toRect(place)}, [&](WindowHandle popup) {
            buildPickerItems(picker, skin);
            picker.pickerWindow = popup;
            setAccessibleWindow(popup, skinButtonName(), AccessibleWindowKind::Window);
            setAccessibleItems(popup, [popup] { return describePicker(popup); });
        });
    if (end == ModalPopupEnd::ClassNotRegistered) {
        showPlatformMessage(utf8ToCp936("注册窗体类名失败!"));
    } else if (end == ModalPopupEnd::NotCreated) {
        releaseSkinButton(false);  // no popup, so no loop ran: the skin button does not stay pressed
    }
}

MessageResult skinPickerProcedure(WindowHandle popup, Message message, WParam wParam, LParam lParam) {
    SkinPickerState& picker = skinPickerState();
    switch (message) {
    case Message::Create: setCapture(popup); return 0;
    case Message::Destroy: onDestroy(popup); return 0;
    case Message::Paint:
        paintSkinPicker(popup);
        notifyAccessibleItemsChanged(popup);
        return 0;
    case Message::MouseMove:
        for (const ChromeRect& changed : trackPickerHover(picker, lParam)) repaintPart(popup, changed, true);
        return 0;
    case Message::LeftDown: {
        PopupEffects effects(popup);
        clickPicker(picker, skinState(), lParam, effects);
        checkOutside(popup);
        return 0;
    }
    case Message::RightDown:
        if (windowAtPoint(cursorPosition()) != popup) closePicker(popup);
        return 0;
    case Message::KillFocus: closePicker(popup); return 0;
    case Message::KeyDown: onKey(popup, static_cast<Key>(wParam)); return 0;
    default: return defaultProcedure(popup, message, wParam, lParam);
    }
}

}  // namespace pindora
