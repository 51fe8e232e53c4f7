#pragma once
// The category feed loader. Each request of the main window starts a worker thread on
// avatarLoadThread. A load reads which category button is checked and the current page, builds
// the list address, shows the busy picture in the six boxes, fetches the list page, then fetches
// the thumbnails of its first six (thread link, thumbnail) pairs at once, each on a thread of its
// own. Thumbnail N goes into box N (the control tagged N) as soon as it arrives; link N is
// appended once thumbnails 1 to N have all arrived, so the links grow in box order and link N is
// always box N's.
//
// A box that gets no thumbnail shows the failure picture once the load knows it never will: all
// six when the list page failed or lists no avatars, the boxes past the page's last avatar, and
// a box whose thumbnail request failed. How the list page ended is reported to the window (see
// setLoadEndedHandler), so that no box spins on after its load has ended.
//
// A later load supersedes an earlier one: the earlier one writes nothing more (boxes, links,
// page text, its report) and all its transfers are aborted at once, so the boxes and links always
// belong to the latest load. A load begins only once the one it supersedes has ended, and a start while a
// load waits to begin adds no second one, so at most two loads are alive however fast clicks come.

#include <functional>
#include <string_view>

#include "base/types.h"

namespace pindora {

// The extraction pattern as stored: grave accents stand for double quotes.
inline constexpr std::string_view kAvatarPattern =
    "<a href=`(.*?)` class=`image` title=`.*?` target=`_blank` style=`[\\S\\s]*?<img src=`(.*?)` border";

// The pattern with its grave accents turned into double quotes.
Text preparedAvatarPattern();

// The picture the boxes show while a load runs (an animated GIF).
Bytes busyImage();

// The picture a box shows when its load has ended without a thumbnail for it (a PNG).
Bytes failureImage();

// How a load's list page ended.
struct LoadOutcome {
    enum class Kind {
        Loaded,       // the page lists avatars
        NoAnswer,     // the forum gave no answer: refused, unreachable, reset, timed out
        ErrorStatus,  // the forum answered with an error status (httpStatus)
        NoAvatars,    // the page lists no avatars, e.g. a page past the last one
    };
    Kind kind = Kind::Loaded;
    Text host;           // the forum host the load asked
    int httpStatus = 0;  // the list page's status; 0 when there was no answer
    friend bool operator==(const LoadOutcome&, const LoadOutcome&) = default;
};

// The window's handler for the end of each load's list page. It runs on the window thread (handed
// over through the form runtime), after the boxes' failure pictures, and only while the load is
// still the latest: a load superseded or stopped by then reports nothing. An empty handler
// (the default) hears nothing.
using LoadEndedHandler = std::function<void(const LoadOutcome&)>;
void setLoadEndedHandler(LoadEndedHandler handler);

// Starts one load on a worker thread of its own (avatarLoadThread, which runs loadAvatarPage
// once) and returns at once. A load started so is counted from this call on, so that
// stopAvatarLoads also stops it when its thread has not begun yet. When a load started so has
// not begun yet, no other is started: that one reads the buttons and the page when it begins.
void startAvatarLoad();

// Makes every running or starting load outdated, aborts its transfers and returns when all have
// ended. Called by the window thread at exit; loads never wait for the window thread, so this
// cannot deadlock with them. Loads started afterwards run normally.
void stopAvatarLoads();

}  // namespace pindora
