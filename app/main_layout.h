#pragma once
// Where the main window and its controls lie, in pixels. A control's place is relative to its
// parent: the tab control's page (whose top left is the tab control's), or its group box. The
// form, the handlers and the tests read these.

#include <array>

#include "feed/categories.h"

namespace pindora::mainLayout {

struct Place {
    int x;
    int y;
};

struct Bounds {
    int x;
    int y;
    int width;
    int height;
};

// The middle of a control, rounded down, in its parent's pixels: where a test clicks on it.
constexpr Place centre(const Bounds& bounds) { return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2}; }

// The window, and the 宋体 pixel size of its texts: the blanks left in the texts for the link
// labels fit it.
inline constexpr Bounds kWindow{50, 50, 650, 667};
inline constexpr int kFontPixelSize = 12;

// The tab control "高级选择夹1", below the skin's navigation bar; its pages are its size. The
// navigation items show its pages, in this order.
inline constexpr Bounds kTabs{10, 121, 630, 511};
enum TabPage : int { FeedPage = 1, AboutPage, ContactPage, FeedbackPage, UsagePage };
inline constexpr int kTabPageCount = UsagePage;

// Page 1, the feed: the thumbnail boxes "图片框1" to "图片框6", the category group "分组框1" with its
// radio buttons in category order, the page buttons and the link to more avatars.
inline constexpr int kThumbnailSize = 200;
inline constexpr std::array<Place, kThumbnailCount> kThumbnailPlaces = {
    {{6, 9}, {213, 9}, {422, 9}, {6, 217}, {213, 218}, {422, 218}}};
inline constexpr Bounds kCategoryGroup{7, 426, 287, 69};
inline constexpr int kCategoryWidth = 80;
inline constexpr int kCategoryHeight = 24;
inline constexpr std::array<Place, kFeedCategories.size()> kCategoryPlaces = {
    {{7, 13}, {95, 13}, {191, 13}, {95, 38}, {7, 38}, {191, 38}}};
inline constexpr Bounds kPreviousButton{307, 443, 80, 32};
inline constexpr Bounds kNextButton{403, 443, 80, 32};
inline constexpr Bounds kMoreAvatarsLink{510, 471, 112, 32};

constexpr Bounds thumbnailBounds(int n) {
    const Place place = kThumbnailPlaces[static_cast<std::size_t>(n - 1)];
    return {place.x, place.y, kThumbnailSize, kThumbnailSize};
}

constexpr Bounds categoryBounds(int button) {
    const Place place = kCategoryPlaces[static_cast<std::size_t>(button - 1)];
    return {place.x, place.y, kCategoryWidth, kCategoryHeight};
}

// Page 2, about: the text box.
inline constexpr Bounds kAboutText{54, 95, 512, 248};

// Page 3, contact: the group, its text, and the host label in the text's blank; the label grows
// with the host (see contactHostGap in main_form.cpp).
inline constexpr Bounds kContactGroup{94, 95, 432, 192};
inline constexpr Bounds kContactText{32, 40, 360, 136};
inline constexpr Place kHostLabel{95, 63};
inline constexpr int kHostLabelHeight = 17;

// Page 4, feedback: the group, its text and the banner picture.
inline constexpr Bounds kFeedbackGroup{134, 151, 376, 120};
inline constexpr Bounds kFeedbackText{24, 40, 320, 64};
inline constexpr Bounds kBanner{182, 343, 289, 55};

// Page 5, usage: the group, its text, the link to post inside it and the link below it.
inline constexpr Bounds kUsageGroup{54, 63, 512, 272};
inline constexpr Bounds kUsageText{32, 40, 440, 200};
inline constexpr Bounds kPostLink{213, 178, 80, 24};
inline constexpr Bounds kBrowseLink{114, 362, 412, 45};

// The web view lies outside the window: never seen.
inline constexpr Bounds kHiddenWebView{960, 392, 72, 32};

}  // namespace pindora::mainLayout
