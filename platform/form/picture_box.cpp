/*
 * Shows image bytes either as a still pixmap or, for any GIF, as a QMovie reading a QBuffer the
 * box owns. clear() empties all three before each new picture and on destruction. Painting draws
 * the current frame into pictureRect(), shrunk to fit and centred, then adds the focus frame if
 * focus came by keyboard. A left press, the moves after it and its release work as one sequence
 * through leftPressedAt_ and clickArmed_, which hands off to the callbacks set by setDragAndClick.
 */
#include "platform/form/picture_box.h"

#include "platform/form/form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace pindora {

namespace {

// The keyboard's mark on a focused box: a rounded frame in the skin's colour, edged inside in
// white so that it shows on any picture.
constexpr qreal kFocusFrameWidth = 2;
constexpr qreal kFocusFrameRadius = 4;
constexpr qreal kFocusEdgeInset = kFocusFrameWidth + 0.5;  // the white edge's centre line
// The mask (1 << 24) - 1 keeps the low three bytes, so a hook value of 0x80FF0000 gives 0xFF0000.
constexpr int kRgbBits = 24;

// Empty until setFocusFrameColour fills it; it is returned by reference so that the setter and
// frameColour share one object.
std::function<std::uint32_t()>& focusFrameColour() {
    static std::function<std::uint32_t()> colour;
    return colour;
}

// The hook is called at each paint, so a new colour shows at the next repaint; with no hook, the
// palette's Highlight is used.
QColor frameColour(const QWidget& box) {
    if (!focusFrameColour()) return box.palette().color(QPalette::Highlight);
    return QColor::fromRgb(focusFrameColour()() & ((1U << kRgbBits) - 1));
}

// In a 100x50 box the outer rectangle runs from (1,1) to (99,49) with radius 4, and the white one
// from (2.5,2.5) to (97.5,47.5) with radius 3, so it follows the same curve.
void paintFocusFrame(QPainter& painter, const QWidget& box) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF bounds(box.rect());
    const qreal half = kFocusFrameWidth / 2;
    painter.setPen(QPen(frameColour(box), kFocusFrameWidth));
    painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), kFocusFrameRadius, kFocusFrameRadius);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRoundedRect(bounds.adjusted(kFocusEdgeInset, kFocusEdgeInset, -kFocusEdgeInset, -kFocusEdgeInset),
                            kFocusFrameRadius - half, kFocusFrameRadius - half);
}

}  // namespace

void setFocusFrameColour(std::function<std::uint32_t()> colour) { focusFrameColour() = std::move(colour); }

// Empty bytes return false without reading, because of the short-circuit; otherwise the first
// image is fully decoded from a read-only buffer over a copy of the bytes.
bool isDecodablePicture(const Bytes& imageBytes) {
    QByteArray data(reinterpret_cast<const char*>(imageBytes.data()), static_cast<qsizetype>(imageBytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return !imageBytes.empty() && !reader.read().isNull();
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

// Resets the movie and then the buffer in an explicit order, rather than leaving it to member
// destruction.
PictureBox::~PictureBox() { clear(); }

void PictureBox::clear() {
    movie_.reset();  // before the buffer it reads from
    buffer_.reset();
    still_ = QPixmap();
}

// Empty bytes only clear the box, and bytes that fail to load leave still_ null, so the box shows
// nothing. The final update() repaints in every case, which removes the old picture.
void PictureBox::showImage(const Bytes& imageBytes) {
    clear();
    if (!imageBytes.empty()) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(
            QByteArray(reinterpret_cast<const char*>(imageBytes.data()), static_cast<qsizetype>(imageBytes.size())));
        buffer->open(QIODevice::ReadOnly);
        // Decided from the content. A single-frame GIF also becomes a movie, so isAnimated() is
        // true for every GIF.
        if (QImageReader::imageFormat(buffer.get()) == "gif") {
            buffer_ = std::move(buffer);
            movie_ = std::make_unique<QMovie>(buffer_.get(), "gif");
            // The box is the connection's context, so the lambda is dropped together with the box.
            QObject::connect(movie_.get(), &QMovie::frameChanged, this, [this] { update(); });
            movie_->start();
        } else {
            still_.loadFromData(imageBytes.data(), static_cast<uint>(imageBytes.size()));
        }
    }
    update();
}

QPixmap PictureBox::currentFrame() const { return movie_ ? movie_->currentPixmap() : still_; }

// Only shrinks: a 400x300 frame in a 200x200 box becomes 200x150 at (0,25), while a 50x40 frame
// keeps its size at (75,80).
QRect PictureBox::pictureRect() const {
    const QPixmap frame = currentFrame();
    if (frame.isNull()) return {};
    QSize size = frame.size();
    if (size.width() > width() || size.height() > height()) size.scale(this->size(), Qt::KeepAspectRatio);
    return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

void PictureBox::setDragAndClick(std::function<void()> drag, std::function<void()> click) {
    drag_ = std::move(drag);
    click_ = std::move(click);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Without a drag the press travels on to the parents, as it always did.
    if (!drag_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Taken here, the press and the moves that follow stay the box's: the window beneath never
    // sees a press it could start moving the window for.
    leftPressedAt_ = event->position().toPoint();
    // QWidget's default double-click handler calls this method with a MouseButtonDblClick event;
    // such a press is tracked for dragging but arms no click.
    clickArmed_ = event->type() == QEvent::MouseButtonPress;
    event->accept();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    if (!leftPressedAt_ || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    // Uses the Manhattan distance: from (10,10) to (13,12) it is 5, below a drag distance of 10,
    // so the move is taken and nothing happens yet.
    if ((event->position().toPoint() - *leftPressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
    // Cleared before the drag runs, so the release that ends the drag finds no press and fires no
    // click.
    leftPressedAt_.reset();
    clickArmed_ = false;
    const std::function<void()> drag = drag_;  // the drag runs a loop of its own; the box may change meanwhile
    drag();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // Once a drag has started, leftPressedAt_ is empty, so that release goes on to the parents.
    if (!leftPressedAt_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    leftPressedAt_.reset();
    // Reads and disarms in one step, so the click fires at most once per press.
    if (std::exchange(clickArmed_, false)) {
        const std::function<void()> click = click_;
        click();
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (const QPixmap frame = currentFrame(); !frame.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(pictureRect(), frame);
    }
    if (hasFocus() && keyboardFocus_) paintFocusFrame(painter, *this);
}

// ActiveWindowFocusReason leaves the flag alone, so reactivating the window keeps the frame as it
// was; a mouse click or any other reason clears it.
void PictureBox::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        keyboardFocus_ = true;
    } else if (reason != Qt::ActiveWindowFocusReason) {
        keyboardFocus_ = false;
    }
    QWidget::focusInEvent(event);
}

}  // namespace pindora
