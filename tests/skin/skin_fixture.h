#pragma once
// A real frameless window wearing the skin, with a recording procedure below the skin (the
// window's previous procedure) and one above it (to count the paints that reach the skin).

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/window/painting.h"
#include "platform/window/qt_window.h"
#include "platform/window/window.h"
#include "platform/window/window_control.h"
#include "skin/skin_frame.h"
#include "skin/skin_state.h"
#include "tests/support/recording_procedure.h"

namespace pindora {

class SkinWindowTest : public ::testing::Test {
protected:
    static constexpr int W = 650;
    static constexpr int H = 667;

    void SetUp() override {
        createSkinState();
        widget = new QWidget;
        widget->setWindowFlag(Qt::FramelessWindowHint);
        widget->setWindowTitle("Skin");
        widget->setGeometry(40, 40, W, H);
        window = handleOf(widget);
        below.subclass(window);
        skin = std::make_unique<SkinFrame>();
        skin->attach(window);
        widget->show();
        QApplication::processEvents();
        below.received.clear();
    }

    void TearDown() override {
        skin.reset();
        delete widget.data();
        QApplication::processEvents();
        freeSkinState();
    }

    // Puts a recorder above the skin, so that it sees every message the window gets first.
    void watchFromAbove() { above.subclass(window); }

    MessageResult send(Message message, int x, int y) { return sendMessage(window, message, 0, packPosition(x, y)); }

    void addItems(int count) {
        for (int n = 1; n <= count; ++n) skin->addNavItem("item", {});
    }

    std::vector<Message> belowMessages() const { return below.messages(); }

    ChromeButton& button(int n) { return skinState().systemButtons.at(n - 1); }

    QPointer<QWidget> widget;
    WindowHandle window = 0;
    RecordingProcedure below;
    RecordingProcedure above;
    std::unique_ptr<SkinFrame> skin;
};

}  // namespace pindora
