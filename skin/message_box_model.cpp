/*
 * Keeps the single MessageBoxState and the rules the skinned box follows. prepareMessageBox fills
 * it before each box: display lines, the height from their count, buttons placed against the
 * bottom edge, the icon's asset name, the marked default button, and the result 100. The hover,
 * press, release, key and leave handlers change the button states, the close-button state and the
 * result. They return the parts to repaint, leaving every window call to message_box.cpp.
 * messageBoxTitleColor picks the title's colour from the skin and a sampled background colour.
 */
#include "skin/message_box_model.h"

#include <algorithm>

#include "base/text.h"
#include "gfx/gx_color.h"
#include "platform/codepage/codepage.h"
#include "skin/chop_line.h"

namespace pindora {

namespace {

constexpr std::size_t linesInBaseHeight = 3;
constexpr int buttonWidth = 69;
constexpr int buttonHeight = 21;
// With the base height of 140, a button's top lies at 110 and its bottom at 131.
constexpr int buttonTopAboveBottom = 30;  // a button's top edge from the box's bottom edge
constexpr int rightButtonLeft = 218;      // the only button, or "取消" of two
constexpr int leftButtonLeft = 140;       // "确定" of two
// Pictures light at the title strip's left, whose title is always black.
constexpr std::int32_t blackTitlePictures[] = {3, 6};

// Labels are converted to code page 936 so that they compare equal with the converted "确定" and
// "取消" in the release and key handlers.
MessageBoxButton makeButton(int left, int boxHeight, const char* utf8Label, bool isDefault) {
    return {isDefault ? BoxButtonDefaultLook : BoxButtonNormal,
            ChromeRect{left, boxHeight - buttonTopAboveBottom, buttonWidth, buttonHeight}, utf8ToCp936(utf8Label),
            isDefault ? 1 : 0};
}

}  // namespace

MessageBoxState& messageBoxState() {
    // A function-local static, made on the first call and shared by the window procedure and the
    // paint.
    static MessageBoxState state;
    return state;
}

std::vector<Text> messageBoxLinesOf(std::string_view text) {
    std::vector<Text> lines;
    // Only "\r\n" splits the text; a lone "\n" stays inside its piece.
    for (const Text& piece : splitText(text, "\r\n")) {
        // The limit counts bytes of the code-page text, not characters.
        if (piece.size() <= displayLineBytes) {
            lines.push_back(piece);
            continue;
        }
        for (Text& part : chopLine(piece, displayLineBytes)) lines.push_back(std::move(part));
    }
    return lines;
}

int messageBoxHeightFor(std::size_t lineCount) {
    if (lineCount <= linesInBaseHeight) return messageBoxBaseHeight;
    // For five lines: 140 + (5 - 3) × 14 = 168.
    return messageBoxBaseHeight + static_cast<int>(lineCount - linesInBaseHeight) * messageLineSpacing;
}

std::string_view messageIconName(int icon) {
    switch (icon) {
    case 1: return "msgbox/icon_success.png";
    case 2: return "msgbox/icon_warning.png";
    case 3: return "msgbox/icon_error.png";
    case 4: return "msgbox/icon_question.png";
    // Any other value, 0 included, gives the information icon.
    default: return "msgbox/icon_information.png";
    }
}

void prepareMessageBox(MessageBoxState& box, std::string_view text, std::optional<int> buttons, std::optional<int> icon,
                       std::optional<int> defaultButton, const std::optional<Text>& title) {
    box.messageBoxTitle = title ? *title : utf8ToCp936("信息：");
    box.messageBoxLines = messageBoxLinesOf(text);
    box.messageBoxHeight = messageBoxHeightFor(box.messageBoxLines.size());
    // The height is fixed before the buttons are made, because their tops are measured up from the
    // bottom edge.
    const int height = box.messageBoxHeight;

    box.messageBoxButtons.clear();
    // 1 gives only "确定" and 2 only "取消", each at the right and already default; any other value
    // gives both, with neither default yet.
    switch (buttons.value_or(0)) {
    case 1: box.messageBoxButtons.push_back(makeButton(rightButtonLeft, height, "确定", true)); break;
    case 2: box.messageBoxButtons.push_back(makeButton(rightButtonLeft, height, "取消", true)); break;
    default:
        box.messageBoxButtons.push_back(makeButton(leftButtonLeft, height, "确定", false));
        box.messageBoxButtons.push_back(makeButton(rightButtonLeft, height, "取消", false));
    }

    box.messageBoxIcon = messageIconName(icon.value_or(0));

    // A defaultButton of 2 picks the second button and any other value the first. With a single
    // button, index 2 exceeds the size and nothing changes, so every prepared box has exactly one
    // default button.
    int defaultIndex = defaultButton.value_or(0) == 2 ? 2 : 1;
    if (defaultIndex <= static_cast<int>(box.messageBoxButtons.size())) {
        MessageBoxButton& chosen = box.messageBoxButtons[defaultIndex - 1];
        chosen.state = BoxButtonDefaultLook;
        chosen.isDefault = 1;
    }
    // The result stays 100 until a release or key handler sets it.
    box.messageBoxResult = MessageBoxOther;
}

std::vector<BoxRepaint> trackMessageBoxHover(MessageBoxState& box, LParam position) {
    std::vector<BoxRepaint> repaints;
    const bool overClose = pointInRect(box.closeButtonRect, position);
    // A pressed close button (2) moved over stays pressed; moved off, it returns to 0 like a
    // hovered one.
    if (overClose && box.closeButtonState == 0) {
        box.closeButtonState = 1;
        repaints.push_back({box.closeButtonRect, true});
    } else if (!overClose && box.closeButtonState != 0) {
        box.closeButtonState = 0;
        repaints.push_back({box.closeButtonRect, true});
    }
    for (MessageBoxButton& button : box.messageBoxButtons) {
        if (pointInRect(button.rect, position)) {
            // A pressed button under the pointer stays pressed.
            if (button.state == BoxButtonNormal || button.state == BoxButtonDefaultLook) {
                button.state = BoxButtonHover;
                repaints.push_back({button.rect, true});
            }
        } else if (button.isDefault == 1) {
            if (button.state != BoxButtonDefaultLook) {
                button.state = BoxButtonDefaultLook;
                // Only this repaint is not asked to be painted at once.
                repaints.push_back({button.rect, false});
            }
        } else if (button.state != BoxButtonNormal) {
            button.state = BoxButtonNormal;
            repaints.push_back({button.rect, true});
        }
    }
    return repaints;
}

BoxPress pressMessageBox(MessageBoxState& box, LParam position) {
    // The close button is tested first, and only the first button hit is pressed.
    if (pointInRect(box.closeButtonRect, position)) {
        box.closeButtonState = 2;
        return {BoxRepaint{box.closeButtonRect, true}, false};
    }
    for (MessageBoxButton& button : box.messageBoxButtons) {
        if (pointInRect(button.rect, position)) {
            button.state = BoxButtonPressed;
            return {BoxRepaint{button.rect, true}, false};
        }
    }
    // Nothing was hit, so there is nothing to repaint and the caller starts a drag.
    return {std::nullopt, true};
}

bool releaseMessageBox(MessageBoxState& box, LParam position) {
    bool closes = false;
    // The release is judged only by where it lies, not by what the press hit; button states are
    // not reset here.
    if (pointInRect(box.closeButtonRect, position)) {
        box.messageBoxResult = MessageBoxRefusedOrClosed;
        closes = true;
    }
    const Text ok = utf8ToCp936("确定");
    for (const MessageBoxButton& button : box.messageBoxButtons) {
        if (pointInRect(button.rect, position)) {
            // Any label other than "确定" counts as cancel.
            box.messageBoxResult = button.label == ok ? MessageBoxOk : MessageBoxCancel;
            closes = true;
        }
    }
    return closes;
}

bool pressMessageBoxKey(MessageBoxState& box, Key key) {
    const Text ok = utf8ToCp936("确定");
    const Text cancel = utf8ToCp936("取消");
    const auto resultOf = [&](const MessageBoxButton& button) {
        return button.label == ok ? MessageBoxOk : MessageBoxCancel;
    };
    const std::vector<MessageBoxButton>& buttons = box.messageBoxButtons;
    switch (key) {
    case Key::Return:
        for (const MessageBoxButton& button : buttons) {
            // prepareMessageBox always marks one default button, so Return closes every prepared
            // box.
            if (button.isDefault == 1) {
                box.messageBoxResult = resultOf(button);
                return true;
            }
        }
        return false;
    case Key::Escape:
        // Escape always closes: 0 when a "取消" button exists, otherwise -1 as the close button
        // gives.
        box.messageBoxResult = std::any_of(buttons.begin(), buttons.end(),
                                           [&](const MessageBoxButton& button) { return button.label == cancel; })
                                   ? MessageBoxCancel
                                   : MessageBoxRefusedOrClosed;
        return true;
    default: return false;  // the box takes no other key
    }
}

std::optional<BoxRepaint> leaveMessageBox(MessageBoxState& box) {
    // A close button in any other state is left as it is, with nothing to repaint.
    if (box.closeButtonState != 1 && box.closeButtonState != 2) return std::nullopt;
    box.closeButtonState = 0;
    return BoxRepaint{box.closeButtonRect, true};
}

std::uint32_t messageBoxTitleColor(const SkinState& skin, std::uint32_t sample) {
    constexpr std::uint32_t black = 0xFF000000u;
    constexpr std::uint32_t white = 0xFFFFFFFFu;
    if (skin.skinStyle == SkinStylePicture &&
        std::ranges::find(blackTitlePictures, skin.skinPictureId) != std::end(blackTitlePictures)) {
        return black;
    }
    return GxColor::IsDark(sample) ? white : black;
}

}  // namespace pindora
