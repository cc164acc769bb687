/*
 * Translates a Qt key event into a picker action in two steps: the event is first reduced to a
 * plain KeyPress, which is then matched against the layout and column count. Neither step keeps
 * state or carries the action out; that is left to the caller. Ctrl combinations are decided
 * first, then digits, then navigation keys.
 */
#include "gui/picker/KeyActions.h"

#include <QKeyEvent>

#include <array>

namespace fw {

namespace {

// X11 (evdev) key codes of the digit keys, for when Shift makes them produce symbols.
std::optional<int> digitOfScanCode(quint32 code, bool keypad) {
    if (!keypad) {
        // Main-row codes are consecutive, so 12 gives 3; the keypad's are not in digit order and
        // need the table below.
        if (code >= 10 && code <= 18) return static_cast<int>(code) - 9;
        return std::nullopt;
    }
    constexpr std::array<std::pair<quint32, int>, 9> pad = {
        {{87, 1}, {88, 2}, {89, 3}, {83, 4}, {84, 5}, {85, 6}, {79, 7}, {80, 8}, {81, 9}}};
    for (const auto& [scan, digit] : pad)
        if (scan == code) return digit;
    return std::nullopt;
}

} // namespace

KeyPress keyPressOf(const QKeyEvent& event) {
    KeyPress press;
    press.key = event.key();
    press.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    press.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    // A key that already reads as 1 to 9 is taken as it is. The physical code is consulted only
    // under Shift, so an unshifted symbol key never counts as a number.
    if (press.key >= Qt::Key_1 && press.key <= Qt::Key_9)
        press.digit = press.key - Qt::Key_0;
    else if (press.shift)
        press.digit = digitOfScanCode(event.nativeScanCode(), event.modifiers().testFlag(Qt::KeypadModifier));
    return press;
}

KeyAction keyActionFor(const KeyPress& press, PickerLayout layout, int columns) {
    using Kind = KeyAction::Kind;
    // Every Ctrl combination returns from this block, so Ctrl+3 passes on and does not pick entry
    // 3.
    if (press.ctrl) {
        switch (press.key) {
        case Qt::Key_Comma:
            return {Kind::openSettings};
        case Qt::Key_C:
            return {Kind::copyLink};
        case Qt::Key_H:
            return {Kind::swallow};
        case rememberKey:
            return layout == PickerLayout::grid ? KeyAction{Kind::toggleRemember} : KeyAction{Kind::pass};
        default:
            return {Kind::pass};
        }
    }
    if (press.digit) return {Kind::pickNumber, *press.digit, press.shift};
    const bool grid = layout == PickerLayout::grid;
    const bool strip = layout == PickerLayout::strip;
    const bool list = layout == PickerLayout::list;
    switch (press.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {Kind::pickSelected, 0, press.shift};
    case Qt::Key_Tab:
        // Shift+Tab can arrive as Tab with Shift or as Backtab; both step back by one.
        return {Kind::move, press.shift ? -1 : 1};
    case Qt::Key_Backtab:
        return {Kind::move, -1};
    case Qt::Key_Escape:
        return {Kind::dismiss};
    case Qt::Key_Left:
        return list ? KeyAction{Kind::pass} : KeyAction{Kind::move, -1};
    case Qt::Key_Right:
        return list ? KeyAction{Kind::pass} : KeyAction{Kind::move, 1};
    case Qt::Key_Down:
        // In a grid of 4 columns Down moves by 4, one row on; in a list it moves by 1, and a strip
        // has no vertical step.
        return strip ? KeyAction{Kind::pass} : KeyAction{Kind::move, grid ? columns : 1};
    case Qt::Key_Up:
        return strip ? KeyAction{Kind::pass} : KeyAction{Kind::move, grid ? -columns : -1};
    default:
        return {Kind::pass};
    }
}

} // namespace fw
