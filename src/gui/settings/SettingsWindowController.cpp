#include "gui/settings/SettingsWindowController.h"

#include "gui/controls/FocusRing.h"
#include "gui/controls/PaintedButton.h"
#include "gui/settings/UpdateDialog.h"
#include "gui/settings/WindowFit.h"
#include "services/defaultbrowser/DefaultBrowser.h"
#include "services/loginitem/LoginItem.h"
#include "services/store/ConfigStore.h"
#include "services/updater/Updater.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace fw {

namespace {

// The usable area of the screen with the pointer, where a new window opens.
QRect pointerScreenArea() {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

SettingsWindow::SettingsWindow(const SettingsServices& services, QSettings& settings)
    : settings_(settings)
    , view_(new SettingsView(services, this))
    , focusRing_(new FocusRing(this)) {
    setWindowTitle("Forkwright");
    // Closing hides the window; the program lives on in the tray.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(SettingsWindowController::minimumSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void SettingsWindow::saveFrame() {
    // A window not yet shown has no frame of its own to keep.
    if (!isVisible()) return;
    settings_.setValue(SettingsWindowController::frameKey, saveGeometry());
}

void SettingsWindow::keepOnScreen() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    const QRect fallback = pointerScreenArea();
    if (areas.isEmpty() || fallback.isEmpty()) return;
    const QRect frame = frameGeometry();
    const QRect kept = WindowFit::keptOnScreen(frame, areas, fallback);
    if (kept == frame) return;
    const QRect client = geometry();
    const QMargins decorations(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
    setGeometry(kept.marginsRemoved(decorations));
}

bool SettingsWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowActivate:
    case QEvent::Paint:
        // The window manager frames the window after it is shown, often without moving it: the
        // first time the frame is known, make sure all of it fits.
        if (framePending_ && isVisible() && frameGeometry() != geometry()) {
            framePending_ = false;
            keepOnScreen();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        framePending_ = false; // from now on the user places the window
        break;
    default:
        break;
    }
    return handled;
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    saveFrame();
    event->accept();
    // The widgets stay, with the page and everything typed; the window system's window and its
    // full-size paint buffer (megabytes, shared with the display server) go until the next show.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) destroy();
    });
    emit closed();
}

void SettingsWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    saveFrame();
}

void SettingsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    saveFrame();
}

void SettingsWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) saveFrame();
}

SettingsWindowController::SettingsWindowController(SettingsServices services, QSettings& settings,
                                                   QObject* parent)
    : QObject(parent)
    , services_(std::move(services))
    , settings_(settings) {
    connect(&services_.updater, &Updater::presentRequested, this, &SettingsWindowController::presentUpdate);
    services_.updater.isInFocus = [this] { return window_ && window_->isActiveWindow(); };
    // Quitting with the window open keeps its frame too.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            if (window_) window_->saveFrame();
        });
}

SettingsWindowController::~SettingsWindowController() {
    services_.updater.isInFocus = [] { return false; };
    delete window_;
}

void SettingsWindowController::create() {
    window_ = new SettingsWindow(services_, settings_);
    // Centred on the screen with the pointer, at the first size as far as that screen allows;
    // a screen smaller than the minimum lowers the minimum too.
    if (const QRect area = pointerScreenArea(); !area.isEmpty()) {
        window_->setMinimumSize(minimumSize.boundedTo(area.size()));
        window_->setGeometry(WindowFit::firstFrame(firstSize, area));
    } else {
        window_->resize(firstSize);
    }
    // A frame saved by an earlier run replaces the centred one, brought back onto a screen
    // when its monitor is gone.
    const QByteArray saved = settings_.value(frameKey).toByteArray();
    if (!saved.isEmpty() && window_->restoreGeometry(saved)) window_->keepOnScreen();

    const auto addAction = [this](const QString& text, const QKeySequence& keys, auto slot) {
        auto* action = new QAction(text, window_);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        window_->addAction(action);
        return action;
    };
    QAction* settingsAction = addAction("Settings…", QKeySequence("Ctrl+,"), [this] { show(); });
    QAction* updatesAction =
        addAction("Check for Updates…", QKeySequence(), [this] { services_.updater.checkForUpdates(); });
    QAction* closeAction = addAction("Close Window", QKeySequence("Ctrl+W"), [this] { window_->close(); });
    QAction* quitAction = addAction("Quit Forkwright", QKeySequence("Ctrl+Q"), [this] { onQuit(); });

    // Desktops that show application menus get the same items as a menu; elsewhere the
    // shortcuts above stand on their own and no menu bar takes room in the window.
    auto* menuBar = new QMenuBar(window_);
    if (menuBar->isNativeMenuBar()) {
        QMenu* menu = menuBar->addMenu("Forkwright");
        menu->addActions({settingsAction, updatesAction, closeAction});
        menu->addSeparator();
        menu->addAction(quitAction);
    } else {
        delete menuBar;
    }
}

void SettingsWindowController::show(bool rescanBrowsers) {
    if (!window_) create();
    if (services_.store && rescanBrowsers) services_.store->rescan();
    services_.defaultBrowser.refresh();
    services_.loginItem.refresh();
    // show(), raise() and activation leave a minimized window minimized.
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
    // The window itself holds the focus, so no control starts focused (and no ring shows) until
    // the user presses Tab; activation restores the focus to the window, not to a control.
    window_->setFocus(Qt::OtherFocusReason);
}

void SettingsWindowController::presentUpdate(const UpdateCheck& check) {
    QWidget* parent = window_ && window_->isVisible() ? window_.data() : nullptr;
    auto* dialog = new UpdateDialog(check, currentVersion, openUrl, parent);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace fw
