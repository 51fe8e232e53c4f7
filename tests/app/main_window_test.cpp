// The main window as start-up leaves it: controls, texts, the skin's navigation bar and notice.

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>

#include "app/app_state.h"
#include "app/info_texts.h"
#include "app/main_form.h"
#include "feed/feed_state.h"
#include "platform/codepage/codepage.h"
#include "platform/form/form_qt.h"
#include "platform/form/form_window_handle.h"
#include "skin/skin_state.h"
#include "tests/app/app_fixture.h"

namespace pindora {
namespace {

// Wraps a UTF-8 literal as a QString so that expectations can be compared directly with the texts
// Qt widgets return.
QString utf8(const char* text) { return QString::fromUtf8(text); }
// The text a label shows, as plain text with its blanks and line breaks.
QString shownText(const char* labelName) {
    // Looks the label up by its name after converting it to code page 936, the form the control
    // lookup is given here, and reads its raw text, which may hold markup.
    const QString text = static_cast<QLabel*>(controlWidget(findControl(utf8ToCp936(labelName))))->text();
    // fromHtml drops any markup and decodes entities. En spaces (U+2002) then become plain blanks
    // and Unicode line separators become '\n', so expectations can be written with ordinary spaces
    // and newlines.
    return QTextDocumentFragment::fromHtml(text)
        .toPlainText()
        .replace(QChar(0x2002), QLatin1Char(' '))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
}

using MainWindowTest = AppTest;

// Start-up layout: the frameless main window's place, title and icons, every control's rectangle,
// the radio and button texts, the host label, and the controls that have no widget of their own.
TEST_F(MainWindowTest, ControlsStandAtTheirPlacesWithTheirTexts) {
    QWidget* main = mainWindowWidget();
    EXPECT_EQ(main->geometry(), QRect(50, 50, 650, 667));
    EXPECT_EQ(main->windowTitle(), utf8(" Pindora v2.0"));
    EXPECT_TRUE(main->windowFlags() & Qt::FramelessWindowHint);
    // Both the 16 px and the 256 px icon must be among the sizes the window icon offers.
    const QList<QSize> iconSizes = main->windowIcon().availableSizes();
    EXPECT_TRUE(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(256, 256)));

    QWidget* tabs = controlWidget(named("高级选择夹1"));
    EXPECT_EQ(tabs->geometry(), QRect(10, 121, 630, 511));
    struct Place {
        const char* name;
        QRect rect;  // relative to the tab control for page children, else to the parent
    };
    // These rectangles are measured in the tab control's coordinates, so whatever page widget sits
    // between a control and the tabs does not change the expected numbers.
    const Place onPages[] = {
        {"图片框1", {6, 9, 200, 200}},      {"图片框2", {213, 9, 200, 200}},   {"图片框3", {422, 9, 200, 200}},
        {"图片框4", {6, 217, 200, 200}},    {"图片框5", {213, 218, 200, 200}}, {"图片框6", {422, 218, 200, 200}},
        {"分组框1", {7, 426, 287, 69}},     {"按钮5", {307, 443, 80, 32}},     {"按钮4", {403, 443, 80, 32}},
        {"透明标签3", {510, 471, 112, 32}}, {"编辑框1", {54, 95, 512, 248}},   {"分组框2", {94, 95, 432, 192}},
        {"分组框3", {134, 151, 376, 120}},  {"图片框7", {182, 343, 289, 55}},  {"分组框4", {54, 63, 512, 272}},
        {"透明标签2", {114, 362, 412, 45}},
    };
    for (const Place& place : onPages) {
        QWidget* widget = controlWidget(named(place.name));
        // The assertion ends the loop on a missing widget before mapTo would dereference a null
        // pointer.
        ASSERT_NE(widget, nullptr) << place.name;
        // mapTo gives the widget's top-left corner in the tab control's coordinates, and that is
        // paired with the widget's own size. For example, 图片框2 must sit at (213, 9) and measure
        // 200 x 200.
        EXPECT_EQ(QRect(widget->mapTo(tabs, QPoint(0, 0)), widget->size()), place.rect) << place.name;
    }
    // Controls inside group boxes are checked against geometry(), which is relative to their
    // direct parent.
    const Place inGroups[] = {
        {"单选框1", {7, 13, 80, 24}},      {"单选框2", {95, 13, 80, 24}}, {"单选框3", {191, 13, 80, 24}},
        {"单选框4", {95, 38, 80, 24}},     {"单选框5", {7, 38, 80, 24}},  {"单选框6", {191, 38, 80, 24}},
        {"标签1", {32, 40, 360, 136}},     {"标签2", {24, 40, 320, 64}},  {"标签3", {32, 40, 440, 200}},
        {"透明标签1", {213, 178, 80, 24}},
    };
    for (const Place& place : inGroups) {
        QWidget* widget = controlWidget(named(place.name));
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->geometry(), place.rect) << place.name;
    }
    // The pages: feed, about, contact, feedback with the banner, usage.
    EXPECT_EQ(controlWidget(named("图片框1"))->parentWidget(), controlWidget(named("按钮4"))->parentWidget());
    // The about text sits on a different page from the feed's controls.
    EXPECT_NE(controlWidget(named("编辑框1"))->parentWidget(), controlWidget(named("按钮4"))->parentWidget());

