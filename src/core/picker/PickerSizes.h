#pragma once

#include "core/model/AppConfig.h"
#include "core/picker/TileMetrics.h"

#include <cstddef>

namespace fw {

// The picker's derived lengths for an appearance and a number of entries, in points. Column
// and row counts below one (possible only in a hand-edited file) count as one.
struct PickerSizes {
    TileMetrics m;
    std::int64_t columns;
    std::int64_t rows;
    std::size_t entryCount;
    bool showLabels;
    bool showSubtitles;

    static PickerSizes of(const PickerAppearance& appearance, std::size_t entryCount);

    double gridWidth() const;
    double gridPanelWidth() const;
    double tileTopInset() const;
    double tileHeight() const;
    std::int64_t rowsNeeded() const;
    std::int64_t visibleGridRows() const;
    double gridHeight() const;
    bool gridScrolls() const { return rows < rowsNeeded(); }
    double stripCell() const;
    std::size_t stripVisibleCount() const;
    double stripWidth() const;
    bool stripScrolls() const { return entryCount >= 10; }
    double listRowHeight() const;
    double listHeight() const;
};

} // namespace fw
