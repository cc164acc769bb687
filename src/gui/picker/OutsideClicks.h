#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

namespace fw {

// Reports mouse button presses anywhere on the X11 display outside one window (other
// applications, the desktop, panels, this program's other windows), seen through X Input 2 raw
// events on the root window, so nothing grabs the pointer. Does nothing on other platforms
// (offscreen, Wayland without XWayland).
class OutsideClicks final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit OutsideClicks(QWidget& window);
    ~OutsideClicks() override;

    bool isWatching() const { return m_opcode != 0; }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

signals:
    // `time` is the server's time of the press, as toolkit mouse events of the same press carry;
    // `intoOwnWindow` when it landed in another window of this application.
    void clickedOutside(quint64 time, bool intoOwnWindow);

private:
    QPointer<QWidget> m_window;
    int m_opcode = 0;
};

} // namespace fw