    // Expected texts of 单选框1 to 单选框6, in that order.
    const char* categories[] = {"男生头像", "女生头像", "情侣头像", "文字头像", "卡通头像", "其他头像"};
    for (int n = 1; n <= 6; ++n) {
        auto* radio = static_cast<QRadioButton*>(controlWidget(named(("单选框" + std::to_string(n)).c_str())));
        EXPECT_EQ(radio->text(), utf8(categories[n - 1]));
        // Only the first category is checked at start.
        EXPECT_EQ(radio->isChecked(), n == 1);
        // box(n) must resolve to the same widget as 图片框n for each n from 1 to 6.
        EXPECT_EQ(controlWidget(box(n)), controlWidget(named(("图片框" + std::to_string(n)).c_str())));
        EXPECT_EQ(controlWidget(box(n))->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(static_cast<QAbstractButton*>(controlWidget(named("按钮5")))->text(), utf8("上一页"));
    EXPECT_EQ(static_cast<QAbstractButton*>(controlWidget(named("按钮4")))->text(), utf8("下一页"));
    // The host label shows the host string exactly as the fixture gives it.
    EXPECT_EQ(static_cast<QLabel*>(controlWidget(named("透明标签4")))->text(), QString::fromStdString(host));
    // At least as wide as the layout made it; wider for a host that needs it.
    const QRect hostLabel = controlWidget(named("透明标签4"))->geometry();
    EXPECT_EQ(hostLabel.topLeft(), QPoint(95, 63));
    EXPECT_EQ(hostLabel.height(), 17);
    // Only the width may grow, so that a long host fits; the position and the 17 px height are
    // fixed.
    EXPECT_GE(hostLabel.width(), 98);
    EXPECT_EQ(controlWidget(named("透明标签4"))->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(pictureBytes(named("图片框7")).empty());  // the banner
    // These controls are only checked for existence, since no widget of theirs is examined.
    EXPECT_TRUE(named("通用对话框1").valid());
    EXPECT_TRUE(named("时钟1").valid());
    EXPECT_TRUE(named("超文本浏览框1").valid());
}

// A resize below the layout's size is clamped to 650 x 667, while a larger one is kept exactly.
TEST_F(MainWindowTest, TheWindowIsNeverSmallerThanItsLayout) {
    QWidget* window = mainWindowWidget();
    ASSERT_NE(window, nullptr);
    window->resize(154, 166);
    EXPECT_EQ(window->size(), QSize(650, 667));
    window->resize(800, 700);
    EXPECT_EQ(window->size(), QSize(800, 700));
}

// Checks the information texts against their expected wording, allowing only for the host, which
// is inserted into the about and contact texts.
TEST_F(MainWindowTest, InformationTextsAreExact) {
    const QString about = static_cast<QPlainTextEdit*>(controlWidget(named("编辑框1")))->toPlainText();
    EXPECT_TRUE(about.startsWith(utf8("关于我们：\n\n        Valdren综合社区拥有一个强大的管理团队")));
    // The about text ends with the host, followed by fixed trailing blanks and line breaks.
    EXPECT_TRUE(about.endsWith(utf8("                    Valdren综合社区     ") + QString::fromStdString(host) +
                               "\n \n\n         "));
    // A one-character host lengthens the about text by exactly one, so the host is inserted once
    // and verbatim.
    EXPECT_EQ(aboutText("h").size(), aboutText("").size() + 1);

    // The contact text goes through shownText, so its blanks and line breaks can be matched
    // literally.
    const QString contact = shownText("标签1");
    // The blank for the host: at least the 15 blanks the layout was made with.
    EXPECT_TRUE(QRegularExpression(utf8("^\n\n联系我们（ {15,}）\n\n     Email：")).match(contact).hasMatch())
        << contact.toStdString();
    EXPECT_TRUE(contact.endsWith(utf8("\n\n 您有好的意见或者建议欢迎投稿至邮箱，我们会在24小时内处理。 ")));
    EXPECT_EQ(
        shownText("标签2"),
        utf8(
            "每一个软件都在用心在写，时刻站在用户体验的角度出发。\n\n如若您觉得那里不够满足您的需求，请随时与我们联系"));
    const QString usage = shownText("标签3");
    EXPECT_TRUE(usage.startsWith(utf8("1：选择头像类型(鼠标点击头像类型下的“男生头像”、“情侣头像”等)\n\n2：")));
    EXPECT_TRUE(usage.endsWith(utf8("发布流程：注册社区账号 - 发贴 - 发布您喜爱的头像 - 点击确定 - 软件内自动收录")));
    EXPECT_EQ(static_cast<QLabel*>(controlWidget(named("透明标签2")))->text(),
              utf8("每一个头像内含有数十个头像，也许有更好看的头像等着你，点击查看"));
}

// Window creation alone, with no click, starts the first load, fills the skin's navigation bar and
// sets the notice.
TEST_F(MainWindowTest, CreatedHandlerFillsTheSkinAndStartsTheFirstLoad) {
    // The first load: 男生头像 (type 132), page 1, without any click.
    EXPECT_TRUE(waitForPage(132, 1));
    // Exactly one page has been requested, which shows that no second load started.
    EXPECT_EQ(listPagesServed(), (std::vector<std::pair<int, int>>{{132, 1}}));
    EXPECT_EQ(feedState().currentPage(), 1);

    const SkinState& skin = skinState();
    // The skin is bound to the main window's own handle.
    EXPECT_EQ(skin.skinWindow, windowHandleOf(window));
    ASSERT_EQ(skin.navItems.size(), 5u);
    const char* texts[] = {"  首页", "关于我们", "联系我们", "提交BUG", "使用说明"};
    // The skin stores its item texts in code page 936, so the expectations are converted before
    // comparing.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(skin.navItems[i].text, utf8ToCp936(texts[i]));
    // The first item, the home page, starts out selected.
    EXPECT_EQ(skin.navItems[0].state, StateSelected);
    EXPECT_EQ(appState().skin->noticeText(), noticeText(host));
    EXPECT_TRUE(appState().skin->noticeText().ends_with(host));

    // The hidden web view has fetched the forum's home page.
    EXPECT_TRUE(waitUntil([this] {
        // requests() is re-read on each poll, and any request for "/" satisfies the wait.
        const auto requests = forum.requests();
        return std::any_of(requests.begin(), requests.end(), [](const auto& r) { return r.target == "/"; });
    }));
}

// The runs of columns of the widget's picture that hold strokes (dark or coloured on light or
// transparent), within rows [top, bottom), as [first, last] pairs.
std::vector<std::pair<int, int>> inkRuns(QWidget* widget, int top, int bottom) {
    // grab renders the widget off-screen, and converting to ARGB32 makes pixel() carry alpha for
    // the ink test.
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        // Rows are clipped to the picture's height, and the scan of a column stops at its first
        // ink pixel.
        for (int y = std::max(top, 0); y < std::min(bottom, picture.height()) && !ink; ++y) {
            const QRgb pixel = picture.pixel(x, y);
            // Ink means mostly opaque and dark. Opaque black (gray 0) counts, while opaque white
            // (gray 255) and any pixel with alpha up to 128 do not.
            ink = qAlpha(pixel) > 128 && qGray(pixel) < 170;
        }
        if (!ink) continue;
        // A column next to the end of the last run extends it. Ink in columns 3, 4, 5 and 8 gives
        // [3, 5] and [8, 8].
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// Runs without the fixture and builds a window for each of a short, a typical and a long host.
TEST(ContactPage, TheHostShowsWholeBetweenTheParentheses) {
    for (const char* host : {"127.0.0.1:8380", "h:1", "forum.valdren-community.example:8380"}) {
        createMainWindow(mainFormDescription(host));
        QWidget* text = controlWidget(findControl(utf8ToCp936("标签1")));
        auto* hostLabel = static_cast<QLabel*>(controlWidget(findControl(utf8ToCp936("透明标签4"))));
        ASSERT_TRUE(text && hostLabel) << host;
        // In the group box's pixels: the strokes of the line "联系我们（ ... ）" beside the host label,
        // whose last run is "）" and the run before it the end of "（"; and the host's strokes.
        const int top = hostLabel->y() - text->y();
        // The band of the text widget's rows that lies level with the host label, starting at the
        // label's top relative to the text widget.
        const std::vector<std::pair<int, int>> line = inkRuns(text, top, top + hostLabel->height());
        const std::vector<std::pair<int, int>> shown = inkRuns(hostLabel, 0, hostLabel->height());
        ASSERT_GE(line.size(), 2u) << host;
        ASSERT_FALSE(shown.empty()) << host;
        // open is the right edge of the second-to-last run and close the left edge of the last
        // run. Both are moved into the same parent coordinates as the host's edges by adding the
        // widgets' x offsets.
        const int open = text->x() + line[line.size() - 2].second;
        const int close = text->x() + line.back().first;
        const int hostLeft = hostLabel->x() + shown.front().first;
        const int hostRight = hostLabel->x() + shown.back().second;
        EXPECT_LT(open, hostLeft) << host;
        EXPECT_LT(hostRight, close) << host;
        // Nothing of the host is cut off or wrapped.
        EXPECT_GE(hostRight - hostLeft + 3, hostLabel->fontMetrics().horizontalAdvance(QString::fromUtf8(host)))
            << host;
    }
    // Only one window is destroyed, after the last host.
    destroyMainWindow();
}

}  // namespace
}  // namespace pindora
