#include "app/handlers.h"

#include <array>
#include <string>

#include "app/app_state.h"
#include "app/forum_links.h"
#include "app/info_texts.h"
#include "app/main_form.h"
#include "app/main_layout.h"
#include "assets/assets.h"
#include "base/forum_host.h"
#include "feed/avatar_loader.h"
#include "feed/categories.h"
#include "feed/feed_state.h"
#include "gfx/gx_color.h"
#include "platform/clipboard/clipboard.h"
#include "platform/codepage/codepage.h"
#include "platform/form/form_window_handle.h"
#include "platform/shell/shell.h"
#include "platform/window/window.h"
#include "skin/skin_state.h"

namespace pindora {
namespace {

constexpr int kCategoryCount = static_cast<int>(kFeedCategories.size());

ControlRef named(std::string_view utf8Name) { return findControl(utf8ToCp936(utf8Name)); }
ControlRef categoryButton(int n) { return named("单选框" + std::to_string(n)); }
ControlRef thumbnailBox(int n) { return findControlByTag(n); }

// N of thumbnail box N, 0 for any other control.
int thumbnailNumber(ControlRef box) {
    for (int n = 1; n <= kThumbnailCount; ++n) {
        if (thumbnailBox(n) == box) return n;
    }
    return 0;
}

struct NavEntry {
    const char* text;
    const char* icon;
};

// One for each page of the tab control, in its order.
constexpr std::array<NavEntry, mainLayout::kTabPageCount> kNavItems = {{{"  首页", "app/nav_home.png"},
                                                                        {"关于我们", "app/nav_about.png"},
                                                                        {"联系我们", "app/nav_contact.png"},
                                                                        {"提交BUG", "app/nav_bug.png"},
                                                                        {"使用说明", "app/nav_usage.png"}}};

// Bytes a user may copy or save: a picture, and no failure picture standing in for a thumbnail.
bool holdsAvatar(const Bytes& picture) { return isDecodablePicture(picture) && picture != failureImage(); }

// The pages of the feed's list as the page buttons turn them, for the Page Down and Page Up keys.
void turnPage(ControlRef button) {
    if (currentTabPage(named("高级选择夹1")) == mainLayout::FeedPage - 1) deliverEvent(button, FormEvent::Click);
}

// Alt+N clicks navigation item N: the skinned window gets the press and the release there.
void clickNavItem(std::size_t index) {
    const SkinState& skin = skinState();
    if (index >= skin.navItems.size()) return;
    const ChromeRect& item = skin.navItems[index].rect;
    const LParam middle = packPosition(item.left + item.width / 2, item.top + item.height / 2);
    sendMessage(skin.skinWindow, Message::LeftDown, LeftButtonHeld, middle);
    sendMessage(skin.skinWindow, Message::LeftUp, 0, middle);
}

void bindWindowKeys(ControlRef window) {
    setWindowKeyHandler(window, WindowKey::PageDown, [](ControlRef) { turnPage(named("按钮4")); });
    setWindowKeyHandler(window, WindowKey::PageUp, [](ControlRef) { turnPage(named("按钮5")); });
    for (int n = 0; n < mainLayout::kTabPageCount; ++n) {
        setWindowKeyHandler(window, static_cast<WindowKey>(static_cast<int>(WindowKey::Alt1) + n),
                            [n](ControlRef) { clickNavItem(static_cast<std::size_t>(n)); });
    }
}

// A box without an avatar (a failed download) leaves the clipboard alone.
void copyAvatarOf(ControlRef box) {
    const Bytes picture = pictureBytes(box);
    if (holdsAvatar(picture)) copyPictureToClipboard(picture);
}

// A label or the banner opens a forum page, given relative to the forum's root.
void bindLink(std::string_view utf8Name, std::string_view path) {
    setEventHandler(named(utf8Name), FormEvent::LeftPress, [path](ControlRef) { openForumLink(path); });
}

// The label of the category a load reads (feed/avatar_loader: a later button in the read order
// wins); empty when no button is checked.
std::string_view checkedCategoryLabel() {
    std::string_view label;
    for (int button : kButtonReadOrder) {
        if (isChecked(categoryButton(button))) label = kFeedCategories[button - 1].label;
    }
    return label;
}

// Screen readers call each box by its category, page and place, e.g. "男生头像 第2页 第3张".
void nameThumbnails() {
    std::string prefix(checkedCategoryLabel());
    if (!prefix.empty()) prefix += ' ';
    prefix += "第" + std::to_string(feedState().currentPage()) + "页 第";
    for (int n = 1; n <= kThumbnailCount; ++n) {
        std::string name = prefix;
        name += std::to_string(n);
        name += "张";
        setAccessibleName(thumbnailBox(n), utf8ToCp936(name));
    }
}

}  // namespace

void startFeedLoad() {
    nameThumbnails();
    startAvatarLoad();
}

void bindMainWindowHandlers(ControlRef window) {
    setEventHandler(window, FormEvent::Created, onWindowCreated);
    setEventHandler(categoryButton(1), FormEvent::Click, onCategoryClicked);
    setEventHandler(named("按钮5"), FormEvent::Click, onPreviousPage);
    setEventHandler(named("按钮4"), FormEvent::Click, onNextPage);
    for (int n = 1; n <= kThumbnailCount; ++n) {
        setEventHandler(thumbnailBox(n), FormEvent::LeftPress, onThumbnailLeftPress);
        setDragSource(thumbnailBox(n), onThumbnailDragged);
        setEventHandler(thumbnailBox(n), FormEvent::Copy, copyAvatarOf);
    }
    // Until the first category click only box 1 answers a right press (see onCategoryClicked).
    setEventHandler(thumbnailBox(1), FormEvent::RightPress, onThumbnailRightPress);
    setEventHandler(named("复制"), FormEvent::Click, onCopyPicture);
    setEventHandler(named("另存为"), FormEvent::Click, onSavePicture);
    bindLink("透明标签3", "/plugin.php?id=waterfall:waterfall");
    bindLink("透明标签4", "/");  // the home page
    bindLink("图片框7", "/forum.php?mod=forumdisplay&fid=63");
    bindLink("透明标签1", "/forum.php?mod=forumdisplay&fid=83");
    bindLink("透明标签2", "/plugin.php?id=waterfall:waterfall");
    setLoadEndedHandler(onFeedLoadEnded);
    bindWindowKeys(window);
    // A focused thumbnail's frame wears the skin's colour.
    setFocusFrameColour([] { return GxColor::ToArgb(skinState().skinColor, 0); });
}

void onWindowCreated(ControlRef window) {
    feedState().setCurrentPage(1);
    startFeedLoad();
    // Every category button clicks like the first one.
    for (int n = 2; n <= kCategoryCount; ++n) routeEvents(categoryButton(n), categoryButton(1), FormEvent::Click);
    SkinFrame& skin = *appState().skin;
    skin.attach(windowHandleOf(window), true);
    skin.setNavHandler(onNavItem);
    skin.setExtraButtonHandler(onExtraButton);
    for (const NavEntry& item : kNavItems) skin.addNavItem(utf8ToCp936(item.text), assetCopy(item.icon));
    enableThemedControls(1);
    const Forum forum = chosenForum();
    skin.setNotice(noticeText(forum.host));
    navigateWebView(named("超文本浏览框1"), forum.root());
}

void onCategoryClicked(ControlRef) {
    feedState().setCurrentPage(1);
    startFeedLoad();
    for (int n = 2; n <= kThumbnailCount; ++n) routeEvents(thumbnailBox(n), thumbnailBox(1), FormEvent::RightPress);
}

void onPreviousPage(ControlRef) {
    FeedState& feed = feedState();
    if (feed.currentPage() <= 1) {
        feed.setCurrentPage(1);
        appState().skin->showMessage(utf8ToCp936("请翻下一页,这已经是第一页了!!"), 1);
        return;
    }
    feed.setCurrentPage(feed.currentPage() - 1);
    startFeedLoad();
}

void onNextPage(ControlRef) {
    feedState().setCurrentPage(feedState().currentPage() + 1);
    startFeedLoad();
}

void onThumbnailLeftPress(ControlRef box) {
    // Before the current load has produced link N there is nothing to open.
    if (const std::optional<Text> link = feedState().linkAt(thumbnailNumber(box))) openForumLink(*link);
}

void onThumbnailRightPress(ControlRef box) {
    appState().menuTarget = box;
    popupMenu(named("菜单"));
}

std::optional<DraggedPicture> onThumbnailDragged(ControlRef box) {
    Bytes picture = pictureBytes(box);
    if (!holdsAvatar(picture) || picture == busyImage()) return std::nullopt;
    const int number = thumbnailNumber(box);
    const std::optional<Text> link = feedState().linkAt(number);
    Text name = link ? threadFileName(*link) : Text();
    // A thumbnail whose link names no thread is named after its box.
    if (name.empty()) name = "avatar-" + std::to_string(number);
    return DraggedPicture{std::move(picture), std::move(name)};
}

void onCopyPicture(ControlRef) { copyAvatarOf(appState().menuTarget); }

void onSavePicture(ControlRef) {
    if (!holdsAvatar(pictureBytes(appState().menuTarget))) return;
    SaveDialogOptions options;
    options.defaultExtension = ".jpg";
    options.initialDirectory = desktopDirectory() + "/";
    options.filter = utf8ToCp936("JPG图片|*.jpg");
    const std::optional<std::string> path = showSaveDialog(named("通用对话框1"), options);
    if (!path) return;
    // The box's bytes as they are, whatever their format; a load may have replaced them
    // meanwhile, so they are checked again.
    const Bytes picture = pictureBytes(appState().menuTarget);
    if (holdsAvatar(picture)) writeFileBytes(*path, picture);
}

void onNavItem(std::int32_t index) {
    if (index >= 0 && index < mainLayout::kTabPageCount) setCurrentTabPage(named("高级选择夹1"), index);
}

void onExtraButton(std::int32_t index) {
    const Text title = utf8ToCp936("提示：");
    if (index == 0) {
        appState().skin->showMessage(utf8ToCp936("请将鼠标移动到头像，点击右键。      有意外惊喜哟"), 0, 1, 1, title);
    } else if (index == 1) {
        appState().skin->showMessage(utf8ToCp936("     如若遇到需要帮助，请点击     [联系我们] 或 点击 [使用说明]"), 0,
                                     4, 1, title);
    }
}

void onFeedLoadEnded(const LoadOutcome& outcome) {
    SkinFrame* skin = appState().skin.get();
    if (skin == nullptr) return;
    switch (outcome.kind) {
    case LoadOutcome::Kind::Loaded: skin->setNotice(noticeText(outcome.host)); break;
    case LoadOutcome::Kind::NoAnswer: skin->setNotice(forumUnreachableNotice(outcome.host)); break;
    case LoadOutcome::Kind::ErrorStatus: skin->setNotice(forumErrorNotice(outcome.host, outcome.httpStatus)); break;
    case LoadOutcome::Kind::NoAvatars: skin->setNotice(noMoreAvatarsNotice()); break;
    }
}

}  // namespace pindora
