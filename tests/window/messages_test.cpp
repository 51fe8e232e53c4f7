// Subclassing, the event-to-message translation, sending, posting and nested loops.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <thread>

#include "platform/window/qt_window.h"
#include "platform/window/window_control.h"
#include "tests/window/recorder.h"

namespace pindora {
namespace {

// A widget that counts the presses its own handler sees: the toolkit's own handling.
class CountingWidget : public QWidget {
public:
    // Counts only in the widget's own press handler, so it sees just the presses that the
    // procedure chain lets through to the toolkit.
    int ownPresses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++ownPresses;
        QWidget::mousePressEvent(event);
    }
};

// x comes back as its low 16 bits unsigned, so -1 reads as 65535 and -5 as 65531, while y keeps
// its sign.
TEST(PackedPosition, XIsTheLowHalfUnsignedAndYTheHighHalfWithSign) {
    struct Case {
        int x, y, expectX, expectY;
    } cases[] = {
        {10, 20, 10, 20},    {0, 0, 0, 0},         {-1, -1, 65535, -1},
        {-5, 30, 65531, 30}, {640, -30, 640, -30}, {32767, 32767, 32767, 32767},
    };
    for (const Case& c : cases) {
        LParam packed = packPosition(c.x, c.y);
        EXPECT_EQ(packedX(packed), c.expectX) << c.x << "," << c.y;
        EXPECT_EQ(packedY(packed), c.expectY) << c.x << "," << c.y;
    }
    // y = 2 goes in the high half, giving 0x00020000; adding x = 3 in the low half gives
    // 0x00020003.
    EXPECT_EQ(packPosition(3, 2), 0x00020003);
}

TEST(Subclass, RealMouseEventsArriveAsMessagesWithPackedPositions) {
    RecordingProcedure recorder;
    QWidget widget;
    const WindowHandle window = showWindow(widget, 200, 100);
    recorder.subclass(window);

    // Five synthetic events go through the toolkit; each must reach the subclassed procedure as
    // one message, in the same order.
    sendMouse(&widget, QEvent::MouseMove, {5, 6}, Qt::NoButton, Qt::NoButton);
    sendMouse(&widget, QEvent::MouseButtonPress, {7, 8}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&widget, QEvent::MouseButtonRelease, {7, 8}, Qt::LeftButton, Qt::NoButton);
    sendMouse(&widget, QEvent::MouseButtonDblClick, {7, 8}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&widget, QEvent::MouseButtonPress, {150, 90}, Qt::RightButton, Qt::RightButton);

    std::vector<Message> expected = {Message::MouseMove, Message::LeftDown, Message::LeftUp, Message::LeftDoubleClick,
                                     Message::RightDown};
    std::vector<Message> mouse;
    // Keeps only messages in the range MouseMove..RightDown, so nothing else the window receives
    // meanwhile upsets the comparison.
    for (Message m : recorder.messages()) {
        if (m >= Message::MouseMove && m <= Message::RightDown) mouse.push_back(m);
    }
    EXPECT_EQ(mouse, expected);
    const Received* down = recorder.last(Message::LeftDown);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(packedX(down->lParam), 7);
    EXPECT_EQ(packedY(down->lParam), 8);
    // wParam carries the buttons held at the moment of the event.
    EXPECT_EQ(down->wParam, WParam{LeftButtonHeld});
    const Received* right = recorder.last(Message::RightDown);
    EXPECT_EQ(packedX(right->lParam), 150);
    EXPECT_EQ(packedY(right->lParam), 90);
}

TEST(Subclass, TheToolkitHandlesAnEventOnlyWhenTheChainReachesTheDefault) {
    // second subclasses last, so it is called first and passes each message on to first, which
    // passes it on to the window's earlier procedure.
    RecordingProcedure first, second;
    CountingWidget widget;
    widget.resize(100, 100);
    widget.show();
    WindowHandle window = handleOf(&widget);

    // subclassWindow returns the procedure it replaces, so second.next is first's procedure and
    // first.next is the one the window had before.
    first.subclass(window);
    second.subclass(window);

    sendMouse(&widget, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(second.count(Message::LeftDown), 1);
    EXPECT_EQ(first.count(Message::LeftDown), 1);
    // The press reached the widget's own handler once, at the end of the chain.
    EXPECT_EQ(widget.ownPresses, 1);

    // The newest procedure keeps the press to itself: neither the older one nor the widget sees it.
    second.passOn = false;
    sendMouse(&widget, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(second.count(Message::LeftDown), 2);
    EXPECT_EQ(first.count(Message::LeftDown), 1);
    EXPECT_EQ(widget.ownPresses, 1);

    // Undoing both subclassings, newest first, gives the widget its own handling back.
    subclassWindow(window, second.next);
    sendMouse(&widget, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(second.count(Message::LeftDown), 2);
    EXPECT_EQ(first.count(Message::LeftDown), 2);
    // Putting back first.next restores the window's original procedure. ownPresses reaches 3: the
    // first press, the one after second was removed, and this one.
    subclassWindow(window, first.next);
    sendMouse(&widget, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(first.count(Message::LeftDown), 2);
    EXPECT_EQ(widget.ownPresses, 3);
}

TEST(Subclass, MouseLeaveComesOnlyAfterARequestAndOncePerRequest) {
    RecordingProcedure recorder;
    QWidget widget;
    widget.show();
    WindowHandle window = handleOf(&widget);
    recorder.subclass(window);
    QEvent leave(QEvent::Leave);

    QApplication::sendEvent(&widget, &leave);
    EXPECT_EQ(recorder.count(Message::MouseLeave), 0);
    // One request yields one MouseLeave, even though two Leave events follow it.
    requestLeaveNotice(window);
    QApplication::sendEvent(&widget, &leave);
    QApplication::sendEvent(&widget, &leave);
    EXPECT_EQ(recorder.count(Message::MouseLeave), 1);
}

TEST(Subclass, SizeNoticesTellRestoredAndMaximised) {
    RecordingProcedure recorder;
    QWidget widget;
    const WindowHandle window = showWindow(widget, 300, 200);
    recorder.subclass(window);

    // A resize by the program gives a Size notice with Restored in wParam and the new 320 x 210
    // packed into lParam like a position.
    widget.resize(320, 210);
    const Received* size = recorder.last(Message::Size);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->wParam, static_cast<WParam>(SizeKind::Restored));
    EXPECT_EQ(packedX(size->lParam), 320);
    EXPECT_EQ(packedY(size->lParam), 210);

    // The system command's default handling maximises; the notice says so.
    sendMessage(window, Message::SystemCommand, static_cast<WParam>(SystemCommand::Maximise));
    // The state change may arrive through events, so they are processed before the state and the
    // last Size notice are read.
    QApplication::processEvents();
    EXPECT_EQ(windowState(window), WindowState::Maximised);
    size = recorder.last(Message::Size);
    EXPECT_EQ(size->wParam, static_cast<WParam>(SizeKind::Maximised));

    sendMessage(window, Message::SystemCommand, static_cast<WParam>(SystemCommand::Restore));
    QApplication::processEvents();
    EXPECT_EQ(windowState(window), WindowState::Normal);
    EXPECT_EQ(recorder.last(Message::Size)->wParam, static_cast<WParam>(SizeKind::Restored));
}

TEST(Subclass, AMaximisedWindowMovedByTheProgramStaysMaximisedUntilRestored) {
    RecordingProcedure recorder;
    // Rect holds left, top, right and bottom, so this 300 x 200 geometry at (50, 50) reads back as
    // {50, 50, 350, 250}.
    QWidget widget(nullptr, Qt::FramelessWindowHint);
    widget.setGeometry(50, 50, 300, 200);
    widget.show();
    WindowHandle window = handleOf(&widget);
    recorder.subclass(window);

    maximiseWindow(window);
    QApplication::processEvents();
    // The program's move keeps the maximised state, and the Size notice reports the new 500 x 400
    // as maximised.
    moveWindow(window, Rect{0, 0, 500, 400});  // kept clear of a taskbar, as the skin does
    QApplication::processEvents();
    EXPECT_EQ(windowState(window), WindowState::Maximised);
    const Received* size = recorder.last(Message::Size);
    EXPECT_EQ(size->wParam, static_cast<WParam>(SizeKind::Maximised));
    EXPECT_EQ(packedX(size->lParam), 500);
    EXPECT_EQ(packedY(size->lParam), 400);

    restoreWindow(window);
    QApplication::processEvents();
    EXPECT_EQ(windowState(window), WindowState::Normal);
    EXPECT_EQ(recorder.last(Message::Size)->wParam, static_cast<WParam>(SizeKind::Restored));
    // Restoring brings back the geometry from before maximising, not the 500 x 400 the program set
    // while maximised.
    EXPECT_EQ(windowRect(window), (Rect{50, 50, 350, 250}));
}

TEST(Messages, SendCallsTheProcedureAndReturnsItsResult) {
    QWidget widget;
    WindowHandle window = handleOf(&widget);
    // Replaces the window's procedure outright: a User message returns wParam + lParam, here 40 +
    // 2 = 42.
    subclassWindow(window, [](WindowHandle, Message message, WParam wParam, LParam lParam) -> MessageResult {
        return message == Message::User ? static_cast<MessageResult>(wParam) + lParam : 0;
    });
    EXPECT_EQ(sendMessage(window, Message::User, 40, 2), 42);
    // A zero handle names no window; the send returns 0.
    EXPECT_EQ(sendMessage(0, Message::User, 40, 2), 0);
}

TEST(Messages, EnableAndDeactivationNoticesReachTheProcedure) {
    RecordingProcedure recorder;
    QWidget widget;
    widget.show();
    WindowHandle window = handleOf(&widget);
    recorder.subclass(window);
    widget.setEnabled(false);
    ASSERT_NE(recorder.last(Message::Enable), nullptr);
    // Disabling gives an Enable notice with wParam 0, and enabling gives one with 1.
    EXPECT_EQ(recorder.last(Message::Enable)->wParam, 0u);
    widget.setEnabled(true);
    EXPECT_EQ(recorder.last(Message::Enable)->wParam, 1u);
    // A window deactivation arrives as KillFocus, once for one event.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&widget, &deactivate);
    EXPECT_EQ(recorder.count(Message::KillFocus), 1);
}

TEST(Messages, DestroyIsSentOnceAndTheHandleDies) {
    // The recorders' procedures point back at them, so both are declared before the widgets they
    // watch.
    RecordingProcedure otherRecorder;
    RecordingProcedure recorder;
    auto* widget = new QWidget;
    widget->show();
    WindowHandle window = handleOf(widget);
    recorder.subclass(window);
    // A close request's default handling destroys the window.
    sendMessage(window, Message::Close);
    EXPECT_EQ(recorder.count(Message::Destroy), 1);
    // The handle is dead right after the close, even though the QWidget itself is freed only later
    // by a deferred delete.
    EXPECT_FALSE(isWindow(window));
    // Runs the deferred delete that frees the widget; no second Destroy may come of it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(recorder.count(Message::Destroy), 1);

    // A widget deleted by Qt still gives its procedure Destroy.
    auto* other = new QWidget;
    WindowHandle otherWindow = handleOf(other);
    otherRecorder.subclass(otherWindow);
    // other was never shown; a plain delete must still reach its procedure.
    delete other;
    EXPECT_EQ(otherRecorder.count(Message::Destroy), 1);
    EXPECT_FALSE(isWindow(otherWindow));
}

TEST(MessageLoop, RunsPostedMessagesUntilAQuitAndNestedLoopsQuitInnermostFirst) {
    QWidget widget;
    WindowHandle window = handleOf(&widget);
    std::vector<std::string> events;
    subclassWindow(window, [&](WindowHandle, Message message, WParam wParam, LParam) -> MessageResult {
        if (message != Message::User) return 0;
        events.push_back("message " + std::to_string(wParam));
        if (wParam == 1) {
            // Posted messages are taken in order, so the inner loop handles User 2 before the quit
            // with 5 that ends it. The quit with 9 is posted only after the inner loop has
            // returned, and it ends the outer loop.
            postMessage(window, Message::User, 2);
            postQuit(5);
            int inner = runMessageLoop();
            events.push_back("inner ended " + std::to_string(inner));
            postQuit(9);
        }
        return 0;
    });
    postMessage(window, Message::User, 1);
    int outer = runMessageLoop();
    EXPECT_EQ(outer, 9);
    std::vector<std::string> expected = {"message 1", "message 2", "inner ended 5"};
    EXPECT_EQ(events, expected);
}

TEST(MessageLoop, TwoQuitsTakenInOneTurnEndTheNestedLoopAndTheOneAroundIt) {
    // A window destroyed while a popup's loop runs posts one quit for the popup and one for the
    // program; both arrive before the popup's loop has returned.
    QWidget widget;
    WindowHandle window = handleOf(&widget);
    int inner = -1;
    subclassWindow(window, [&](WindowHandle, Message message, WParam, LParam) -> MessageResult {
        if (message != Message::User) return 0;
        // Both quits are queued before the inner loop starts. The inner loop must return on the
        // first (3) and leave the second (4) for the loop around it.
        postQuit(3);
        postQuit(4);
        inner = runMessageLoop();
        return 0;
    });
    bool timedOut = false;
    // A guard that ends a loop that never sees its quit, through Qt with -1, and marks the test as
    // timed out.
    QTimer::singleShot(5000, [&] {
        timedOut = true;
        QCoreApplication::exit(-1);
    });
    postMessage(window, Message::User);
    const int outer = runMessageLoop();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(inner, 3);
    EXPECT_EQ(outer, 4);
}

TEST(Messages, AWindowDestroyedInsideANestedLoopLivesUntilItsOwnEventIsDone) {
    // A click runs a popup's loop; inside it the window is destroyed (its close button). The
    // widget must outlive the click's own delivery, which resumes after the loop.
    QPointer<QWidget> widget = new QWidget;
    widget->resize(100, 100);
    widget->show();
    const WindowHandle window = handleOf(widget);
    bool aliveAfterLoop = false;
    subclassWindow(window, [&](WindowHandle, Message message, WParam, LParam) -> MessageResult {
        if (message == Message::LeftUp) {
            // The destroy happens in a nested loop run from the LeftUp handler, which itself runs
            // inside the delivery of the release event.
            postMessage(window, Message::User);
            runMessageLoop();
            // The QPointer turns null once the QWidget is deleted, so this records whether the
            // widget outlived the nested loop.
            aliveAfterLoop = !widget.isNull();
        } else if (message == Message::User) {
            destroyWindow(window);
        } else if (message == Message::Destroy) {
            // The Destroy notice ends the nested loop.
            postQuit(0);
        }
        return 0;
    });
    sendMouse(widget, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(aliveAfterLoop);
    EXPECT_FALSE(isWindow(window));
    // The deferred delete runs only here, after the release's delivery has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());  // freed once nothing of it runs any more
}

TEST(Subclass, APressAChildControlLeavesUnhandledIsNoMessageOfTheParent) {
    RecordingProcedure recorder;
    QWidget parent;
    parent.resize(200, 200);
    auto* child = new QWidget(&parent);  // a plain widget ignores presses: Qt hands them to the parent
    child->setGeometry(50, 50, 100, 100);
    parent.show();
    recorder.subclass(handleOf(&parent));

    // The child leaves these presses unhandled and Qt passes them up to the parent, but none may
    // become a message of the parent.
    sendMouse(child, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(child, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    sendMouse(child, QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(child, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(recorder.count(Message::LeftDown), 0);
    EXPECT_EQ(recorder.count(Message::LeftUp), 0);
    EXPECT_EQ(recorder.count(Message::LeftDoubleClick), 0);
    EXPECT_EQ(recorder.count(Message::RightDown), 0);

    // A press of the parent's own, released over the child, is the parent's from start to end.
    sendMouse(&parent, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    // The release at (60, 60) lies over the child, which spans 50..150, but the press began on the
    // parent, so both count as the parent's.
    sendMouse(&parent, QEvent::MouseButtonRelease, {60, 60}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(recorder.count(Message::LeftDown), 1);
    EXPECT_EQ(recorder.count(Message::LeftUp), 1);
}

TEST(MessageLoop, AMessagePostedFromAnotherThreadIsHandledOnTheWindowThread) {
    QWidget widget;
    WindowHandle window = handleOf(&widget);
    std::thread::id handledOn;
    subclassWindow(window, [&](WindowHandle, Message message, WParam wParam, LParam) -> MessageResult {
        if (message == Message::User && wParam == 7) {
            handledOn = std::this_thread::get_id();
            postQuit(0);
        }
        return 0;
    });
    QTimer guard;  // ends the loop should the message never come
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { postQuit(1); });
    guard.start(5000);
    // postMessage is called from a worker thread. The handler records the thread it ran on, which
    // must be the test's own thread running the loop.
    std::thread worker([window] { postMessage(window, Message::User, 7); });
    // 0 can come only from the handler's quit; the guard's quit would give 1.
    EXPECT_EQ(runMessageLoop(), 0);
    worker.join();
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace pindora
