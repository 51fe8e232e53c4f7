/*
 * Drives the single skinned window. The constructor starts the drawing session and makes a
 * procedure that forwards to handleMessage. attach subclasses the window with that procedure and
 * fills the shared skin state. The destructor undoes this in reverse: it clears the accessible
 * items, releases the painter, drops decoded pictures and ends the session. The public setters
 * return false until attach has run, and layout, buttons and navigation items live in the shared
 * state from skinState().
 */
#include "skin/skin_frame.h"

#include "gfx/gx_graphics.h"
#include "gfx/gx_session.h"
#include "platform/codepage/codepage.h"
#include "platform/window/accessible.h"
#include "platform/window/painting.h"
#include "platform/window/screen.h"
#include "platform/window/window_control.h"
#include "skin/chrome_geometry.h"
#include "skin/chrome_layout.h"
#include "skin/chrome_painting.h"
#include "skin/skin_accessible.h"
#include "skin/skin_pictures.h"
#include "skin/skin_settings.h"
#include "skin/skin_state.h"
#include "skin/window_shaper.h"

namespace pindora {

namespace {

Size sizeOf(WindowHandle window) {
    const Rect rect = windowRect(window);
    return {rect.width(), rect.height()};
}

}  // namespace

SkinFrame::SkinFrame() : painter_(std::make_unique<WindowPainter>()) {
    GxStartup();
    // The lambda captures this, so it is valid only while the object lives; copying is deleted for
    // that reason.
    messageEntry_ = [this](WindowHandle window, Message message, WParam wParam, LParam lParam) {
        return handleMessage(window, message, wParam, lParam);
    };
}

SkinFrame::~SkinFrame() {
    // The items' presses call this object: the window outlives it at exit.
    if (attached_ == 1) setAccessibleItems(skinState().skinWindow, {});
    // The painter goes first, then the pictures, and GxShutdown comes last, after every drawing
    // object is gone.
    painter_.reset();
    dropDecodedPictures();  // decoded pictures are drawing objects: gone before the session ends
    GxShutdown();
}

MessageResult SkinFrame::handleMessage(WindowHandle window, Message message, WParam wParam, LParam lParam) {
    const Size size = sizeOf(window);
    // The packed position is meaningful only for mouse messages, but it is decoded for every
    // message.
    const int x = packedX(lParam), y = packedY(lParam);
    switch (message) {
    case Message::Destroy:
        postQuit(0);  // the program ends with its window
        return 0;
    case Message::Paint: paint(window); return 1;
    case Message::LeftDoubleClick:
        // A double-click in the title band toggles maximise and restore, as systemCommand(2) does.
        if (chrome::inTitleBand(x, y, size.width)) {
            const SystemCommand command =
                windowState(window) == WindowState::Maximised ? SystemCommand::Restore : SystemCommand::Maximise;
            sendMessage(window, Message::SystemCommand, static_cast<WParam>(command));
        }
        break;
    case Message::MouseMove:
        // Asking for a leave notice lets MouseLeave arrive later and reset the hover states.
        requestLeaveNotice(window);
        onMouseMove(lParam);
        break;
    case Message::LeftDown: onLeftButtonDown(lParam); break;
    case Message::LeftUp: onLeftButtonUp(lParam); break;
    case Message::MouseLeave:
        clearButtonStates();
        invalidate(window, std::nullopt, true);
        break;
    case Message::Size:
        // On every resize the rounded region is rebuilt to the new size and the buttons are laid
        // out for the new width.
        WindowShaper().setRoundRegion(window, 0, 0, size.width, size.height, chrome::kCornerEllipse,
                                      chrome::kCornerEllipse);
        layoutButtons();
        if (wParam == static_cast<WParam>(SizeKind::Maximised)) {
            const Rect taskbar = taskbarRect();
            showRestoreButton();
            // A maximised window is moved into the area computed from the taskbar and the screen
            // size.
            moveWindow(window, maximisedArea(taskbar, screenSize()));
        } else if (wParam == static_cast<WParam>(SizeKind::Restored)) {
            showMaximiseButton();
        }
        break;
    default: break;
    }
    // Every message except Destroy and Paint still reaches the previous procedure, even after it
    // has been handled above.
    return painter_->callPrevious(window, message, wParam, lParam);
}

void SkinFrame::attach(WindowHandle window, std::optional<bool> useConfigFile) {
    // attached_ makes any second call do nothing.
    if (attached_ == 1) return;
    SkinState& state = skinState();
    attached_ = 1;
    state.chromeInteractive = 1;
    noticeText_ = utf8ToCp936("版本信息:Veneer换肤模块V1.0(更新时间:2011-04-12)");
    state.skinWindow = window;
    painter_->subclass(window, messageEntry_);
    allowMaximiseAndMinimise(window);
    state.smallIcon = static_cast<IconHandle>(sendMessage(window, Message::GetIcon, 0));
    // Both nullopt and false give 0.
    state.useConfigFile = useConfigFile.value_or(false) ? 1 : 0;
    // skinWindow is set above because createChromeButtons lays out for its width.
    loadSettings();
    // Accessible items are registered last, once the buttons exist.
    setAccessibleItems(window, [this] { return chromeAccessibleItems(*this); });
}

bool SkinFrame::setNotice(const Text& text) {
    if (attached_ == 0) return false;
    noticeText_ = text;
    const WindowHandle window = skinState().skinWindow;
    const Size size = sizeOf(window);
    // For example, if kNotice.y were 30, a window 600 high would have its band from 570 to 600
    // invalidated.
    const int noticeTop = size.height - chrome::kNotice.y;
    invalidate(window, Rect{chrome::kNotice.x, noticeTop, chrome::kNotice.x + size.width, size.height}, true);
    // The band is painted at once, not on the next pass of the message loop.
    updateNow(window);
    return true;
}

bool SkinFrame::addNavItem(const Text& text, const Bytes& icon) {
    if (attached_ == 0) return false;
    auto& items = skinState().navItems;
    // Numbers are 1-based: the first item added gets 1.
    items.push_back(makeNavItem(static_cast<int>(items.size()) + 1, text, icon));
    return true;
}

void SkinFrame::paint(WindowHandle window) {
    const Size size = sizeOf(window);
    painter_->beginPaint(window);
    {
        // The graphics lives in an inner scope so that it is destroyed before endPaint releases
        // its surface.
        GxGraphics graphics;
        painter_->createGraphics(graphics);
        paintChrome(graphics, size.width, size.height, {windowTitle(window), noticeText_});
    }  // the graphics goes before its surface
    painter_->endPaint();
    notifyAccessibleItemsChanged(window);  // every change of an item's state is painted
}

bool SkinFrame::setExtraButtonHandler(SkinHandler handler) {
    if (attached_ == 0) return false;
    extraButtonHandler_ = std::move(handler);
    return true;
}

bool SkinFrame::setNavHandler(SkinHandler handler) {
    if (attached_ == 0) return false;
    navHandler_ = std::move(handler);
    return true;
}

void SkinFrame::systemCommand(std::int32_t command) {
    const WindowHandle window = skinState().skinWindow;
    switch (command) {
    // Destroying the window leads to the Destroy message, whose postQuit ends the program.
    case 1: destroyWindow(window); break;
    case 2: {
        const SystemCommand next =
            windowState(window) == WindowState::Maximised ? SystemCommand::Restore : SystemCommand::Maximise;
        sendMessage(window, Message::SystemCommand, static_cast<WParam>(next));
        break;
    }
    case 3: minimiseWindow(window); break;
    default: break;
    }
}

void SkinFrame::clearButtonStates() {
    // Only the system buttons are reset; the skin button and navigation items keep their states.
    for (ChromeButton& button : skinState().systemButtons) button.state = StateNormal;
}

void SkinFrame::layoutButtons() { layoutChromeButtons(sizeOf(skinState().skinWindow).width); }

void SkinFrame::loadSettings() {
    loadSkinSettings();
    // The settings are read before the buttons are created, at the window's current width.
    createChromeButtons(sizeOf(skinState().skinWindow).width);
}

}  // namespace pindora
