#pragma once

#include <QFont>
#include <QString>

namespace fw::Fonts {

// Registers the compiled-in "Geist" and "Geist Mono" faces with the application. Returns
// false when they could not be loaded; the families then fall back to the system's sans and
// monospace fonts. Safe to call more than once; needs a QGuiApplication.
bool load();

// The family names in use (after load(): the bundled ones, or the system fallbacks).
QString sansFamily();
QString monoFamily();

// A font of `pixelSize` (lengths are points, drawn as logical pixels) and `weight`.
QFont sans(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont mono(int pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace fw::Fonts
