#pragma once
// The picture box widget: shows image bytes, an animated GIF as a running animation. A picture
// larger than the box is scaled down keeping its proportions; a smaller one is centred.

#include <QBuffer>
#include <QMovie>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "base/types.h"

namespace pindora {

class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    void showImage(const Bytes& imageBytes);

    bool isAnimated() const { return movie_ != nullptr; }
    // The current frame and where it is drawn; a null pixmap and an empty rectangle when the
    // box shows nothing.
    QPixmap currentFrame() const;
    QRect pictureRect() const;

    // Makes the box a drag source: a left press that moves past the drag distance calls `drag`,
    // and a left press released without having started one calls `click`.
    void setDragAndClick(std::function<void()> drag, std::function<void()> click);
    bool clicksOnRelease() const { return static_cast<bool>(click_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void clear();

    std::unique_ptr<QBuffer> buffer_;  // owns the GIF's bytes while the movie reads them
    std::unique_ptr<QMovie> movie_;
    QPixmap still_;
    std::function<void()> drag_;
    std::function<void()> click_;
    std::optional<QPoint> leftPressedAt_;  // a left press that may still become a drag
    bool clickArmed_ = false;              // that press was a single one, not a double click's second
    // The focus frame shows once Tab brought the focus here, and not when the window's
    // activation did: a mouse user sees no frame.
    bool keyboardFocus_ = false;
};

}  // namespace pindora
