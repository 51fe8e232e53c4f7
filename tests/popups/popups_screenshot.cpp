// Shows each popup over a skinned window and saves a picture of the screen while it is open:
//   popups-screenshot <output directory>
// Meant for a look under Xvfb (QT_QPA_PLATFORM=xcb).

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "assets/assets.h"
#include "platform/codepage/codepage.h"
#include "platform/window/qt_window.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"
#include "platform/window/window_control.h"
#include "skin/message_box_model.h"
#include "skin/skin_frame.h"
#include "skin/skin_picker_model.h"
#include "skin/skin_state.h"

namespace {

using namespace pindora;

// Directory the pictures are saved to; main sets it from the first argument, or "." when there is
// none, before any timer can fire.
QString outputDirectory;

// After a moment, saves the screen as `name` and runs `then`. With a popup given, also saves
// the skinned window with the popup's picture laid over it by its alpha, as a compositing
// desktop shows it (a bare X server shows the transparent parts black).
void shootLater(const QString& name, std::function<void()> then, std::function<WindowHandle()> popup = {}) {
    // The 700 ms wait lets the popup opened right after this call show and paint before the grab.
    // The lambda copies name, then and popup because it runs after this function has returned.
    QTimer::singleShot(700, [name, then, popup] {
        // Window id 0 grabs the whole primary screen, so this picture shows the popup as the
        // display actually draws its alpha.
        QGuiApplication::primaryScreen()->grabWindow(0).save(outputDirectory + "/" + name);
        if (popup) {
            QWidget* skinned = widgetOf(skinState().skinWindow);
            // popup() is called only when the timer fires, because the popup's handle exists only
            // once the popup has opened.
            QWidget* shown = widgetOf(popup());
            if (skinned && shown) {
                QImage picture = skinned->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QPainter painter(&picture);
                // The popup's screen position is made relative to the skinned window's picture.
                // For example, a skinned window at (100, 100) and a popup at (300, 150) draw the
                // popup at (200, 50).
                painter.drawImage(shown->geometry().topLeft() - skinned->geometry().topLeft(), shown->grab().toImage());
                painter.end();
                QString composited = name;
                // For example, "message_box_tip.png" is saved a second time as
                // "message_box_tip_composited.png".
                composited.replace(".png", "_composited.png");
                picture.save(outputDirectory + "/" + composited);
            }
        }
        // `then` closes the popup that was just shot, so the call that opened it can return and
        // main's sequence can go on.
        then();
    });
}

// Sets only the three fields that choose the skin; each caller follows with a whole-window
// invalidate so the window repaints in the new skin.
void setSkin(int style, std::uint32_t color, int pictureId) {
    SkinState& skin = skinState();
    skin.skinStyle = style;
    skin.skinColor = color;
    skin.skinPictureId = pictureId;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    outputDirectory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The skin state is created before the SkinFrame and freed only after the inner block has
    // destroyed the frame and the widget.
    createSkinState();
    {
        SkinFrame frame;
        QWidget* widget = new QWidget;
        widget->setWindowFlag(Qt::FramelessWindowHint);
        widget->setWindowTitle(QString::fromUtf8("Pindora 头像精选"));
        widget->setGeometry(100, 100, 650, 560);
        const WindowHandle window = handleOf(widget);
        setSmallIcon(window, assetCopy("app/icon.png"));
        frame.attach(window, false);
        const char* labels[] = {"  首页", "关于我们", "联系我们", "提交BUG", "使用说明"};
        const char* icons[] = {"app/nav_home.png", "app/nav_about.png", "app/nav_contact.png", "app/nav_bug.png",
                               "app/nav_usage.png"};
        // The five labels and five icons are paired by index; each label is converted from UTF-8
        // to CP936 before it is added.
        for (int i = 0; i < 5; ++i) frame.addNavItem(utf8ToCp936(labels[i]), assetCopy(icons[i]));
        widget->show();

        // Sending Close to the message box ends it, which lets the showMessage call that opened it
        // return.
        auto closeBox = [] { sendMessage(messageBoxState().messageBoxWindow, Message::Close); };
        // The picker closes when it loses the focus, so a KillFocus message is enough to close it.
        auto closePicker = [] { sendMessage(skinPickerState().pickerWindow, Message::KillFocus); };
        auto openPicker = [&frame, window] {
            const ChromeRect& button = skinState().pickerButton.rect;
            // Presses 4 px inside the skin button's top-left corner, in window coordinates, just
            // as a real click on the button would.
            frame.onLeftButtonDown(packPosition(button.left + 4, button.top + 4));
            (void)window;
        };
        // Runs once the message loop has started. Each shot is scheduled before the call that
        // opens its popup, and that call returns only after the shot's close step has run.
        QTimer::singleShot(500, [&] {
            setSkin(2, 0xD5993A, 1);
            invalidate(window, std::nullopt, true);
            shootLater("message_box_tip.png", closeBox);
            frame.showMessage(utf8ToCp936("     如若遇到需要帮助，请点击     [联系我们] 或 点击 [使用说明]"), 0, 4, 1,
                              utf8ToCp936("提示："));
            setSkin(1, 0xD5993A, 4);
            invalidate(window, std::nullopt, true);
            shootLater("message_box_picture.png", closeBox);
            frame.showMessage(utf8ToCp936("请翻下一页,这已经是第一页了!!"), 1);
            setSkin(2, 0x00007E, 1);
            invalidate(window, std::nullopt, true);
            shootLater("message_box_dark.png", closeBox);
            frame.showMessage(utf8ToCp936("第一行\r\n第二行\r\n第三行\r\n第四行\r\n第五行"), 0, 3, 2);

            setSkin(1, 0xD5993A, 4);
            invalidate(window, std::nullopt, true);
            shootLater("picker_pictures.png", closePicker, [] { return skinPickerState().pickerWindow; });
            openPicker();
            setSkin(2, 0x3F0166, 4);
            invalidate(window, std::nullopt, true);
            // Moves the pointer to the screen's corner, away from the popup, before the second
            // picker opens.
            setCursorPosition({0, 0});
            shootLater("picker_colours.png", closePicker, [] { return skinPickerState().pickerWindow; });
            openPicker();
            // After the last shot, closing the window and posting quit make runMessageLoop return.
            widget->close();
            postQuit(0);
        });
        runMessageLoop();
        // The widget is deleted after the loop ends and before the frame goes out of scope at the
        // end of the block.
        delete widget;
    }
    freeSkinState();
    return 0;
}
