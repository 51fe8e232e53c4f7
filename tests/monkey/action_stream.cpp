/*
 * Turns a seeded mt19937_64 into Actions. next() draws a kind by weight, then fills only the
 * fields that kind uses, calling chooseTarget for the four pointer kinds. describe() formats any
 * action as one log line. Every field comes from random_ in a fixed order, so changing any weight,
 * range or the order of draws changes what every seed replays.
 */
#include "tests/monkey/action_stream.h"

#include <cstdio>

namespace pindora::monkey {
namespace {

// Names for the log; each enumerator of ActionKind has its own case.
const char* kindName(ActionKind kind) {
    switch (kind) {
    case ActionKind::Click: return "click";
    case ActionKind::DoubleClick: return "double-click";
    case ActionKind::Drag: return "drag";
    case ActionKind::Wheel: return "wheel";
    case ActionKind::Key: return "key";
    case ActionKind::Minimise: return "minimise";
    case ActionKind::Maximise: return "maximise";
    case ActionKind::WmMove: return "wm-move";
    case ActionKind::WmResize: return "wm-resize";
    case ActionKind::Forum: return "forum";
    case ActionKind::Compositor: return "compositor";
    case ActionKind::Close: return "close";
    case ActionKind::Pause: return "pause";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

// The names used in describe(); Anywhere is logged as "window" and Outside as "desktop".
const char* targetName(Target target) {
    switch (target) {
    case Target::Anywhere: return "window";
    case Target::TitleBar: return "title-bar";
    case Target::TitleButton: return "title-button";
    case Target::NavItem: return "nav-item";
    case Target::SkinButton: return "skin-button";
    case Target::Page: return "page";
    case Target::Thumbnail: return "thumbnail";
    case Target::Category: return "category";
    case Target::Paging: return "paging";
    case Target::Link: return "link";
    case Target::Popup: return "popup";
    case Target::Outside: return "desktop";
    }
    return "?";
}

// Only these four kinds are aimed at a part of the window, and describe() picks its format by
// this.
bool hasTarget(ActionKind kind) {
    return kind == ActionKind::Click || kind == ActionKind::DoubleClick || kind == ActionKind::Drag ||
           kind == ActionKind::Wheel;
}

}  // namespace

// The text is built in a fixed 200-byte buffer; snprintf cuts longer text off rather than
// overrunning it.
std::string describe(const Action& action) {
    char text[200];
    const char* kind = kindName(action.kind);
    if (hasTarget(action.kind)) {
        // Pointer actions print every pointer field, even ones their kind leaves at the default (a
        // click's dx and dy stay 0).
        std::snprintf(text, sizeof text, "%s %s#%d at (%.2f, %.2f) button %d by (%d, %d) in %d count %d held %d ms",
                      kind, targetName(action.target), action.index, action.fx, action.fy, action.button, action.dx,
                      action.dy, action.steps, action.count, action.delayMs);
    } else if (action.kind == ActionKind::Key) {
        std::snprintf(text, sizeof text, "key %s", action.key.c_str());
    } else {
        // Window, forum, close and pause actions share one format showing variant, fractions,
        // offset and wait.
        std::snprintf(text, sizeof text, "%s variant %d (%.2f, %.2f) by (%d, %d) wait %d ms", kind, action.variant,
                      action.fx, action.fy, action.dx, action.dy, action.delayMs);
    }
    return text;
}

// Walks the weights, subtracting each from a roll in [0, total) until the roll falls inside one.
// With {70, 10, 20}, a roll of 75 passes the first weight (75 - 70 = 5) and stops at index 1.
template <std::size_t N>
int ActionStream::pick(const int (&weights)[N]) {
    int total = 0;
    for (int weight : weights) total += weight;
    int roll = below(total);
    for (std::size_t i = 0; i < N; ++i) {
        if (roll < weights[i]) return static_cast<int>(i);
        roll -= weights[i];
    }
    // With a positive total the roll is always below it, so the loop returns first.
    return 0;
}

// Twelve weights, one per Target in declaration order; Popup's 20 is the largest.
void ActionStream::chooseTarget(Action& action) {
    // Weights in the order of Target.
    static const int kTargetWeights[] = {6, 6, 8, 10, 6, 10, 12, 8, 8, 6, 20, 4};
    // The target is drawn before its index and both fractions, and that order is part of what a
    // seed fixes.
    action.target = static_cast<Target>(pick(kTargetWeights));
    switch (action.target) {
    // Only buttons 2 to 5 are drawn, so no pointer action aims at the close button, number 1.
    case Target::TitleButton: action.index = between(2, 5); break;
    case Target::NavItem: action.index = between(1, 5); break;
    case Target::Thumbnail:
    case Target::Category: action.index = between(1, 6); break;
    case Target::Paging: action.index = between(1, 2); break;
    case Target::Link: action.index = between(1, 5); break;
    // A popup number in [0, 4); pointFor takes it modulo the popups open at that moment.
    case Target::Popup: action.index = below(4); break;
    default: action.index = 0; break;
    }
    action.fx = fraction();
    action.fy = fraction();
}

// Thirteen weights in ActionKind order, totalling 84; a plain click is the most likely at 34 in
// 84.
Action ActionStream::next() {
    // Weights in the order of ActionKind.
    static const int kKindWeights[] = {34, 6, 12, 5, 10, 2, 3, 3, 1, 4, 1, 1, 2};
    Action action;
    action.kind = static_cast<ActionKind>(pick(kKindWeights));
    switch (action.kind) {
    case ActionKind::Click: {
        static const int kButtons[] = {70, 10, 20};
        chooseTarget(action);
        // pick returns 0 to 2, so adding 1 gives X buttons 1 to 3; left is 70 in 100.
        action.button = pick(kButtons) + 1;
        // One click in four holds the button 150 to 900 ms; the rest hold it 0 to 60 ms.
        action.delayMs = below(4) == 0 ? between(150, 900) : between(0, 60);
        break;
    }
    case ActionKind::DoubleClick:
        chooseTarget(action);
        // This delay is the gap between the two clicks, not a hold.
        action.delayMs = between(10, 200);  // between the clicks
        break;
    case ActionKind::Drag: {
        static const int kButtons[] = {80, 5, 15};
        chooseTarget(action);
        action.button = pick(kButtons) + 1;
        // Small moves stay under the drag distance; large ones go across the window.
        const int reach = below(3) == 0 ? 4 : 260;
        action.dx = between(-reach, reach);
        action.dy = between(-reach, reach);
        action.steps = between(1, 12);
        action.delayMs = between(0, 400);
        break;
    }
    case ActionKind::Wheel:
        chooseTarget(action);
        // Button 4 turns the wheel up and 5 down, each equally likely.
        action.button = below(2) == 0 ? 4 : 5;
        action.count = between(1, 6);
        break;
    case ActionKind::Key: {
        static const char* const kKeys[] = {"Escape", "Return", "Tab",   "Up",       "Down",
                                            "Left",   "Right",  "space", "KP_Enter", "Shift_L+Tab"};
        static const int kWeights[] = {20, 15, 10, 8, 8, 8, 8, 8, 3, 4};
        // pick over the ten weights indexes the ten key names in step, so both arrays must keep
        // the same length.
        action.key = kKeys[pick(kWeights)];
        break;
    }
    case ActionKind::Minimise:
        // Variant 0 minimises by the title-bar button, 1 by the window manager; the delay is how
        // long it stays minimised.
        action.variant = below(2);
        action.delayMs = between(50, 1500);
        break;
    case ActionKind::Maximise: action.variant = below(3); break;
    // Both kinds draw every field; variant 0 of a move uses only the fractions, while a resize
    // uses only the offset.
    case ActionKind::WmMove:
    case ActionKind::WmResize:
        action.variant = below(2);
        action.fx = fraction();
        action.fy = fraction();
        action.dx = between(-200, 200);
        action.dy = between(-200, 200);
        action.steps = between(2, 10);
        break;
    case ActionKind::Forum:
        // Six variants, matching the cases 0 to 5 of MonkeyRun::performForum.
        action.variant = below(6);
        // below(8) matches the eight entries of kFaults, and count's 0 or 1 indexes the two
        // kFaultPrefixes.
        action.index = below(8);                                 // which fault
        action.count = below(2);                                 // list pages or thumbnails
        // One latency change in three sets no delay at all.
        action.delayMs = below(3) == 0 ? 0 : between(50, 2500);  // latency
        break;
    // Draws nothing more: the run only toggles the compositor.
    case ActionKind::Compositor: break;
    case ActionKind::Close: action.variant = below(3); break;
    case ActionKind::Pause: action.delayMs = between(100, 1500); break;
    }
    return action;
}

}  // namespace pindora::monkey
