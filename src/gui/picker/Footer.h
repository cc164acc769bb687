#pragma once

#include "gui/picker/PickerStyle.h"
#include "gui/picker/TextLine.h"

#include <QWidget>

namespace fw {

class CheckMark;

// "Always open <host> this way" with its check box; toggles the model's remember flag.
class RememberToggle final : public ClickArea {
    Q_OBJECT
public:
    RememberToggle(const PickerStyle& style, QWidget* parent);
    bool isOn() const;
    int naturalWidth() const;
    int lineHeight() const;
    void arrange(int width);

private:
    void refresh();

    const PickerStyle& m_style;
    CheckMark* m_check;
    TextLine* m_text;
};

// The key hints "1–n open", "⇧ new window", the remember key when there is a toggle, and
// "esc cancel", as chips with words.
class KeyHints final : public QWidget {
    Q_OBJECT
public:
    KeyHints(const PickerStyle& style, QWidget* parent);
    // The keys on the chips, in order.
    QStringList keys() const;
    int naturalWidth() const;
    int lineHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PickerStyle& m_style;
};

// The grid's footer: the remember toggle, then the status line or the key hints; in one row
// when both fit the width, else stacked.
class Footer final : public QWidget {
    Q_OBJECT
public:
    Footer(const PickerStyle& style, QWidget* parent);
    // Lays the footer out in `width`; returns its height.
    int arrange(int width);
    bool isStacked() const { return m_stacked; }

private:
    void refreshStatus();
    int statusWidth() const;
    int statusHeight() const;

    const PickerStyle& m_style;
    RememberToggle* m_remember = nullptr;
    TextLine* m_status;
    KeyHints* m_hints = nullptr;
    bool m_stacked = false;
};

} // namespace fw
