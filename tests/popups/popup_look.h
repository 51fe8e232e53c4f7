#pragma once
// How a popup shows on the screen: its painted pixels against its window region, and the
// compositing answer a test asks for.

#include <QImage>
#include <QWidget>
#include <optional>

#include "platform/window/compositor.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_control.h"

namespace pindora {

// Answers the compositing question as given while it lives, then lets the display answer again.
class CompositingAs {
public:
    explicit CompositingAs(bool active) { overrideCompositing(active); }
    ~CompositingAs() { overrideCompositing(std::nullopt); }
    CompositingAs(const CompositingAs&) = delete;
    CompositingAs& operator=(const CompositingAs&) = delete;
};

struct PopupLook {
    QImage painted;               // the popup as it paints itself, with its alpha
    int inRegion = 0;             // pixels inside the window's region (all of them when it has none)
    int translucentInRegion = 0;  // of those, pixels not fully opaque
    int shownOutsideRegion = 0;   // pixels outside the region that are not fully transparent
};

inline PopupLook lookOf(WindowHandle popup) {
    PopupLook look;
    look.painted = widgetOf(popup)->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < look.painted.height(); ++y) {
        for (int x = 0; x < look.painted.width(); ++x) {
            const int alpha = qAlpha(look.painted.pixel(x, y));
            if (windowRegionContains(popup, {x, y})) {
                ++look.inRegion;
                look.translucentInRegion += alpha < 255;
            } else {
                look.shownOutsideRegion += alpha > 0;
            }
        }
    }
    return look;
}

}  // namespace pindora
