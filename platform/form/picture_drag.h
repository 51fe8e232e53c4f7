#pragma once
// Internal to the form runtime: a picture dragged out of a picture box.

#include <QString>
#include <QWidget>

#include "platform/form/form.h"

namespace pindora {

// The MIME type and file extension of image bytes, read from the bytes themselves; empty when
// they are no picture the toolkit can read.
struct PictureFormat {
    QString mimeType;   // "image/png", "image/jpeg", "image/gif", ...
    QString extension;  // "png", "jpg", "gif", ...
};
PictureFormat sniffPictureFormat(const Bytes& bytes);

// Writes the picture into the run's drag folder and drags it from `source` as image data and
// as the file's address; returns when the drag has ended. False, and no drag, when the bytes
// are no picture or the file could not be written.
bool dragPictureOut(QWidget* source, const DraggedPicture& picture);

// The run's drag folder, made private (owner only) on first use; empty when it could not be made.
QString dragFolderPath();
// Removes the drag folder and the files in it (the end of the run).
void removeDragFolder();

}  // namespace pindora
