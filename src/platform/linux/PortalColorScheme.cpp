/*
 * Keeps one light-or-dark answer drawn from two sources, the settings portal over D-Bus and Qt's
 * view of the desktop. The constructor takes Qt's view at once and asks the portal asynchronously;
 * replies and change signals store the portal's preference through setPortalAnswer. Portal
 * answers, palette events and style-hint changes all end in update(), which recomputes the value
 * and emits a signal only when it differs.
 */
#include "platform/linux/PortalColorScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

namespace fw {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// What Qt makes of the desktop: its colour-scheme hint where it has one, else whether the
// application palette puts light text on a dark window.
bool qtThinksDark() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
        return true;
    case Qt::ColorScheme::Light:
        return false;
    case Qt::ColorScheme::Unknown:
        break;
    }
#endif
    const QPalette palette = QGuiApplication::palette();
    // Only the comparison matters: a window of lightness 40 under text of 230 is dark, whatever
    // the actual colours.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

} // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection bus, QObject* parent)
    : ColorScheme(parent)
    , bus_(std::move(bus))
    , dark_(qtThinksDark()) {
    // A filter on the application object sees the events of every object in it, which is why
    // eventFilter checks the receiver.
    if (qApp) qApp->installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
            &PortalColorScheme::update);
#endif
    if (!bus_.isConnected()) return;
    // Subscribing comes before the first read, so a change made between the two isn't missed.
    bus_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QDBusMessage)));
    readPortal(QStringLiteral("ReadOne"));
}

std::optional<bool> PortalColorScheme::darkFromPortalValue(const QVariant& value) {
    QVariant inner = value;
    // A ReadOne reply arrives here as a bare number and takes no round; a Read reply or a signal's
    // value is still wrapped once and takes one. The limit of four keeps deeper nesting from being
    // followed, and what is still wrapped then fails the type check below.
    for (int depth = 0; depth < 4 && inner.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    if (inner.metaType() != QMetaType::fromType<uint>()) return std::nullopt;
    switch (inner.toUInt()) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

void PortalColorScheme::readPortal(const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
    call << appearanceGroup << colorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // The captured method name limits the fallback to one retry: when Read fails as well, the
    // handler just returns and the current answer stays.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, method](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *done;
        if (reply.isError()) {
            // Portals older than ReadOne only have Read, which wraps the value once more.
            if (method == QStringLiteral("ReadOne") && reply.error().type() == QDBusError::UnknownMethod)
                readPortal(QStringLiteral("Read"));
            return;
        }
        setPortalAnswer(darkFromPortalValue(reply.argumentAt<0>().variant()));
    });
}

void PortalColorScheme::settingChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 3) return;
    if (arguments[0].toString() == appearanceGroup && arguments[1].toString() == colorSchemeKey)
        setPortalAnswer(darkFromPortalValue(arguments[2]));
}

void PortalColorScheme::setPortalAnswer(std::optional<bool> dark) {
    // An empty answer clears an earlier preference, so Qt's view decides again.
    portal_ = dark;
    update();
}

bool PortalColorScheme::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) update();
    // This only observes; returning true would stop the event from reaching its receiver.
    return false;
}

void PortalColorScheme::update() {
    const bool dark = portal_.value_or(qtThinksDark());
    if (dark == dark_) return;
    // Stored before the signal goes out, so a receiver that calls isDark() gets the new value.
    dark_ = dark;
    emit changed(dark);
}

} // namespace fw
