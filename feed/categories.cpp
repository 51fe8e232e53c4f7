/*
 * Turns a category into its button's form name and its list address.
 */
#include "feed/categories.h"

#include <string>

#include "platform/codepage/codepage.h"

namespace pindora {

Text categoryButtonName(int button) { return utf8ToCp936("单选框") + std::to_string(button); }

// Page 3 appends "3" right after the trailing "loads=" of pathAndQuery, before the suffix.
Text categoryListAddress(const FeedCategory& category, std::string_view forumRoot, int page) {
    Text address(forumRoot);
    address += category.pathAndQuery;
    address += std::to_string(page);
    address += category.suffix;
    return address;
}

}  // namespace pindora
