// A drop target for the end-to-end tests, a program of its own on the test's X display:
//   drop_target <folder> <x> <y>
// shows a window at (x, y) that accepts any drop. Once shown it writes "ready" (the window's
// screen rectangle, "x y width height"); on a drop it writes each format's data to a file named
// after the format ('/' as '_'), the dropped file addresses as local paths to "urls.txt", one a
// line, then "dropped", and ends.

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace {

constexpr int kSide = 180;  // the window is a square of this side
constexpr int kArguments = 4;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

class DropTarget : public QWidget {
public:
    explicit DropTarget(QString folder) : folder_(std::move(folder)) {
        setAcceptDrops(true);
        setWindowTitle(QStringLiteral("drop target"));
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        const QMimeData* data = event->mimeData();
        const QDir folder(folder_);
        for (const QString& format : data->formats())
            writeFile(folder.filePath(QString(format).replace(QLatin1Char('/'), QLatin1Char('_'))), data->data(format));
        QByteArray paths;
        for (const QUrl& url : data->urls()) paths += url.toLocalFile().toUtf8() + '\n';
        writeFile(folder.filePath(QStringLiteral("urls.txt")), paths);
        event->acceptProposedAction();
        writeFile(folder.filePath(QStringLiteral("dropped")), {});
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    void showEvent(QShowEvent*) override {
        // Once the window manager has placed it.
        QTimer::singleShot(300, this, [this] {
            const QRect at(mapToGlobal(QPoint(0, 0)), size());
            writeFile(QDir(folder_).filePath(QStringLiteral("ready")),
                      QStringLiteral("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).toUtf8());
        });
    }

private:
    QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != kArguments) return 2;
    DropTarget target{QString::fromLocal8Bit(argv[1])};
    target.setGeometry(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(), kSide, kSide);
    target.show();
    return QApplication::exec();
}
