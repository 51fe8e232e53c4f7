#pragma once
// The feed's fixed shape: six avatars a page, one in each thumbnail box, and the six avatar
// categories with the radio button that chooses each one and the fixed parts of its list address.

#include <array>
#include <string_view>

#include "base/types.h"

namespace pindora {

// A page of the feed shows this many avatars, in the thumbnail boxes tagged "1" to "6".
inline constexpr int kThumbnailCount = 6;

struct FeedCategory {
    int button;                     // N of the radio button "单选框N"
    std::string_view label;         // the button's text, UTF-8
    std::string_view pathAndQuery;  // ends in "&page=&loads=": the page number follows
    std::string_view suffix;        // a fixed "&_=" number sent unchanged on every request
};

// In button order: category N is kFeedCategories[N - 1].
inline constexpr std::array<FeedCategory, 6> kFeedCategories = {{
    {1, "男生头像",
     "/plugin.php?id=waterfall:threads&fid=83&typeid=132&filter=1&orderby=1&page=&loads=", "&_=1369312298453"},
    {2, "女生头像",
     "/plugin.php?id=waterfall:threads&fid=83&typeid=133&filter=1&orderby=1&page=&loads=", "&_=1369349186213"},
    {3, "情侣头像",
     "/plugin.php?id=waterfall:threads&fid=83&typeid=131&filter=1&orderby=1&page=&loads=", "&_=1369349338909"},
    {4, "文字头像",
     "/plugin.php?id=waterfall:threads&fid=83&typeid=134&filter=1&orderby=1&page=&loads=", "&_=1369349433537"},
    {5, "卡通头像",
     "/plugin.php?id=waterfall:threads&fid=83&typeid=135&filter=1&orderby=1&page=&loads=", "&_=1369349520559"},
    {6, "其他头像",
     "/plugin.php?id=waterfall:threads&fid=83&typeid=136&filter=1&orderby=1&page=&loads=", "&_=1369414917707"},
}};
static_assert([] {
    for (std::size_t i = 0; i < kFeedCategories.size(); ++i) {
        if (kFeedCategories[i].button != static_cast<int>(i) + 1) return false;
    }
    return true;
}());

// The order in which the loader reads the buttons; a later checked button overrides an earlier one.
inline constexpr std::array<int, kFeedCategories.size()> kButtonReadOrder = {6, 4, 5, 1, 2, 3};

// The form name of category button N, "单选框N", as program text.
Text categoryButtonName(int button);

// The forum's root ("http://host" or "https://host:port") + the category's path and query + the
// page in decimal + its suffix.
Text categoryListAddress(const FeedCategory& category, std::string_view forumRoot, int page);

}  // namespace pindora
