#pragma once

#include "app/cli/Cli.h"

#include <QApplication>
#include <QImage>

#include <memory>

namespace fw::cli {

// A QApplication on the offscreen platform at scale 1, for commands that draw widgets into
// images whatever display the caller has. None when an application object exists already.
std::unique_ptr<QApplication> offscreenApplication();

// Saves `image` as a PNG at `path` and reports its size; exit status 1 when it cannot be written.
int writePng(const QImage& image, const std::string& path, Io& io);

} // namespace fw::cli
