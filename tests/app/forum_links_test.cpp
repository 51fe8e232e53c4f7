/*
 * Checks two link helpers against fixed tables: resolveForumLink, which turns a forum page's link
 * into a full web address or an empty string, and threadFileName, which turns a thread link into a
 * file name.
 */
#include <gtest/gtest.h>

#include "app/forum_links.h"

namespace pindora {
namespace {

TEST(ForumLinks, RelativeLinksResolveAgainstTheHostAndOnlyWebAddressesPass) {
    struct Case {
        const char* link;
        const char* expected;
    };
    // Relative links take the forum's scheme and host, with surrounding spaces trimmed; absolute
    // http and https links pass unchanged, even in capitals; a "//" link borrows the forum's
    // scheme; every other scheme and any blank link give "".
    const Case cases[] = {
        {"forum.php?mod=viewthread&tid=7", "http://h:81/forum.php?mod=viewthread&tid=7"},
        {"/forum.php?mod=forumdisplay&fid=63", "http://h:81/forum.php?mod=forumdisplay&fid=63"},
        {"/", "http://h:81/"},
        {"plugin.php?id=waterfall:waterfall", "http://h:81/plugin.php?id=waterfall:waterfall"},
        {" thread-7-1-1.html ", "http://h:81/thread-7-1-1.html"},
        {"http://other.example/t?tid=1", "http://other.example/t?tid=1"},
        {"HTTPS://other.example/", "HTTPS://other.example/"},
        {"//cdn.example/x", "http://cdn.example/x"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"mailto:a@b.example", ""},
        {"smb://server/share", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveForumLink(c.link, {"http", "h:81"}), c.expected) << c.link;
}

TEST(ForumLinks, AnHttpsForumKeepsItsSchemeForRelativeAndSchemelessLinks) {
    // The scheme a "//" link borrows comes from the forum, while an absolute http link keeps its
    // own scheme.
    const Forum forum{"https", "h:8443"};
    EXPECT_EQ(resolveForumLink("forum.php?mod=viewthread&tid=7", forum),
              "https://h:8443/forum.php?mod=viewthread&tid=7");
    EXPECT_EQ(resolveForumLink("/", forum), "https://h:8443/");
    EXPECT_EQ(resolveForumLink("//cdn.example/x", forum), "https://cdn.example/x");
    EXPECT_EQ(resolveForumLink("http://other.example/", forum), "http://other.example/");
}

TEST(ForumLinks, ThreadFileNamesComeFromTheThreadIdOnly) {
    struct Case {
        const char* link;
        const char* expected;
    };
    // Only a parameter named exactly "tid" with digits counts; a following parameter or fragment
    // is dropped, and anything else gives "".
    const Case cases[] = {
        {"forum.php?mod=viewthread&tid=1234", "thread-1234"},
        {"forum.php?tid=7&page=1#post", "thread-7"},
        {"forum.php?mod=viewthread&tid=7#pid9", "thread-7"},
        {"forum.php?mod=viewthread&xtid=7", ""},      // another parameter ending in "tid"
        {"forum.php?mod=viewthread&tid=7/../x", ""},  // no number
        {"forum.php?mod=viewthread&tid=", ""},
        {"thread-7-1-1.html", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(threadFileName(c.link), c.expected) << c.link;
}

}  // namespace
}  // namespace pindora
