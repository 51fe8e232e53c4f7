/*
 * Runs the skinned message box as a modal popup and answers the messages sent to it.
 * runSkinMessageBox refuses at once when the skin is not attached or a box is open, fills the
 * shared MessageBoxState through prepareMessageBox, places the box centred on the skinned window,
 * runs the popup and returns the result left in that state. messageBoxProcedure passes each mouse
 * and key message to the model functions, repaints the parts they return and sends the Close
 * system command when a release or key settles the result. Creating the box disables the skinned
 * window, and destroying it enables it again, clears messageBoxWindow and posts a quit message.
 */
#include "skin/message_box.h"

#include "platform/codepage/codepage.h"
#include "platform/window/accessible.h"
#include "platform/window/message_box.h"
#include "platform/window/painting.h"
#include "platform/window/popup.h"
#include "platform/window/window_control.h"
#include "skin/message_box_model.h"
#include "skin/skin_frame.h"
#include "skin/skin_state.h"

namespace pindora {

namespace {

const Text boxClassName = "MessageBox10";

void repaint(WindowHandle box, const BoxRepaint& part) { repaintPart(box, part.rect, part.updateNow); }

// Centred on the skinned window, even when part of the box is then off screen.
Rect boxScreenRect(int height) {
    const Rect window = windowRect(skinState().skinWindow);
    // Halves taken of the exact sums, truncated toward zero.
    const int x = (2 * window.left + window.width() - messageBoxWidth) / 2;
    const int y = (2 * window.top + window.height() - height) / 2;
    // Left, top, right and bottom: the right and bottom edges are the start plus the fixed width
    // and the given height.
    return {x, y, x + messageBoxWidth, y + height};
}

void onCreate(WindowHandle box) {
    MessageBoxState& state = messageBoxState();
    SkinState& skin = skinState();
    // Hit tests, the paint and the accessible description all read closeButtonRect, so it is reset
    // to the fixed area for every new box.
    state.closeButtonRect = closeButtonArea;
    state.closeButtonState = 0;  // a box closed by its close button left it pressed
    // The region's height comes from messageBoxHeight, which runSkinMessageBox has set through
    // prepareMessageBox before the box is made.
    shapeMessageBox(box);
    // While the box is open the skinned window is sent an Enable message with 0; onDestroy undoes
    // both of these steps.
    skin.chromeInteractive = 0;
    sendMessage(skin.skinWindow, Message::Enable, 0);
}

void onDestroy(WindowHandle box) {
    SkinState& skin = skinState();
    MessageBoxState& state = messageBoxState();
    // A box destroyed while it was being made has no loop to end.
    const bool loopWaits = state.messageBoxWindow == box;
    // Raising it above everything and letting go again brings the skinned window to the top.
    setTopmost(skin.skinWindow, true);
    skin.chromeInteractive = 1;
    sendMessage(skin.skinWindow, Message::Enable, 1);
    setTopmost(skin.skinWindow, false);
    // Clearing the handle first lets the next runSkinMessageBox call pass its check for an open
    // box.
    state.messageBoxWindow = 0;
    if (loopWaits) postQuit(0);
}

// A click at the middle of a part of the box, through the box's own procedure.
void clickAt(WindowHandle box, const ChromeRect& part) {
    const LParam middle = middleOf(part);
    // Press and release at the same point, so the box's own procedure presses the part and then
    // closes with its result.
    sendMessage(box, Message::LeftDown, LeftButtonHeld, middle);
    sendMessage(box, Message::LeftUp, 0, middle);
}

AccessibleItem buttonItem(WindowHandle box, const ChromeRect& rect, const Text& name, AccessibleState state) {
    // The action captures the handle and a copy of the rect, so it remains usable after
    // describeBox has returned.
    return {toRect(rect), name, AccessibleRole::PushButton, state, [box, rect] { clickAt(box, rect); }};
}

// The title, the close button, the message as one text, and the buttons.
std::vector<AccessibleItem> describeBox(WindowHandle box) {
    const MessageBoxState& state = messageBoxState();
    // From the lines' left edge to the box's right edge: 300 - 80 = 220.
    const int lineWidth = messageBoxWidth - messageFirstLineAt.x;
    std::vector<AccessibleItem> items;
    // Left, top, right, bottom: from the title's start to the close button's left edge, one line
    // spacing tall.
    const Rect title{messageTitleAt.x, messageTitleAt.y, closeButtonArea.left, messageTitleAt.y + messageLineSpacing};
    items.push_back({title, state.messageBoxTitle, AccessibleRole::StaticText, {}, {}});
    items.push_back(buttonItem(box, state.closeButtonRect, utf8ToCp936("关闭"),
                               {.pressed = state.closeButtonState == BoxButtonPressed,
                                .hotTracked = state.closeButtonState == BoxButtonHover}));
    Text message;
    // Lines are joined with nothing between them, because the "\r\n" breaks were removed when they
    // were split.
    for (const Text& line : state.messageBoxLines) message += line;
    // For example, five lines give a text area 5 × 14 = 70 pixels tall.
    const int linesHeight = static_cast<int>(state.messageBoxLines.size()) * messageLineSpacing;
    items.push_back({toRect({messageFirstLineAt.x, messageFirstLineAt.y, lineWidth, linesHeight}),
                     message,
                     AccessibleRole::StaticText,
                     {},
                     {}});
    for (const MessageBoxButton& button : state.messageBoxButtons) {
        items.push_back(buttonItem(box, button.rect, button.label,
                                   {.pressed = button.state == BoxButtonPressed,
                                    .focused = button.isDefault == 1,  // Return chooses it
                                    .hotTracked = button.state == BoxButtonHover,
                                    .defaultButton = button.isDefault == 1}));
    }
    return items;
}

}  // namespace

int SkinFrame::showMessage(const Text& text, std::optional<int> buttons, std::optional<int> icon,
                           std::optional<int> defaultButton, const std::optional<Text>& title) {
    return runSkinMessageBox(attached(), text, buttons, icon, defaultButton, title);
}

int runSkinMessageBox(bool attached, const Text& text, std::optional<int> buttons, std::optional<int> icon,
                      std::optional<int> defaultButton, const std::optional<Text>& title) {
    MessageBoxState& state = messageBoxState();
    // The state is left untouched here, so an open box keeps its title, lines and result.
    if (!attached || state.messageBoxWindow != 0) return MessageBoxRefusedOrClosed;
    // This must run before the popup is made, because the box's screen rect and the shaping in
    // onCreate both read messageBoxHeight.
    prepareMessageBox(state, text, buttons, icon, defaultButton, title);
    const ModalPopup box{boxClassName, messageBoxProcedure, boxScreenRect(state.messageBoxHeight),
                         skinState().skinWindow};
    const ModalPopupEnd end = runModalPopup(box, [&](WindowHandle made) {
        // onDestroy compares the dying window with this handle, so only a box that got this far
        // posts a quit.
        state.messageBoxWindow = made;
        setAccessibleWindow(made, state.messageBoxTitle, AccessibleWindowKind::Dialog);
        setAccessibleItems(made, [made] { return describeBox(made); });
    });
    // The result then stays 100, as prepareMessageBox set it.
    if (end == ModalPopupEnd::ClassNotRegistered) showPlatformMessage(utf8ToCp936("注册窗体类名失败!"));
    // Set by a release or key handler, or still 100 when the box closed any other way.
    return state.messageBoxResult;
}

MessageResult messageBoxProcedure(WindowHandle box, Message message, WParam wParam, LParam lParam) {
    MessageBoxState& state = messageBoxState();
    switch (message) {
    case Message::Create: onCreate(box); return 0;
    case Message::Destroy: onDestroy(box); return 0;
    case Message::Paint:
        paintMessageBox(box);
        // Button states change only with repaints, so the accessible items are refreshed after
        // each paint.
        notifyAccessibleItemsChanged(box);
        return 0;
    case Message::MouseMove:
        // This asks for a MouseLeave, which is what lets leaveMessageBox reset a hovered close
        // button.
        requestLeaveNotice(box);
        for (const BoxRepaint& part : trackMessageBoxHover(state, lParam)) repaint(box, part);
        return 0;
    case Message::LeftDown: {
        const BoxPress press = pressMessageBox(state, lParam);
        if (press.repaint) repaint(box, *press.repaint);
        // Anywhere but the buttons the box is dragged as if by its caption.
        if (press.startDrag) sendMessage(box, Message::CaptionLeftDown, 0, 0);
        return 0;
    }
    case Message::LeftUp:
        if (releaseMessageBox(state, lParam)) {
            // Closing goes through the Close system command, which the default case passes to
            // defaultProcedure, rather than destroying the window here.
            sendMessage(box, Message::SystemCommand, static_cast<WParam>(SystemCommand::Close));
        }
        return 0;
    case Message::KeyDown:
        // wParam carries the key code.
        if (pressMessageBoxKey(state, static_cast<Key>(wParam))) {
            sendMessage(box, Message::SystemCommand, static_cast<WParam>(SystemCommand::Close));
        }
        return 0;
    case Message::MouseLeave:
        if (auto part = leaveMessageBox(state)) repaint(box, *part);
        return 0;
    default: return defaultProcedure(box, message, wParam, lParam);
    }
}

}  // namespace pindora
