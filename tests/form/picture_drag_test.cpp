// Dragging a picture out of a picture box, driven by mouse events. The offscreen platform ends
// every drag at once, without a drop: what the drag writes is checked here, what a drop target
// receives in the end-to-end tests.

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QWidget>

#include <optional>
#include <string_view>

#include "platform/codepage/codepage.h"
#include "platform/form/form.h"
#include "platform/form/form_qt.h"
#include "platform/form/picture_drag.h"
#include "tests/support/form_description.h"
#include "tests/support/pictures.h"
#include "tests/support/waiting.h"

namespace pindora {
namespace {

// The local point is derived from the global one so both agree. The button is always the left one,
// and held gives the buttons down after the event, empty for a release.
void sendMouse(QWidget* to, QEvent::Type type, QPoint globalAt, Qt::MouseButtons held) {
    const QPointF local = to->mapFromGlobal(QPointF(globalAt));
    QMouseEvent event(type, local, QPointF(globalAt), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

class PictureDragTest : public testing::Test {
protected:
    // A 100 x 100 picture box counts its clicks through LeftPress. Its drag source counts each
    // time it is asked and, while offer is true, offers the box's current bytes under fileName.
    void SetUp() override {
        FormDescription form = mainSizedForm("拖动");
        form.controls = {control(ControlKind::PictureBox, "图片框1", "", 10, 10, 100, 100)};
        createMainWindow(form);
        box = findControl(utf8ToCp936("图片框1"));
        setEventHandler(box, FormEvent::LeftPress, [this](ControlRef) { ++clicks; });
        setDragSource(box, [this](ControlRef source) -> std::optional<DraggedPicture> {
            ++asked;
            if (!offer) return std::nullopt;
            return DraggedPicture{pictureBytes(source), fileName};
        });
        showMainWindow();
        // Drags need the box on screen, so the setup waits until it is visible.
        ASSERT_TRUE(processEventsUntil([this] { return widget()->isVisible(); }));
    }
    void TearDown() override { destroyMainWindow(); }

    QWidget* widget() const { return controlWidget(box); }
    QPoint boxPoint(int x, int y) const { return widget()->mapToGlobal(QPoint(x, y)); }

    // Presses the box, moves the pointer `distance` to the right with the button held and lets
    // it go there.
    void pressMoveRelease(int distance) {
        const QPoint start = boxPoint(40, 40);
        sendMouse(widget(), QEvent::MouseButtonPress, start, Qt::LeftButton);
        sendMouse(widget(), QEvent::MouseMove, start + QPoint(distance, 0), Qt::LeftButton);
        sendMouse(widget(), QEvent::MouseButtonRelease, start + QPoint(distance, 0), {});
    }
    // The files the drags have left in the run's drag folder.
    static QStringList draggedFiles() { return QDir(dragFolderPath()).entryList(QDir::Files); }
    // A file that cannot be opened yields empty bytes, which no expected picture equals.
    static QByteArray fileBytes(const QString& name) {
        QFile file(QDir(dragFolderPath()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ControlRef box;
    int clicks = 0;
    int asked = 0;
    bool offer = true;
    // Base name of the dragged file; the extension is added from the bytes' format.
    Text fileName = "thread-1234";
};

TEST_F(PictureDragTest, WritesTheBytesToAPrivateFileNamedWithTheirRealFormat) {
    struct Case {
        const char* format;
        const char* mimeType;
        const char* fileName;
    };
    // The extension follows the sniffed format: PNG gives .png, JPEG gives .jpg, GIF gives .gif.
    const Case cases[] = {{"PNG", "image/png", "thread-1234.png"},
                          {"JPEG", "image/jpeg", "thread-1234.jpg"},
                          {"GIF", "image/gif", "thread-1234.gif"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // GIF uses the animated picture from the test support; the other formats use an 8 x 6
        // image encoded in that format.
        const Bytes picture = std::string_view(c.format) == "GIF" ? kAnimatedGif : encodedImage(8, 6, c.format);
        EXPECT_EQ(sniffPictureFormat(picture).mimeType, QString::fromLatin1(c.mimeType));
        setPicture(box, picture);
        // Moving five pixels past the drag distance starts a drag rather than a click.
        pressMoveRelease(QApplication::startDragDistance() + 5);
        ASSERT_TRUE(draggedFiles().contains(QString::fromLatin1(c.fileName)));
        EXPECT_EQ(fileBytes(QString::fromLatin1(c.fileName)),
                  QByteArray(reinterpret_cast<const char*>(picture.data()), static_cast<qsizetype>(picture.size())));
    }
    // One ask per drag: three drags, three asks.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    // The folder is its owner's alone.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // No group or other permission bit may be set on the drag folder.
    EXPECT_EQ(QFileInfo(dragFolderPath()).permissions() & others, QFile::Permissions());
    EXPECT_TRUE(sniffPictureFormat({'n', 'o', 'p', 'e'}).mimeType.isEmpty());
}

TEST_F(PictureDragTest, ANameThatWouldLeaveTheFolderIsReplaced) {
    setPicture(box, encodedImage(8, 6, "PNG"));
    // A name that contains "../" would leave the folder, so the drag must fall back to
    // "picture.png".
    fileName = "../escape";
    pressMoveRelease(QApplication::startDragDistance() + 5);
    EXPECT_TRUE(draggedFiles().contains(QStringLiteral("picture.png")));
    EXPECT_FALSE(QFileInfo::exists(QDir(dragFolderPath()).filePath(QStringLiteral("../escape.png"))));
}

TEST_F(PictureDragTest, ClickInPlaceAndAShortMoveClickWithoutADrag) {
    setPicture(box, encodedImage(8, 6, "PNG"));
    // No move and a move one pixel short of the drag distance both stay clicks, giving two.
    pressMoveRelease(0);
    pressMoveRelease(QApplication::startDragDistance() - 1);
    EXPECT_EQ(clicks, 2);
    // A double click's second press clicks no more, as it never did.
    sendMouse(widget(), QEvent::MouseButtonDblClick, boxPoint(40, 40), Qt::LeftButton);
    sendMouse(widget(), QEvent::MouseButtonRelease, boxPoint(40, 40), {});
    EXPECT_EQ(clicks, 2);
    // No drag started in this test, so the drag source was never asked.
    EXPECT_EQ(asked, 0);
}

TEST_F(PictureDragTest, NothingOfferedStartsNoDragAndNoClick) {
    setPicture(box, encodedImage(8, 6, "PNG"));
    offer = false;
    // Past the threshold the source is asked once; it offers nothing, so neither a drag nor a
    // click follows.
    pressMoveRelease(QApplication::startDragDistance() + 5);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace pindora
