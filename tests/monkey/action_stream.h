#pragma once
// The monkey's actions: a stream drawn from one seed and nothing else, so that a seed replays
// the same actions in the same order. An action names what to do and where in abstract terms
// (a part of the window and a place inside it as fractions); the run turns it into screen
// points against the windows it finds at that moment.

#include <cstdint>
#include <random>
#include <string>

namespace pindora::monkey {

enum class ActionKind {
    Click,        // button 1, 2 or 3 at the target
    DoubleClick,  // two left clicks at the target
    Drag,         // press at the target, move by (dx, dy) in `steps`, release
    Wheel,        // `count` wheel steps at the target, up or down (button 4 or 5)
    Key,          // keys pressed together and released: `key` is X key names joined by "+"
    Minimise,     // minimise (variant 0: the title-bar button, 1: the window manager), wait, restore
    Maximise,     // toggle (variant 0: the title-bar button, 1: the window manager, 2: a double click on the title bar)
    WmMove,       // the window manager moves the window (variant 0: a request, 1: an Alt + drag)
    WmResize,     // the window manager resizes the window (variant 0: a request, 1: an Alt + right drag)
    Forum,        // the forum changes: `variant` picks latency, a fault, all faults cleared, down or up
    Compositor,   // the compositing manager starts, or stops when it runs
    Close,  // close the program (variant 0: its close button, 1: the window manager, 2: Alt+F4), then start it again
    Pause,  // nothing for `delayMs`
};

enum class Target {
    Anywhere,     // any point of the main window
    TitleBar,     // the free part of the title bar
    TitleButton,  // title-bar button `index` (2 maximise, 3 minimise, 4 tip, 5 help; never 1, close)
    NavItem,      // navigation item `index` (1..5)
    SkinButton,
    Page,       // any point of the tab control's page
    Thumbnail,  // box `index` (1..6)
    Category,   // category button `index` (1..6)
    Paging,     // 上一页 (index 1) or 下一页 (index 2)
    Link,       // link label `index` (1..5)
    Popup,      // the program's popup or message box number `index` (modulo how many are open)
    Outside,    // the bare desktop beside the window
};

struct Action {
    ActionKind kind = ActionKind::Pause;
    Target target = Target::Anywhere;
    int index = 0;
    double fx = 0.5, fy = 0.5;  // where inside the target, as fractions of its width and height
    int button = 1;
    int dx = 0, dy = 0, steps = 1;
    int count = 1;
    int variant = 0;
    int delayMs = 0;  // how long a button is held, or a pause
    std::string key;
};

// One line describing the action, for the run's log.
std::string describe(const Action& action);

class ActionStream {
public:
    explicit ActionStream(std::uint64_t seed) : random_(seed) {}
    Action next();

private:
    // A number in [0, n): from the engine's raw output, whose sequence the standard fixes, so
    // that a seed means the same actions with any standard library.
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    double fraction() { return static_cast<double>(random_() >> 11) / static_cast<double>(1ULL << 53); }
    // An index into `weights` with probability proportional to its weight.
    template <std::size_t N>
    int pick(const int (&weights)[N]);
    void chooseTarget(Action& action);

    std::mt19937_64 random_;
};

}  // namespace pindora::monkey
