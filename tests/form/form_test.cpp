/*
 * Checks control lookup by name and tag, radio-button grouping, picture storage and writes from
 * worker threads on a window of three tagged picture boxes and a group box holding three radio
 * buttons, the first checked. Each FormTest builds the window in SetUp and destroys it in
 * TearDown. Writes from another thread are visible to that thread at once but reach the Qt widgets
 * only when the window thread processes events, and they are dropped once the window is gone. A
 * separate test checks that startThread and waitForThreads run and join every thread.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QRadioButton>

#include <thread>

#include "platform/codepage/codepage.h"
#include "platform/form/form.h"
#include "platform/form/form_qt.h"
#include "platform/form/picture_box.h"
#include "tests/support/form_description.h"
#include "tests/support/waiting.h"

namespace pindora {
namespace {

// A 200 x 200 control that shows its name, with a tag and a checked state.
ControlDescription tagged(ControlKind kind, const char* name, const char* parent, const char* tag = "",
                          bool checked = false) {
    // Every control sits at (0, 0), 200 x 200, with its own name as its text.
    ControlDescription description = control(kind, name, parent, 0, 0, 200, 200, name);
    description.tag = tag;
    description.checked = checked;
    return description;
}

class FormTest : public testing::Test {
protected:
    void SetUp() override {
        FormDescription form = mainSizedForm("测试");
        form.controls = {
            tagged(ControlKind::PictureBox, "图片框1", "", "1"),
            tagged(ControlKind::PictureBox, "图片框2", "", " 02 "),
            tagged(ControlKind::PictureBox, "图片框7", "", "7x"),
            tagged(ControlKind::GroupBox, "分组框1", ""),
            tagged(ControlKind::RadioButton, "单选框1", "分组框1", "", true),
            tagged(ControlKind::RadioButton, "单选框2", "分组框1"),
            tagged(ControlKind::RadioButton, "单选框3", "分组框1"),
        };
        window = createMainWindow(form);
    }
    void TearDown() override { destroyMainWindow(); }

    static ControlRef named(const char* name) { return findControl(utf8ToCp936(name)); }

    ControlRef window;
};

TEST_F(FormTest, FindsControlsByFormNameAndNumericTag) {
    ASSERT_TRUE(window.valid());
    const ControlRef box1 = named("图片框1");
    ASSERT_TRUE(box1.valid());
    EXPECT_EQ(box1.window, window.window);
    EXPECT_EQ(findControlByTag(1), box1);
    EXPECT_EQ(findControlByTag(2), named("图片框2"));  // " 02 " read as a number
    EXPECT_FALSE(findControlByTag(7).valid());         // "7x" is not a number
    EXPECT_FALSE(findControlByTag(0).valid());         // an empty tag is no number either
    EXPECT_FALSE(named("图片框9").valid());
    // An empty parent name places the control directly on the main window.
    EXPECT_EQ(controlWidget(box1)->parentWidget(), mainWindowWidget());
    EXPECT_EQ(controlWidget(named("单选框2"))->parentWidget(), controlWidget(named("分组框1")));
}

TEST_F(FormTest, RadioButtonsFormOneGroupAndFollowClicks) {
    const ControlRef first = named("单选框1"), second = named("单选框2"), third = named("单选框3");
    EXPECT_TRUE(isChecked(first));
    EXPECT_FALSE(isChecked(second));

    // click() emits the same signals a user's click does, so isChecked must follow it.
    static_cast<QRadioButton*>(controlWidget(third))->click();  // the user's click
    EXPECT_TRUE(isChecked(third));
    EXPECT_FALSE(isChecked(first));

    // On the window thread the widget changes at once, and checking one radio button unchecks the
    // other two.
    setChecked(second, true);
    EXPECT_TRUE(static_cast<QRadioButton*>(controlWidget(second))->isChecked());
    EXPECT_FALSE(isChecked(third));

    // Unchecking the checked button leaves the group with no button checked.
    setChecked(second, false);  // none checked
    EXPECT_FALSE(static_cast<QRadioButton*>(controlWidget(second))->isChecked());
    EXPECT_FALSE(isChecked(first) || isChecked(second) || isChecked(third));
}

TEST_F(FormTest, PictureReadsBackTheSameBytes) {
    const ControlRef box = named("图片框1");
    // The bytes are not a picture; pictureBytes still returns exactly what was stored.
    const Bytes junk = {0x00, 0xFF, 0x10, 0x00, 0x7F};
    setPicture(box, junk);
    EXPECT_EQ(pictureBytes(box), junk);
    setPicture(box, {});
    EXPECT_TRUE(pictureBytes(box).empty());
    // A control that is not a picture box holds no picture bytes.
    EXPECT_TRUE(pictureBytes(named("单选框1")).empty());  // not a picture box
}

TEST_F(FormTest, WorkerWritesReachTheWidgetsThroughTheWindowThread) {
    const ControlRef box = named("图片框2"), radio = named("单选框3");
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
    std::thread worker([&] {
        setPicture(box, gif);
        setChecked(radio, true);
        // The worker reads its own writes at once, before the window thread has caught up.
        EXPECT_EQ(pictureBytes(box), gif);
        EXPECT_TRUE(isChecked(radio));
        EXPECT_FALSE(isChecked(named("单选框1")));
    });
    // The window thread is busy joining the worker: nothing the worker does may wait for it.
    worker.join();
    auto* button = static_cast<QRadioButton*>(controlWidget(radio));
    // Right after the join the widget is still unchecked, because the worker's update is only
    // queued.
    EXPECT_FALSE(button->isChecked());
    // Running the queue applies the update, and the radio group then clears the first button.
    EXPECT_TRUE(processEventsUntil([&] { return button->isChecked(); }));
    EXPECT_FALSE(static_cast<QRadioButton*>(controlWidget(named("单选框1")))->isChecked());
    EXPECT_TRUE(isChecked(radio));
}

TEST_F(FormTest, WritesToADestroyedWindowAreDropped) {
    const ControlRef box = named("图片框1");
    std::thread worker([&] { setPicture(box, {1, 2, 3}); });
    worker.join();
    destroyMainWindow();  // with the update still queued
    // The update queued by the worker runs here against a window that no longer exists and must be
    // dropped.
    QCoreApplication::processEvents();
    setPicture(box, {4});
    EXPECT_TRUE(pictureBytes(box).empty());
    EXPECT_FALSE(findControl(utf8ToCp936("图片框1")).valid());
}

TEST(FormThreads, StartedThreadsRunAndAreJoined) {
    std::atomic<int> ran{0};
    // Each of the eight threads increments once, and waitForThreads joins them all, so exactly 8
    // is read.
    for (int i = 0; i < 8; ++i) startThread([&ran] { ran.fetch_add(1); });
    waitForThreads();
    EXPECT_EQ(ran.load(), 8);
}

}  // namespace
}  // namespace pindora
