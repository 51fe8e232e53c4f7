// Dragging a picture out of a picture box: the bytes go as image data of their own format and
// as a file in a folder only this user can read, which lives until the run ends.

#include "platform/form/picture_drag.h"

#include <QBuffer>
#include <QDir>
#include <QDrag>
#include <QImageReader>
#include <QMimeData>
#include <QPixmap>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "platform/codepage/codepage.h"
#include "platform/form/form_qt.h"
#include "platform/form/picture_box.h"

namespace pindora {
namespace {

// The picture under the pointer while dragging is at most this many pixels wide and high.
constexpr int kDragPictureSize = 64;

std::unique_ptr<QTemporaryDir>& dragFolder() {
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

QByteArray byteArrayOf(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// The file's name in the drag folder: the given name, unless it is empty or could name a place
// outside the folder.
QString safeFileName(const Text& baseName, const QString& extension) {
    QString name = QString::fromStdString(cp936ToUtf8(baseName));
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(0)) ||
        name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("picture");
    return name + QLatin1Char('.') + extension;
}

QPixmap dragPixmap(QWidget* source, const QByteArray& data) {
    QPixmap picture;
    if (auto* box = dynamic_cast<PictureBox*>(source)) picture = box->currentFrame();
    if (picture.isNull()) picture.loadFromData(data);
    if (picture.width() > kDragPictureSize || picture.height() > kDragPictureSize)
        picture = picture.scaled(kDragPictureSize, kDragPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

}  // namespace

PictureFormat sniffPictureFormat(const Bytes& bytes) {
    QByteArray data = byteArrayOf(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // No file name: the reader goes by the bytes alone.
    const QString format = QString::fromLatin1(QImageReader::imageFormat(&buffer));
    if (format.isEmpty()) return {};
    return {QStringLiteral("image/") + format, format == QLatin1String("jpeg") ? QStringLiteral("jpg") : format};
}

QString dragFolderPath() {
    std::unique_ptr<QTemporaryDir>& folder = dragFolder();
    // QTemporaryDir makes the folder readable by its owner only.
    if (!folder) folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pindora-drag-XXXXXX"));
    return folder->isValid() ? folder->path() : QString();
}

void removeDragFolder() { dragFolder().reset(); }

bool dragPictureOut(QWidget* source, const DraggedPicture& picture) {
    const PictureFormat format = sniffPictureFormat(picture.bytes);
    const QString folder = dragFolderPath();
    if (format.mimeType.isEmpty() || folder.isEmpty()) return false;
    const QString path = QDir(folder).filePath(safeFileName(picture.fileBaseName, format.extension));
    if (!writeFileBytes(path.toStdString(), picture.bytes)) return false;
    const QByteArray data = byteArrayOf(picture.bytes);
    auto* mime = new QMimeData;  // the drag owns it
    mime->setData(format.mimeType, data);
    mime->setUrls({QUrl::fromLocalFile(path)});
    auto* drag = new QDrag(source);  // the toolkit deletes it once the drag is over
    drag->setMimeData(mime);
    const QPixmap shown = dragPixmap(source, data);
    drag->setPixmap(shown);
    drag->setHotSpot(QPoint(shown.width() / 2, shown.height() / 2));
    drag->exec(Qt::CopyAction);
    return true;
}

void setDragSource(ControlRef pictureBox, DragSource source) {
    auto* box = dynamic_cast<PictureBox*>(controlWidget(pictureBox));
    if (box == nullptr) return;
    if (!source) {
        box->setDragAndClick({}, {});
        return;
    }
    box->setDragAndClick(
        [box, pictureBox, source = std::move(source)] {
            if (const std::optional<DraggedPicture> picture = source(pictureBox)) dragPictureOut(box, *picture);
        },
        [pictureBox] { deliverEvent(pictureBox, FormEvent::LeftPress); });
}

}  // namespace pindora
