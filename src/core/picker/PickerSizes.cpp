/*
 * Computes the picker's grid, strip and list dimensions from the appearance and the entry count.
 * Totals include the gaps between neighbours but none at the ends.
 */
#include "core/picker/PickerSizes.h"

#include <algorithm>
#include <cmath>

namespace fw {

// Columns and rows are raised to at least 1 here; rowsNeeded divides by the columns and relies on
// it.
PickerSizes PickerSizes::of(const PickerAppearance& appearance, std::size_t entryCount) {
    return {TileMetrics::of(appearance.size),
            std::max<std::int64_t>(appearance.columns, 1),
            std::max<std::int64_t>(appearance.rows, 1),
            entryCount,
            appearance.showLabels,
            appearance.showSubtitles};
}

double PickerSizes::gridWidth() const {
    const auto c = static_cast<double>(columns);
    return (c - 1) * 6 + c * m.tileWidth;
}

// A grid of up to 390 wide still gets a panel of 420.
double PickerSizes::gridPanelWidth() const { return std::max(gridWidth() + 30, 420.0); }

double PickerSizes::tileTopInset() const { return std::round(m.iconSize * 0.32); }

double PickerSizes::tileHeight() const {
    double height = tileTopInset() + m.iconSize + 10;
    if (showLabels) height += m.labelSize + 8;
    if (showSubtitles) height += m.subtitleSize + 4;
    return height + 4;
}

std::int64_t PickerSizes::rowsNeeded() const {
    const auto n = static_cast<std::int64_t>(entryCount);
    // Division rounded up: 7 entries in 3 columns give 9 / 3 = 3 rows, and no entries give 0.
    return (n + columns - 1) / columns;
}

std::int64_t PickerSizes::visibleGridRows() const { return std::min(rows, rowsNeeded()); }

double PickerSizes::gridHeight() const {
    const auto shown = static_cast<double>(visibleGridRows());
    // Without rows the gap count would be -1, so it is held at 0.
    return std::max(shown - 1, 0.0) * 6 + shown * tileHeight();
}

double PickerSizes::stripCell() const { return m.stripIconSize + 16; }

std::size_t PickerSizes::stripVisibleCount() const { return std::min<std::size_t>(entryCount, 9); }

double PickerSizes::stripWidth() const {
    const auto k = static_cast<double>(stripVisibleCount());
    // With no entries the formula below would give -4 instead of 0.
    if (entryCount < 2) return k * stripCell();
    return (k - 1) * 4 + k * stripCell();
}

double PickerSizes::listRowHeight() const { return m.rowIconSize + 16; }

double PickerSizes::listHeight() const {
    // Rows built by the of function are at least 1, so the unsigned conversion cannot wrap.
    const auto q = static_cast<double>(std::min<std::size_t>(static_cast<std::size_t>(rows), entryCount));
    return std::max(q - 1, 0.0) * 2 + q * listRowHeight();
}

} // namespace fw
