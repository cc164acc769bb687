/*
 * Converts between UTF-8 strings and Qt's own, using the ordinary clipboard rather than the X11
 * primary selection.
 */
#include "platform/linux/LinuxClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace fw {

void LinuxClipboard::setText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

std::string LinuxClipboard::text() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdString();
}

} // namespace fw
