#pragma once

#include <QImage>
#include <QWidget>

namespace fw {

class PickerView;

// The picker's own window: frameless, above ordinary windows, a tool window that takes
// keyboard input and appears without animation, kept off taskbars and pagers. See-through
// when a compositor blends it, so the view draws its own rounded shape; either way the window
// is cut to what the view paints, so no square corner or band around the shell shows.
class PickerPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* accessibleWindowName = "Forkwright picker";
    // WM_WINDOW_ROLE on X11.
    static constexpr const char* windowRoleName = "picker";

    PickerPanel();

    // Puts the view in as the whole content and sizes the panel to it.
    void setView(PickerView* view);
    PickerView* view() const { return m_view; }
    bool isTranslucent() const { return m_translucent; }

signals:
    // The panel stopped being the active window.
    void lostKey();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Cuts the window to the pixels the view paints (the strip's caption changes with the
    // selection, so this runs again then).
    void applyShape();

    PickerView* m_view = nullptr;
    bool m_translucent = false;
    // Opaque windows only: what the view paints, made opaque, drawn beneath it.
    QImage m_backing;
};

} // namespace fw
