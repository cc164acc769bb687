#pragma once

#include "core/model/Enums.h"

#include <QtCore/qnamespace.h>

#include <optional>

class QKeyEvent;

namespace fw {

// What a key press in the picker does. `pass` lets the key go on to the panel (the list's
// filter field types it); every other action swallows the key.
struct KeyAction {
    enum class Kind {
        pass,
        swallow,
        openSettings,
        copyLink,
        toggleRemember,
        pickNumber,
        pickSelected,
        move,
        dismiss
    };
    Kind kind = Kind::pass;
    // The shortcut for pickNumber, the step for move.
    int value = 0;
    bool newWindow = false;

    bool operator==(const KeyAction&) const = default;
};

// A key press reduced to what the picker looks at.
struct KeyPress {
    int key = 0; // Qt::Key
    bool ctrl = false;
    bool shift = false;
    // The number shortcut 1–9 the key stands for, main row or keypad; none for other keys.
    std::optional<int> digit;
};

// Reads the digit from the key, or from the physical key when Shift turned it into a symbol.
KeyPress keyPressOf(const QKeyEvent& event);

// Ctrl+R ticks "Always open … this way" (the grid alone has it); Shift+digit is taken by new
// windows, so the toggle cannot have a plain or shifted key.
inline constexpr int rememberKey = Qt::Key_R;

KeyAction keyActionFor(const KeyPress& press, PickerLayout layout, int columns);

} // namespace fw
