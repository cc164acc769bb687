/*
 * Sets up Qt for drawing without a display and writes the finished image as a PNG.
 */
#include "app/cli/OffscreenApplication.h"

namespace fw::cli {

std::unique_ptr<QApplication> offscreenApplication() {
    if (QCoreApplication::instance()) return nullptr;
    // Both variables must be set before the QApplication is constructed, which reads them then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "forkwright";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

int writePng(const QImage& image, const std::string& path, Io& io) {
    if (!image.save(QString::fromStdString(path), "PNG")) {
        io.err << path << ": cannot be written\n";
        return 1;
    }
    io.out << path << ": " << image.width() << " x " << image.height() << "\n";
    return 0;
}

} // namespace fw::cli
