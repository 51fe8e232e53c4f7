#include "app/main_form.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/info_texts.h"
#include "app/main_layout.h"
#include "assets/assets.h"
#include "feed/categories.h"
#include "platform/codepage/codepage.h"
#include "skin/chrome_painting.h"

namespace pindora {
namespace {

using mainLayout::Bounds;

constexpr auto kTabs = "高级选择夹1";
constexpr auto kCategoryGroup = "分组框1";

// A control of kind `kind` named `name`, a child of `parent` (on `page` of a tab control).
ControlDescription control(ControlKind kind, std::string_view name, std::string_view parent, int page,
                           const Bounds& bounds, Text text = {}) {
    ControlDescription description;
    description.kind = kind;
    description.formName = utf8ToCp936(name);
    description.parentName = utf8ToCp936(parent);
    description.page = page;
    description.x = bounds.x;
    description.y = bounds.y;
    description.width = bounds.width;
    description.height = bounds.height;
    description.text = std::move(text);
    return description;
}

// A control the window has no place for: a menu, a dialog, a timer.
ControlDescription part(ControlKind kind, std::string_view name, std::string_view parent = "",
                        std::string_view utf8Text = "") {
    return control(kind, name, parent, 0, {}, utf8ToCp936(utf8Text));
}

ControlDescription link(ControlDescription description) {
    description.handCursor = true;
    return description;
}

// 透明标签4 shows the host in the blank between the parentheses of "联系我们（ ）" on the contact
// page: its text starts 3 pixels into the blank and should end 3 pixels before its end. The texts
// were laid out for a blank of 15 blanks and a label 98 pixels wide; a wider host gets more.
struct HostGap {
    int blanks;
    int labelWidth;
};

HostGap contactHostGap(int hostWidth, int fontPixelSize) {
    constexpr int inset = 3;
    constexpr int laidOutBlanks = 15;
    constexpr int laidOutLabelWidth = 98;
    const int blankWidth = std::max(fontPixelSize / 2, 1);  // a label's blank is half the font size wide
    const int needed = (inset + hostWidth + inset + blankWidth - 1) / blankWidth;
    return {std::max(laidOutBlanks, needed), std::max(laidOutLabelWidth, hostWidth + inset)};
}

void addFeedPage(std::vector<ControlDescription>& controls) {
    for (int n = 1; n <= kThumbnailCount; ++n) {
        ControlDescription box = link(control(ControlKind::PictureBox, "图片框" + std::to_string(n), kTabs,
                                              mainLayout::FeedPage, mainLayout::thumbnailBounds(n)));
        box.tag = std::to_string(n);
        controls.push_back(box);
    }
    controls.push_back(control(ControlKind::GroupBox, kCategoryGroup, kTabs, mainLayout::FeedPage,
                               mainLayout::kCategoryGroup, utf8ToCp936("选择头像类型")));
    for (const FeedCategory& category : kFeedCategories) {
        ControlDescription radio =
            control(ControlKind::RadioButton, "单选框" + std::to_string(category.button), kCategoryGroup, 0,
                    mainLayout::categoryBounds(category.button), utf8ToCp936(category.label));
        radio.checked = category.button == 1;
        controls.push_back(radio);
    }
    controls.push_back(control(ControlKind::PushButton, "按钮5", kTabs, mainLayout::FeedPage,
                               mainLayout::kPreviousButton, utf8ToCp936("上一页")));
    controls.push_back(control(ControlKind::PushButton, "按钮4", kTabs, mainLayout::FeedPage, mainLayout::kNextButton,
                               utf8ToCp936("下一页")));
    controls.push_back(link(control(ControlKind::TransparentLabel, "透明标签3", kTabs, mainLayout::FeedPage,
                                    mainLayout::kMoreAvatarsLink, utf8ToCp936("点击查看更多头像"))));
}

// The contact page: the host label's width and the blank for it follow the host's width.
void addContactPage(std::vector<ControlDescription>& controls, std::string_view host, const FormDescription& form) {
    controls.push_back(control(ControlKind::GroupBox, "分组框2", kTabs, mainLayout::ContactPage,
                               mainLayout::kContactGroup, utf8ToCp936("联系我们")));
    const HostGap gap = contactHostGap(textWidth(host, form.fontFamily, form.fontPixelSize), form.fontPixelSize);
    controls.push_back(
        control(ControlKind::Label, "标签1", "分组框2", 0, mainLayout::kContactText, contactText(gap.blanks)));
    const Bounds hostLabel{mainLayout::kHostLabel.x, mainLayout::kHostLabel.y, gap.labelWidth,
                           mainLayout::kHostLabelHeight};
    controls.push_back(link(control(ControlKind::TransparentLabel, "透明标签4", "分组框2", 0, hostLabel, Text(host))));
}

void addFeedbackPage(std::vector<ControlDescription>& controls) {
    controls.push_back(control(ControlKind::GroupBox, "分组框3", kTabs, mainLayout::FeedbackPage,
                               mainLayout::kFeedbackGroup, utf8ToCp936("意见投稿")));
    controls.push_back(control(ControlKind::Label, "标签2", "分组框3", 0, mainLayout::kFeedbackText, feedbackText()));
    ControlDescription banner =
        link(control(ControlKind::PictureBox, "图片框7", kTabs, mainLayout::FeedbackPage, mainLayout::kBanner));
    banner.picture = assetCopy("app/banner.gif");
    controls.push_back(banner);
}

void addUsagePage(std::vector<ControlDescription>& controls) {
    controls.push_back(control(ControlKind::GroupBox, "分组框4", kTabs, mainLayout::UsagePage, mainLayout::kUsageGroup,
                               utf8ToCp936("使用说明")));
    controls.push_back(control(ControlKind::Label, "标签3", "分组框4", 0, mainLayout::kUsageText, usageText()));
    controls.push_back(link(control(ControlKind::TransparentLabel, "透明标签1", "分组框4", 0, mainLayout::kPostLink,
                                    utf8ToCp936("点击此处发布"))));
    controls.push_back(
        link(control(ControlKind::TransparentLabel, "透明标签2", kTabs, mainLayout::UsagePage, mainLayout::kBrowseLink,
                     utf8ToCp936("每一个头像内含有数十个头像，也许有更好看的头像等着你，点击查看"))));
}

// The window's own parts, which have no place on it.
void addWindowParts(std::vector<ControlDescription>& controls) {
    controls.push_back(part(ControlKind::Menu, "菜单", "", "菜单"));
    controls.push_back(part(ControlKind::MenuItem, "复制", "菜单", "复制"));
    controls.push_back(part(ControlKind::MenuItem, "另存为", "菜单", "另存为"));
    controls.push_back(part(ControlKind::FileDialog, "通用对话框1"));
    controls.push_back(part(ControlKind::Timer, "时钟1"));
    controls.push_back(control(ControlKind::WebView, "超文本浏览框1", "", 0, mainLayout::kHiddenWebView));
}

FormDescription mainWindow() {
    FormDescription form;
    form.title = " Pindora v2.0";
    form.x = mainLayout::kWindow.x;
    form.y = mainLayout::kWindow.y;
    form.width = mainLayout::kWindow.width;
    form.height = mainLayout::kWindow.height;
    // The controls are laid out for this size: a smaller window would pile them onto the chrome.
    form.minimumWidth = form.width;
    form.minimumHeight = form.height;
    form.frameless = true;  // the skin draws the frame and the title bar
    form.icons = {assetCopy("app/icon.png"), assetCopy("app/icon_256.png")};  // title bar, then taskbar
    form.fontFamily = chromeFontFamily();
    form.fontPixelSize = mainLayout::kFontPixelSize;
    return form;
}

}  // namespace

FormDescription mainFormDescription(std::string_view host) {
    FormDescription form = mainWindow();
    auto& controls = form.controls;
    ControlDescription tabControl = control(ControlKind::TabControl, kTabs, "", 0, mainLayout::kTabs);
    for (int page = 1; page <= mainLayout::kTabPageCount; ++page) tabControl.pageTexts.push_back(std::to_string(page));
    controls.push_back(tabControl);
    addFeedPage(controls);
    controls.push_back(control(ControlKind::EditBox, "编辑框1", kTabs, mainLayout::AboutPage, mainLayout::kAboutText,
                               aboutText(host)));
    addContactPage(controls, host, form);
    addFeedbackPage(controls);
    addUsagePage(controls);
    addWindowParts(controls);
    return form;
}

}  // namespace pindora
